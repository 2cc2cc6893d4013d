#include "CFileDialogs.h"

#include <QFileDialog>

QString CFileDialogs::AskMapFile(QWidget* pOwner, EKind eKind, const QString& strStart)
{
    const bool bSave = eKind == EKind::Save;
    QFileDialog dlg(pOwner, bSave ? "Save As" : "Open", QString(), kFilter);
    dlg.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix("txt");
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!strStart.isEmpty())
        dlg.selectFile(strStart);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front();
}
