#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <string>

// A tmpfs of a few KiB mounted on a scratch folder, to make "No space left on device" happen for
// real. Mounting needs root (or CAP_SYS_ADMIN); where the process may not, IsMounted() is false and
// Why() says so, for the test's skip message.
class CSmallTmpfs {
public:
    explicit CSmallTmpfs(int nKiB);
    ~CSmallTmpfs();
    CSmallTmpfs(const CSmallTmpfs&) = delete;
    CSmallTmpfs& operator=(const CSmallTmpfs&) = delete;

    bool IsMounted() const { return m_bMounted; }
    const std::string& Why() const { return m_strWhy; }
    QString Path(const QString& strName) const;
    // Writes a file of the given bytes; false when it did not fit.
    bool WriteFile(const QString& strName, const QByteArray& data) const;
    // Fills what space is left with one file, so that the next write fails.
    void Fill() const;
    // The names in the folder, for checking that nothing was left beside the target.
    QStringList Entries() const;

private:
    QTemporaryDir m_dir;
    bool m_bMounted = false;
    std::string m_strWhy;
};
