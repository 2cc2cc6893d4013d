#include "CGameObjectPropertiesDialog.h"

#include "CNumberText.h"
#include "CUpDownButtons.h"
#include "dialogs/CMessageBox.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "ui_GameObjectPropertiesDialog.h"

#include <QRegularExpressionValidator>

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

int ReadBox(const QLineEdit* pEdit)
{
    bool bOverflow = false;
    const int n = CNumberText::ReadInt(pEdit->text(), &bOverflow);
    return bOverflow ? 0 : n;
}

} // namespace

CGameObjectPropertiesDialog::CGameObjectPropertiesDialog(QWidget* pParent)
    : QDialog(pParent), m_pUi(std::make_unique<Ui::CGameObjectPropertiesDialog>())
{
    m_pUi->setupUi(this);
    m_btnCenterY = m_pUi->m_btnCenterY;
    m_btnCenterX = m_pUi->m_btnCenterX;
    m_spinY = m_pUi->m_spinY;
    m_editY = m_pUi->m_editY;
    m_spinX = m_pUi->m_spinX;
    m_editX = m_pUi->m_editX;
    m_editType = m_pUi->m_editType;
    m_editTile = m_pUi->m_editTile;
    m_editNumber = m_pUi->m_editNumber;
    m_editName = m_pUi->m_editName;
    m_arrKeys = {m_pUi->radioKeyA, m_pUi->radioKeyB, m_pUi->radioKeyC};
    m_arrMarkers = {m_pUi->radioMarkerA, m_pUi->radioMarkerB, m_pUi->radioMarkerC};

    // Positions within a tile may be negative (an object above its tile's top edge).
    auto* pWhole = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), this);
    m_editX->setValidator(pWhole);
    m_editY->setValidator(pWhole);

    connect(m_pUi->radioCollidable, &QRadioButton::clicked, this, &CGameObjectPropertiesDialog::OnCollidable);
    connect(m_spinX, &CUpDownButtons::Stepped, this,
            [this](int d) { OnStep(m_editX, d, CGameMap::kTileWidth - (m_pObject ? m_pObject->m_nWidth : 0)); });
    connect(m_spinY, &CUpDownButtons::Stepped, this,
            [this](int d) { OnStep(m_editY, d, CGameMap::kTileHeight - (m_pObject ? m_pObject->m_nHeight : 0)); });
    connect(m_btnCenterX, &QPushButton::clicked, this, &CGameObjectPropertiesDialog::OnCenterX);
    connect(m_btnCenterY, &QPushButton::clicked, this, &CGameObjectPropertiesDialog::OnCenterY);
    for (int i = 0; i < 3; ++i) {
        connect(m_arrKeys[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { OnChoice(i + 1, true); });
        connect(m_arrMarkers[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { OnChoice(i + 1, false); });
    }
    m_pUi->buttonOk->setFocus();
}

CGameObjectPropertiesDialog::~CGameObjectPropertiesDialog() = default;

void CGameObjectPropertiesDialog::SetObject(CGameObject* pObject)
{
    m_pObject = pObject;
    Fill();
}

bool CGameObjectPropertiesDialog::IsType(char c) const
{
    return m_pObject && std::tolower(static_cast<unsigned char>(m_pObject->m_cType)) == c;
}

void CGameObjectPropertiesDialog::SetChecked(const std::array<QRadioButton*, 3>& buttons, int n)
{
    for (int i = 0; i < 3; ++i)
        buttons[static_cast<size_t>(i)]->setChecked(i + 1 == n);
}

void CGameObjectPropertiesDialog::Fill()
{
    if (!m_pObject)
        return;
    const CGameObject& o = *m_pObject;
    CMapUtility util;
    const std::string& path = o.m_strImagePath;
    m_editName->setText(QString::fromLocal8Bit(path.substr(path.find_last_of('/') + 1)));
    m_editType->setText(QString::fromStdString(util.GetTypeName(o.m_cType)));
    m_editTile->setText(QString::number(o.m_nTile));
    m_editNumber->setText(QString::number(o.m_nSubtype));
    m_editX->setText(QString::number(util.GetTileX(o)));
    m_editY->setText(QString::number(util.GetTileY(o)));
    m_bCollidable = o.m_nFlag > 0;
    m_pUi->radioCollidable->setChecked(m_bCollidable);
    SetChecked(m_arrKeys, IsType('d') ? o.m_nSubtype : 0);
    SetChecked(m_arrMarkers, IsType('h') ? o.m_nSubtype : 0);
}

void CGameObjectPropertiesDialog::OnCollidable()
{
    m_bCollidable = !m_bCollidable;
    m_pUi->radioCollidable->setChecked(m_bCollidable);
}

void CGameObjectPropertiesDialog::OnStep(QLineEdit* pEdit, int nDelta, int nLimit)
{
    std::int64_t v = std::int64_t{ReadBox(pEdit)} + nDelta;
    // The far limit is applied last, so an object larger than its tile gets a negative value.
    v = std::min<std::int64_t>(std::max<std::int64_t>(v, 0), nLimit);
    pEdit->setText(QString::number(v));
}

void CGameObjectPropertiesDialog::OnCenterX()
{
    if (m_pObject)
        m_editX->setText(QString::number(CGameMap::kTileWidth / 2 - m_pObject->m_nWidth / 2));
}

void CGameObjectPropertiesDialog::OnCenterY()
{
    if (m_pObject)
        m_editY->setText(QString::number(CGameMap::kTileHeight / 2 - m_pObject->m_nHeight / 2));
}

void CGameObjectPropertiesDialog::OnChoice(int n, bool bKey)
{
    const std::array<QRadioButton*, 3>& buttons = bKey ? m_arrKeys : m_arrMarkers;
    if (!m_pObject) {
        SetChecked(buttons, 0);
        return;
    }
    if (IsType(bKey ? 'd' : 'h')) {
        SetChecked(buttons, n);
        m_nChosenSubtype = n; // written with OK
        return;
    }
    SetChecked(buttons, 0);
    CMessageBox::Show(this,
                      bKey ? "You cannot select a key type for a non-door object."
                           : "You cannot select a gate type for a non-hyperspace gate object.",
                      "Error", CMessageBox::EIcon::None);
}

void CGameObjectPropertiesDialog::accept()
{
    if (m_pObject) {
        CGameObject& o = *m_pObject;
        CMapUtility util;
        // A door's flag is its style, which the Collidable toggle must never reduce to 0 or 1.
        const int nFlag = IsType('d') ? o.m_nFlag : (m_bCollidable ? 1 : 0);
        const std::int64_t y = std::int64_t{ReadBox(m_editY)} + std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
        o.m_nX = util.TileXToMapX(o.m_nTile, ReadBox(m_editX));
        o.m_nY = static_cast<int>(
            std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        o.m_nFlag = nFlag;
        if (m_nChosenSubtype)
            o.m_nSubtype = m_nChosenSubtype;
        m_pObject = nullptr;
    }
    QDialog::accept();
}
