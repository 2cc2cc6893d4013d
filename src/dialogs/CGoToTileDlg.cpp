#include "CGoToTileDlg.h"

#include "CNumberText.h"
#include "ui_GoToTileDlg.h"

#include <QRegularExpressionValidator>

CGoToTileDlg::CGoToTileDlg(QWidget* pParent) : QDialog(pParent), m_pUi(std::make_unique<Ui::CGoToTileDlg>())
{
    m_pUi->setupUi(this);
    m_editTile = m_pUi->m_editTile;
    m_editTile->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    // The number typed at once goes into the box; Enter still presses OK, the default button.
    m_editTile->setFocus();
    m_editTile->selectAll();
}

CGoToTileDlg::~CGoToTileDlg() = default;

void CGoToTileDlg::accept()
{
    bool bOverflow = false;
    const int n = CNumberText::ReadInt(m_editTile->text(), &bOverflow);
    m_nTile = bOverflow ? 0 : n;
    QDialog::accept();
}
