#include "CGameFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

namespace {

const char* const kKey = "Settings/GameFolder";

} // namespace

bool CGameFolder::Holds(const QString& strFolder)
{
    return !strFolder.isEmpty() && QDir(strFolder).exists("images/game");
}

QString CGameFolder::Choose(const QString& strGiven, const QString& strWorking, const std::function<QString()>& ask)
{
    QString folder = strGiven;
    if (folder.isEmpty())
        folder = Holds(strWorking) ? strWorking : QSettings().value(kKey).toString();
    if (folder.isEmpty() || (strGiven.isEmpty() && !Holds(folder)))
        folder = ask ? ask() : QString();
    if (!folder.isEmpty())
        QSettings().setValue(kKey, QDir(folder).absolutePath());
    return folder.isEmpty() ? folder : QDir(folder).absolutePath();
}

QString CGameFolder::Ask(QWidget* pParent)
{
    QString title = "Choose the Quarvex Alpha game folder: the folder that holds images/game/";
    while (true) {
        QFileDialog dlg(pParent, title);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        const QString folder = dlg.selectedFiles().front();
        if (Holds(folder))
            return folder;
        title = folder + " holds no images/game/. Choose the Quarvex Alpha game folder";
    }
}
