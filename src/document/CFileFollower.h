#pragma once

#include "CDiskFileState.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Follows the file a map window stands for. It notices every change other programs make to the
// file, however they write it (over its bytes, a new file renamed over it, deleted and made
// again, its folder replaced) and however often, and keeps what the file looked like when the
// window last read or wrote it, so that a save can tell whether it would overwrite someone
// else's work.
class CFileFollower : public QObject {
    Q_OBJECT
public:
    // How long the file must stay quiet before a change is reported: a writer that truncates
    // and then writes, or deletes and then creates, is reported once, with its work finished.
    static constexpr int kSettleMilliseconds = 150;

    CFileFollower();

    // Empty while the window stands for no file.
    const QString& Path() const { return m_strPath; }
    // The window now holds what the file held when it looked like synced (its bytes as read or
    // written): follow it from there. bChangeKnown: the file has changed since, and the designer
    // knows it; only later changes are reported, while the file still counts as changed.
    void Follow(const QString& strFile, const CDiskFileState& synced, bool bChangeKnown = false);
    void Stop();
    // The file is no longer what the window last read or wrote.
    bool ChangedSinceSync() const;
    // What the file looked like when the window last read or wrote it.
    const CDiskFileState& Synced() const { return m_synced; }

signals:
    // Someone else changed the file, or deleted it; once for each change.
    void Changed();

private:
    void OnEvent(bool bFile);
    void Check();
    // Watches the file under its name now, the nearest folder on its path that exists (its own,
    // unless that was removed or replaced) and the one above it, and the folder a symbolic link
    // leads to.
    void Rearm();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_strPath;
    CDiskFileState m_synced;
    // The state last reported, so that a change the window chose to keep is not reported again.
    CDiskFileState m_seen;
    // An event of the file itself came since the last check: its bytes may have changed.
    bool m_bFileEvent = false;
};
