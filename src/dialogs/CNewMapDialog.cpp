/*
 * Fills the new map form with starting values and copies what was typed into plain members once
 * the dialog is accepted. Validators limit what can be typed, and CNumberText turns the text into
 * numbers in accept(). The backgrounds are listed during construction, and accept() records the
 * position chosen in the combo box.
 */
#include "CNewMapDialog.h"

#include "CNumberText.h"
#include "catalogue/CPaletteListing.h"
#include "ui_NewMapDialog.h"

#include <QRegularExpressionValidator>

CNewMapDialog::CNewMapDialog(const QDir& dirGame, QWidget* pParent)
    : QDialog(pParent), m_pUi(std::make_unique<Ui::CNewMapDialog>())
{
    m_pUi->setupUi(this);
    m_editTileCount = m_pUi->m_editTileCount;
    m_editMapName = m_pUi->m_editMapName;
    m_editCodeKeyTileC = m_pUi->m_editCodeKeyTileC;
    m_editCodeKeyTileB = m_pUi->m_editCodeKeyTileB;
    m_editCodeKeyTileA = m_pUi->m_editCodeKeyTileA;
    m_cbBackground = m_pUi->m_cbBackground;

    auto* pDigits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    // Both patterns also match an empty box, and this one a lone minus sign; CNumberText::ReadInt
    // reads either as 0.
    auto* pWhole = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), this);
    m_editTileCount->setValidator(pDigits);
    for (QLineEdit* p : {m_editCodeKeyTileA, m_editCodeKeyTileB, m_editCodeKeyTileC})
        p->setValidator(pWhole);

    m_editMapName->setText("New Map");
    m_editTileCount->setText("200");
    m_editCodeKeyTileA->setText("75");
    m_editCodeKeyTileB->setText("50");
    m_editCodeKeyTileC->setText("25");
    ListBackgrounds(dirGame);
    // The name is what a designer types first; Enter still presses Generate Map (the default
    // button), and the tab order stays as it is.
    m_editMapName->setFocus();
    m_editMapName->selectAll();
}

CNewMapDialog::~CNewMapDialog() = default;

// Items go in the order of m_vecBackgroundFiles, so a combo index picks its file, provided the
// form starts with an empty combo box. With no files found the index stays -1 here.
void CNewMapDialog::ListBackgrounds(const QDir& dirGame)
{
    m_vecBackgroundFiles = CPaletteListing::ListBackgrounds(dirGame);
    for (const std::string& file : m_vecBackgroundFiles)
        m_cbBackground->addItem(QString::fromLocal8Bit(CPaletteListing::Label(file)));
    if (!m_vecBackgroundFiles.empty()) {
        m_nBackgroundIndex = 0;
        m_cbBackground->setCurrentIndex(0);
    }
}

// The members are filled before the base class closes the dialog, so a caller that sees it
// accepted finds them ready.
void CNewMapDialog::accept()
{
    m_strMapName = m_editMapName->text().toStdString();
    m_nTileCount = CNumberText::ReadInt(m_editTileCount->text());
    m_nCodeKeyTileA = CNumberText::ReadInt(m_editCodeKeyTileA->text());
    m_nCodeKeyTileB = CNumberText::ReadInt(m_editCodeKeyTileB->text());
    m_nCodeKeyTileC = CNumberText::ReadInt(m_editCodeKeyTileC->text());
    m_nBackgroundIndex = m_cbBackground->currentIndex();
    QDialog::accept();
}
