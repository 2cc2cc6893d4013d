#include "CFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

QString CFileDialogs::StartFolder(const QString& strMapFile, const QDir& dirGame)
{
    // A folder that has gone since (a removed or unmounted drive) is passed over.
    const QString candidates[] = {strMapFile.isEmpty() ? QString() : QFileInfo(strMapFile).absolutePath(),
                                  QSettings().value(kFolderKey).toString()};
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    }
    return dirGame.absolutePath();
}

QString CFileDialogs::SaveStart(const QString& strMapFile, const QString& strMapName, const QDir& dirGame)
{
    const QString name = strMapFile.isEmpty() ? strMapName + ".txt" : QFileInfo(strMapFile).fileName();
    return QDir(StartFolder(strMapFile, dirGame)).filePath(name);
}

QString CFileDialogs::AskMapFile(QWidget* pOwner, EKind eKind, const QString& strStart)
{
    const bool bSave = eKind == EKind::Save;
    const QFileInfo start(strStart);
    QFileDialog dlg(pOwner, bSave ? "Save As" : "Open", start.isDir() ? strStart : start.absolutePath(), kFilter);
    dlg.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix("txt");
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!start.isDir())
        dlg.selectFile(start.fileName());
    return Run(dlg);
}

QString CFileDialogs::AskAnyFile(QWidget* pOwner, const QString& strFolder)
{
    QFileDialog dlg(pOwner, "Open", strFolder, kAnyFilter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    return Run(dlg);
}

QString CFileDialogs::Run(QFileDialog& dlg)
{
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    const QString file = dlg.selectedFiles().front();
    QSettings().setValue(kFolderKey, QFileInfo(file).absolutePath());
    return file;
}
