/*
 * Lets the user pick a background file and reports it by signal. Initialise fills the combo box
 * and m_vecBackgroundFiles side by side, and accept() turns the chosen position back into a file
 * name and emits BackgroundChosen.
 */
#include "CSetBackgroundTileDialog.h"

#include "catalogue/CPaletteListing.h"
#include "dialogs/CMessageBox.h"
#include "ui_SetBackgroundTileDialog.h"

CSetBackgroundTileDialog::CSetBackgroundTileDialog(QWidget* pOwner)
    : QDialog(pOwner), m_pUi(std::make_unique<Ui::CSetBackgroundTileDialog>())
{
    m_pUi->setupUi(this);
    m_cbBackground = m_pUi->m_cbBackground;
}

CSetBackgroundTileDialog::~CSetBackgroundTileDialog() = default;

// To be called once, before the window is used: the file list is replaced but items are appended
// to the combo box, so a second call would leave more items than files.
void CSetBackgroundTileDialog::Initialise(const QDir& dirGame)
{
    m_vecBackgroundFiles = CPaletteListing::ListBackgrounds(dirGame);
    if (m_vecBackgroundFiles.empty()) {
        CMessageBox::Show(parentWidget(), "Could not find background tile images", "background tiles",
                          CMessageBox::EIcon::None,
                          "Looked for .bmp pictures in " + dirGame.filePath("images/game/backgrounds"));
        return;
    }
    for (const std::string& file : m_vecBackgroundFiles)
        m_cbBackground->addItem(QString::fromLocal8Bit(CPaletteListing::Label(file)));
    m_nBackgroundIndex = 0;
    m_cbBackground->setCurrentIndex(0);
}

void CSetBackgroundTileDialog::accept()
{
    QDialog::accept(); // hides this modeless window; it lives on with its view
    m_nBackgroundIndex = m_cbBackground->currentIndex();
    // An index of -1, as from an empty combo box, hides the window without a signal.
    if (m_nBackgroundIndex >= 0 && m_nBackgroundIndex < static_cast<int>(m_vecBackgroundFiles.size()))
        emit BackgroundChosen(m_vecBackgroundFiles[static_cast<size_t>(m_nBackgroundIndex)]);
}
