#pragma once

#include <QMenu>

class CRecentFileList;

// File > Recent Files: the files of the recent-file list, newest first, built afresh each time the
// menu opens so that it shows the list and the disk as they are then.
class CRecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    CRecentFilesMenu(CRecentFileList& list, QWidget* pParent);

signals:
    void OpenRequested(const QString& strPath);

private:
    void Rebuild();
    void AddFileItem(int nNumber, const QString& strPath);
    void RemoveMissing();
    void ClearList();

    CRecentFileList& m_list;
};
