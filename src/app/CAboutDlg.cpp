/*
 * Fills the About box from its form and destroys that form here, where Ui::CAboutDlg is a complete
 * type.
 */
#include "CAboutDlg.h"

#include "ui_AboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent), m_pUi(std::make_unique<Ui::CAboutDlg>())
{
    m_pUi->setupUi(this);
}

CAboutDlg::~CAboutDlg() = default;
