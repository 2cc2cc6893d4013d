#include "CRecentFilesMenu.h"

#include "CRecentFileList.h"

#include <QFileInfo>

CRecentFilesMenu::CRecentFilesMenu(CRecentFileList& list, QWidget* pParent)
    : QMenu("Recent &Files", pParent), m_list(list)
{
    setToolTipsVisible(true); // the full path of each file
    // Built as it opens, not at start: a file on a slow or gone drive costs nothing until then.
    connect(this, &QMenu::aboutToShow, this, &CRecentFilesMenu::Rebuild);
}

void CRecentFilesMenu::Rebuild()
{
    clear();
    const QStringList& files = m_list.Files();
    bool bAnyMissing = false;
    for (int i = 0; i < files.size(); ++i) {
        AddFileItem(i + 1, files[i]);
        bAnyMissing |= CRecentFileList::IsMissing(files[i]);
    }
    if (files.isEmpty())
        addAction("(no recent files)")->setEnabled(false);
    addSeparator();
    QAction* pRemove = addAction("&Remove Missing Files");
    connect(pRemove, &QAction::triggered, this, &CRecentFilesMenu::RemoveMissing);
    pRemove->setStatusTip("Remove the files that no longer exist from the list");
    pRemove->setEnabled(bAnyMissing);
    QAction* pClear = addAction("&Clear List");
    connect(pClear, &QAction::triggered, this, &CRecentFilesMenu::ClearList);
    pClear->setStatusTip("Empty the list of recent files");
    pClear->setEnabled(!files.isEmpty());
}

void CRecentFilesMenu::AddFileItem(int nNumber, const QString& strPath)
{
    // The number is the item's key: 1 to 9, then the 0 of 10.
    QString number = QString::number(nNumber);
    number.insert(number.size() - 1, '&');
    // An & in a file name is part of the name, not a key.
    QString text = number + " " + QFileInfo(strPath).fileName().replace("&", "&&");
    const bool bMissing = CRecentFileList::IsMissing(strPath);
    if (bMissing)
        text += " (missing)";
    QAction* pAction = addAction(text);
    pAction->setStatusTip(strPath);
    pAction->setToolTip(strPath);
    pAction->setEnabled(!bMissing);
    connect(pAction, &QAction::triggered, this, [this, strPath] { emit OpenRequested(strPath); });
}

void CRecentFilesMenu::RemoveMissing()
{
    if (m_list.RemoveMissing())
        m_list.Save();
}

void CRecentFilesMenu::ClearList()
{
    m_list.Clear();
    m_list.Save();
}
