#include "CFileFollower.h"

#include <QFileInfo>

CFileFollower::CFileFollower()
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    // The folder sees a file renamed over this one, or deleted and created again.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CFileFollower::OnEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFileFollower::OnEvent);
    connect(&m_settle, &QTimer::timeout, this, &CFileFollower::Check);
}

void CFileFollower::Follow(const QString& strFile, const CDiskFileState& synced)
{
    const QString path = QFileInfo(strFile).absoluteFilePath();
    if (path != m_strPath) {
        Stop();
        m_strPath = path;
    }
    m_synced = m_seen = synced;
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
}

bool CFileFollower::ChangedSinceSync() const
{
    return !m_strPath.isEmpty() && !m_synced.IsCurrent(m_strPath);
}

void CFileFollower::Rearm()
{
    if (m_strPath.isEmpty())
        return;
    const QString folder = QFileInfo(m_strPath).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    // Watching the file too sees writes over its bytes, which the folder does not. A watch
    // belongs to the file the name stood for when it was made: once another file has taken the
    // name, the old watch sees nothing more, even while it is still listed. So it is made anew.
    if (m_watcher.files().contains(m_strPath))
        m_watcher.removePath(m_strPath);
    if (QFileInfo::exists(m_strPath))
        m_watcher.addPath(m_strPath);
}

void CFileFollower::OnEvent()
{
    m_settle.start();
}

void CFileFollower::Check()
{
    Rearm();
    if (m_strPath.isEmpty() || m_seen.IsCurrent(m_strPath))
        return; // this window's own save, or another file of the folder
    m_seen = CDiskFileState::Of(m_strPath);
    emit Changed();
}
