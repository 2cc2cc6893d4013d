#pragma once

#include <QStringList>

// The recent-file list in the settings store: at most ten paths, newest first, under
// "Recent File List/File1" .. "File10".
class CRecentFileList {
public:
    static constexpr int kMaxEntries = 10;

    void Load();
    void Save() const;
    // Puts the path at the top, removing an older entry of the same path.
    void Add(const QString& strPath);
    // Drops the paths where no file is any more; false when every one is still there.
    bool RemoveMissing();
    void Clear() { m_listFiles.clear(); }
    static bool IsMissing(const QString& strPath);
    const QStringList& Files() const { return m_listFiles; }

private:
    QStringList m_listFiles;
};
