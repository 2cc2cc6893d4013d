#include "CFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

QString CFileDialogs::AskMapFile(QWidget* pOwner, EKind eKind, const QString& strStart)
{
    const bool bSave = eKind == EKind::Save;
    QFileDialog dlg(pOwner, bSave ? "Save As" : "Open", QString(), kFilter);
    dlg.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix("txt");
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (QFileInfo(strStart).isDir())
        dlg.setDirectory(strStart);
    else if (!strStart.isEmpty())
        dlg.selectFile(strStart);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    const QString file = dlg.selectedFiles().front();
    TheLastFolder() = QFileInfo(file).absolutePath();
    return file;
}

QString& CFileDialogs::TheLastFolder()
{
    static QString folder;
    return folder;
}

QString CFileDialogs::LastFolder()
{
    return TheLastFolder();
}
