/*
 * Puts the instruction and, after a wrong choice, the reason for refusing it into one label inside
 * Qt's file dialog. The constructor adds that label to the dialog's own grid, and accept()
 * rewrites it while the dialog stays open.
 */
#include "CGameFolderDialog.h"

#include "CGameFolder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

CGameFolderDialog::CGameFolderDialog(QWidget* pParent)
    : QFileDialog(pParent, "Choose the Quarvex Alpha game folder"), m_staticInstruction(new QLabel(kInstruction, this))
{
    setFileMode(QFileDialog::Directory);
    // Qt's own dialog, so that the instruction can stand inside it.
    setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    m_staticInstruction->setObjectName("m_staticInstruction");
    m_staticInstruction->setWordWrap(true);
    // A new last row across all columns, so nothing already in the grid is moved.
    if (auto* pGrid = qobject_cast<QGridLayout*>(layout()))
        pGrid->addWidget(m_staticInstruction, pGrid->rowCount(), 0, 1, pGrid->columnCount());
    // Qt's dialog leaves its two drop-downs without labels for screen readers.
    for (auto [pszCombo, pszLabel, pszName] : {std::tuple{"lookInCombo", "lookInLabel", "Look in"},
                                               std::tuple{"fileTypeCombo", "fileTypeLabel", "Files of type"}}) {
        // These are object names inside Qt's dialog; a combo box that isn't found is skipped.
        auto* pCombo = findChild<QComboBox*>(pszCombo);
        if (!pCombo)
            continue;
        pCombo->setAccessibleName(pszName);
        if (auto* pLabel = findChild<QLabel*>(pszLabel))
            pLabel->setBuddy(pCombo);
    }
}

void CGameFolderDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && !CGameFolder::Holds(chosen.front())) {
        // The label shows this as rich text, so a folder name such as a&b or <maps> has to be
        // escaped to appear literally.
        m_staticInstruction->setText(QString("<b>%1 holds no images/game/.</b> %2")
                                         .arg(chosen.front().toHtmlEscaped(), QString(kInstruction).toHtmlEscaped()));
        return;
    }
    QFileDialog::accept();
}
