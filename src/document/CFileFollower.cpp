#include "CFileFollower.h"

#include <QFileInfo>

#include <utility>

namespace {

// The file's own folder when it exists, else the nearest one above it that does.
QString NearestFolder(const QString& strFile)
{
    QString folder = QFileInfo(strFile).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return folder;
}

} // namespace

CFileFollower::CFileFollower()
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    // The folder sees a file renamed over this one, or deleted and created again.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { OnEvent(true); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { OnEvent(false); });
    connect(&m_settle, &QTimer::timeout, this, &CFileFollower::Check);
}

void CFileFollower::Follow(const QString& strFile, const CDiskFileState& synced, bool bChangeKnown)
{
    const QString path = QFileInfo(strFile).absoluteFilePath();
    if (path != m_strPath) {
        Stop();
        m_strPath = path;
    }
    m_synced = synced;
    m_seen = bChangeKnown ? CDiskFileState::Of(path) : synced;
    Rearm();
}

void CFileFollower::Stop()
{
    m_settle.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_strPath.clear();
    m_synced = m_seen = CDiskFileState();
    m_bFileEvent = false;
}

bool CFileFollower::ChangedSinceSync() const
{
    return !m_strPath.isEmpty() && !m_synced.IsCurrent(m_strPath);
}

void CFileFollower::Rearm()
{
    if (m_strPath.isEmpty())
        return;
    // A folder sees nothing of its own renaming: the one above it does.
    const QString folder = NearestFolder(m_strPath);
    QStringList folders{folder, QFileInfo(folder).absolutePath()};
    // Through a symbolic link, a file renamed over the one it leads to shows in that folder.
    if (const QString target = QFileInfo(m_strPath).canonicalFilePath(); !target.isEmpty())
        folders.append(QFileInfo(target).absolutePath());
    folders.removeDuplicates();
    for (const QString& watched : m_watcher.directories()) {
        if (!folders.contains(watched))
            m_watcher.removePath(watched);
    }
    for (const QString& wanted : folders) {
        if (!m_watcher.directories().contains(wanted))
            m_watcher.addPath(wanted);
    }
    // Watching the file too sees writes over its bytes, which the folder does not. A watch
    // belongs to the file the name stood for when it was made: once another file has taken the
    // name, the old watch sees nothing more, even while it is still listed. So it is made anew.
    if (m_watcher.files().contains(m_strPath))
        m_watcher.removePath(m_strPath);
    if (QFileInfo::exists(m_strPath))
        m_watcher.addPath(m_strPath);
}

void CFileFollower::OnEvent(bool bFile)
{
    m_bFileEvent = m_bFileEvent || bFile;
    m_settle.start();
}

void CFileFollower::Check()
{
    const bool bFileEvent = std::exchange(m_bFileEvent, false);
    Rearm();
    if (m_strPath.isEmpty())
        return;
    const CDiskFileState now = CDiskFileState::Stat(m_strPath);
    // Only the folder stirred (another of its files, say) and the file looks as it did: its bytes
    // cannot have changed without an event of its own.
    if (!bFileEvent && now.SameStat(m_seen))
        return;
    if (m_seen.IsCurrent(m_strPath)) {
        // The same bytes (this window's own save, or a copy of them): not asked about again.
        if (m_seen.HasDigest())
            m_seen = CDiskFileState::WithDigest(now, m_seen.Digest());
        return;
    }
    m_seen = CDiskFileState::Of(m_strPath);
    emit Changed();
}
