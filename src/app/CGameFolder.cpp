/*
 * Settles which folder the editor takes its pictures from. Choose tries its sources in order and
 * calls back through ask only when they give nothing usable, while Ask and Browse both run the
 * folder dialog and differ in what a cancel does. An empty string means no folder throughout.
 */
#include "CGameFolder.h"

#include "CGameFolderDialog.h"
#include "dialogs/CMessageBox.h"
#include "document/CEditorSettings.h"

#include <QDir>
#include <QSettings>

bool CGameFolder::Holds(const QString& strFolder)
{
    return !strFolder.isEmpty() && QDir(strFolder).exists("images/game");
}

QString CGameFolder::Choose(const QString& strGiven, const QString& strWorking, const std::function<QString()>& ask)
{
    QString folder = strGiven;
    if (folder.isEmpty())
        folder = Holds(strWorking) ? strWorking : QSettings().value(CEditorSettings::kGameFolderKey).toString();
    // A folder given by the caller is taken even if it lacks images/game. One remembered in the
    // settings is checked again, since it may have been moved or emptied since.
    if (folder.isEmpty() || (strGiven.isEmpty() && !Holds(folder)))
        folder = ask ? ask() : QString();
    if (!folder.isEmpty())
        QSettings().setValue(CEditorSettings::kGameFolderKey, QDir(folder).absolutePath());
    // Empty stays empty: QDir would turn it into the working folder's path.
    return folder.isEmpty() ? folder : QDir(folder).absolutePath();
}

QString CGameFolder::Ask(QWidget* pParent)
{
    CGameFolderDialog dlg(pParent);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        return dlg.selectedFiles().front();
    CMessageBox::Show(pParent,
                      "QuarvexEditor cannot start without the Quarvex Alpha game folder, the folder that holds "
                      "images/game/: the game's pictures are there.",
                      "QuarvexEditor", CMessageBox::EIcon::Critical,
                      "Start it again and choose that folder, start it in that folder, or name the folder with "
                      "--game-dir DIR.");
    return {};
}

QString CGameFolder::Browse(QWidget* pParent, const QString& strFrom)
{
    CGameFolderDialog dlg(pParent);
    if (!strFrom.isEmpty())
        dlg.setDirectory(strFrom);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front();
}
