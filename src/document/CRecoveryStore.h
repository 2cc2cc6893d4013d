#pragma once

#include "CDiskFileState.h"

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

class CGameMap;

// Recovery copies of maps with unsaved changes, so that a crash, a killed process or a power cut
// loses nothing written there. Each running editor is a session with a lock file of its own; the
// copies and a small index (the map's file and what it looked like when the map was last read
// from or written to it, its window title, the time) are named after it. A
// session whose lock is stale belongs to an editor that did not end normally: its copies are
// offered on the next start. No session ever takes or removes another live session's copies.
class CRecoveryStore {
public:
    struct SCopy {
        QString strCopy;  // the recovery copy, in the map file format
        QString strFile;  // the map's own file, or empty
        QString strTitle; // the window's title
        QDateTime time;
        // strFile as the map last read or wrote it: whether it changed since tells whether a
        // save of the recovered map would overwrite someone else's work.
        CDiskFileState fileState;
    };

    // The folder "recovery/" of the user's data folder, or what the settings store names
    // ("Recovery/Folder").
    static QString DefaultFolder();

    explicit CRecoveryStore(const QString& strFolder);
    // A normal end: this session's copies go.
    ~CRecoveryStore();

    // Writes the copy of window nWindow through the map writer (atomically); false with the
    // reason when it could not be written.
    bool Write(int nWindow, const CGameMap& map, const QString& strFile, const CDiskFileState& fileState,
               const QString& strTitle, std::string* pError = nullptr);
    // The same in two halves, for a copy formatted and written away from the GUI thread: the
    // file (any thread), then its entry in the index (the thread that owns the store).
    QString CopyPath(int nWindow) const;
    static bool WriteCopy(const QString& strCopy, const QByteArray& text, std::string* pError);
    bool Record(int nWindow, const QString& strFile, const CDiskFileState& fileState, const QString& strTitle);
    void Remove(int nWindow);

    // Copies of editors that did not end normally, oldest first. Their sessions are taken over, so
    // that a second editor starting meanwhile does not offer them too.
    std::vector<SCopy> TakeOrphans();
    // Removes a copy that was recovered or discarded, and its session once it has none left.
    void Forget(const SCopy& copy);

private:
    QString IndexPath(const QString& strSession) const;

    QDir m_dir;
    QString m_strSession;
    std::unique_ptr<QLockFile> m_pLock;
    // Sessions taken over from editors that ended without removing them.
    std::vector<std::unique_ptr<QLockFile>> m_vecTaken;
};
