#include "CGridStepDlg.h"

#include "CContrast.h"
#include "CTextFit.h"
#include "document/CEditorSettings.h"
#include "model/CGridSnap.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CGridStepDlg::CGridStepDlg(int nStep, QWidget* pParent)
    : QDialog(pParent), m_nStep(nStep), m_editStep(new QLineEdit(this)), m_labelWhy(new QLabel(this))
{
    setWindowTitle("Custom Grid");
    m_editStep->setObjectName("m_editStep");
    m_editStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (CGridSnap::IsStep(nStep))
        m_editStep->setText(QString::number(nStep));
    m_labelWhy->setObjectName("m_labelWhy");
    m_labelWhy->setWordWrap(true);
    // A dark red, or a light one where the theme is dark, that stays readable on the dialog.
    QPalette why = m_labelWhy->palette();
    why.setColor(QPalette::WindowText, CContrast::Readable(QColor(0xb0, 0, 0), why.color(QPalette::Window)));
    m_labelWhy->setPalette(why);
    auto* pForm = new QFormLayout;
    pForm->addRow("Grid step in pixels (1 to 360):", m_editStep);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CGridStepDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CGridStepDlg::reject);
    // A refused step is explained until the designer types again.
    connect(m_editStep, &QLineEdit::textEdited, m_labelWhy, &QLabel::clear);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_labelWhy);
    pLayout->addWidget(pButtons);
    m_editStep->setFocus();
    m_editStep->selectAll();
}

void CGridStepDlg::accept()
{
    QString why;
    if (CEditorSettings::ReadGridStep(m_editStep->text(), m_nStep, why)) {
        QDialog::accept();
        return;
    }
    m_labelWhy->setText(why);
    CTextFit::Fit(this);
    m_editStep->setFocus();
    m_editStep->selectAll();
}
