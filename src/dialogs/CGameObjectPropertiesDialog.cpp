#include "CGameObjectPropertiesDialog.h"

#include "CNumberText.h"
#include "CUpDownButtons.h"
#include "catalogue/CObjectKind.h"
#include "dialogs/CMessageBox.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "model/CObjectPlacement.h"
#include "ui_GameObjectPropertiesDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstdint>

namespace {

using ESubtype = CObjectKind::ESubtype;

int ReadBox(const QLineEdit* pEdit)
{
    bool bOverflow = false;
    const int n = CNumberText::ReadInt(pEdit->text(), &bOverflow);
    return bOverflow ? 0 : n;
}

const CObjectKind& KindOf(const CGameObject& o)
{
    return CObjectKind::Of(o.m_cType);
}

QString ToQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The whole-map y of a y within the object's tile.
int MapY(const CGameObject& o, int yInTile)
{
    return CObjectPlacement::SaturatedAdd(yInTile, std::int64_t{o.m_nTile} * CGameMap::kTileHeight);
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
    m_spinX->SetSubject("X");
    m_spinY->SetSubject("Y");
    m_arrKeys = {m_pUi->radioKeyA, m_pUi->radioKeyB, m_pUi->radioKeyC};
    m_arrMarkers = {m_pUi->radioMarkerA, m_pUi->radioMarkerB, m_pUi->radioMarkerC};
    // Takes the radio button's place when several objects are edited.
    m_checkCollidable = new QCheckBox("Collidable", this);
    m_checkCollidable->setObjectName("m_checkCollidable");
    m_checkCollidable->setTristate(true);
    m_checkCollidable->hide();
    if (auto* pGrid = qobject_cast<QGridLayout*>(m_pUi->radioCollidable->parentWidget()->layout())) {
        int nRow = 0, nColumn = 0, nRows = 0, nColumns = 0;
        pGrid->getItemPosition(pGrid->indexOf(m_pUi->radioCollidable), &nRow, &nColumn, &nRows, &nColumns);
        pGrid->addWidget(m_checkCollidable, nRow, nColumn, nRows, nColumns); // the same cell
    }

    // Positions within a tile may be negative (an object above its tile's top edge).
    auto* pWhole = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), this);
    m_editX->setValidator(pWhole);
    m_editY->setValidator(pWhole);

    connect(m_pUi->radioCollidable, &QRadioButton::clicked, this, &CGameObjectPropertiesDialog::OnCollidable);
    // With several objects each is held inside its tile on OK; the boxes only keep to the tile.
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

bool CGameObjectPropertiesDialog::AnyWithSubtype(ESubtype eSubtype) const
{
    if (m_vecObjects.empty())
        return m_pObject && KindOf(*m_pObject).eSubtype == eSubtype;
    return std::any_of(m_vecObjects.begin(), m_vecObjects.end(),
                       [eSubtype](const CGameObject* p) { return KindOf(*p).eSubtype == eSubtype; });
}

int CGameObjectPropertiesDialog::ChosenFor(const CGameObject& o) const
{
    const ESubtype eSubtype = KindOf(o).eSubtype;
    return eSubtype == ESubtype::Key ? m_nChosenKey : eSubtype == ESubtype::Marker ? m_nChosenMarker : 0;
}

void CGameObjectPropertiesDialog::SetObjects(const std::vector<CGameObject*>& objects)
{
    if (objects.size() <= 1) {
        SetObject(objects.empty() ? nullptr : objects.front());
        return;
    }
    m_vecObjects = objects;
    m_pObject = nullptr;
    FillSeveral();
}

void CGameObjectPropertiesDialog::FillSeveral()
{
    // The text of a field when every object has the same, else empty: mixed.
    const auto common = [this](auto field) {
        const QString first = field(*m_vecObjects.front());
        for (const CGameObject* p : m_vecObjects) {
            if (field(*p) != first)
                return QString();
        }
        return first;
    };
    CMapUtility util;
    m_editName->setText(common([](const CGameObject& o) {
        const std::string& path = o.m_strImagePath;
        return QString::fromLocal8Bit(path.substr(path.find_last_of('/') + 1));
    }));
    m_editName->setPlaceholderText(QString("%1 objects").arg(m_vecObjects.size()));
    m_editType->setText(common([](const CGameObject& o) { return ToQString(KindOf(o).strName); }));
    m_editTile->setText(common([](const CGameObject& o) { return QString::number(o.m_nTile); }));
    m_editNumber->setText(common([](const CGameObject& o) { return QString::number(o.m_nSubtype); }));
    m_editX->setText(m_strInitialX =
                         common([&util](const CGameObject& o) { return QString::number(util.GetTileX(o)); }));
    m_editY->setText(m_strInitialY =
                         common([&util](const CGameObject& o) { return QString::number(util.GetTileY(o)); }));
    for (QLineEdit* p : {m_editTile, m_editNumber, m_editX, m_editY, m_editType})
        p->setPlaceholderText("mixed");
    // Collidable among the objects it means something for: a door's flag is its style.
    int nOn = 0, nOff = 0;
    for (const CGameObject* p : m_vecObjects) {
        if (!KindOf(*p).FlagIsStyle())
            (p->m_nFlag > 0 ? nOn : nOff)++;
    }
    m_checkCollidable->setCheckState(nOn && nOff ? Qt::PartiallyChecked : nOn ? Qt::Checked : Qt::Unchecked);
    m_checkCollidable->setEnabled(nOn + nOff > 0);
    m_checkCollidable->show();
    m_pUi->radioCollidable->hide();
    // A key or marker shows when every door or gate has the same one.
    const auto shared = [this](ESubtype eSubtype) {
        int n = -1;
        for (const CGameObject* p : m_vecObjects) {
            if (KindOf(*p).eSubtype != eSubtype)
                continue;
            if (n != -1 && n != p->m_nSubtype)
                return 0;
            n = p->m_nSubtype;
        }
        return n;
    };
    SetChecked(m_arrKeys, shared(ESubtype::Key));
    SetChecked(m_arrMarkers, shared(ESubtype::Marker));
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
    m_editType->setText(ToQString(KindOf(o).strName));
    m_editTile->setText(QString::number(o.m_nTile));
    m_editNumber->setText(QString::number(o.m_nSubtype));
    m_editX->setText(QString::number(util.GetTileX(o)));
    m_editY->setText(QString::number(util.GetTileY(o)));
    m_bCollidable = o.m_nFlag > 0;
    m_pUi->radioCollidable->setChecked(m_bCollidable);
    SetChecked(m_arrKeys, KindOf(o).eSubtype == ESubtype::Key ? o.m_nSubtype : 0);
    SetChecked(m_arrMarkers, KindOf(o).eSubtype == ESubtype::Marker ? o.m_nSubtype : 0);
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
    else if (!m_vecObjects.empty()) { // each object centred by its own width, on OK
        m_bCenterX = true;
        m_editX->clear();
        m_editX->setPlaceholderText("centred");
    }
}

void CGameObjectPropertiesDialog::OnCenterY()
{
    if (m_pObject)
        m_editY->setText(QString::number(CGameMap::kTileHeight / 2 - m_pObject->m_nHeight / 2));
    else if (!m_vecObjects.empty()) {
        m_bCenterY = true;
        m_editY->clear();
        m_editY->setPlaceholderText("centred");
    }
}

void CGameObjectPropertiesDialog::OnChoice(int n, bool bKey)
{
    const std::array<QRadioButton*, 3>& buttons = bKey ? m_arrKeys : m_arrMarkers;
    if (!m_pObject && m_vecObjects.empty()) {
        SetChecked(buttons, 0);
        return;
    }
    if (AnyWithSubtype(bKey ? ESubtype::Key : ESubtype::Marker)) {
        SetChecked(buttons, n);
        (bKey ? m_nChosenKey : m_nChosenMarker) = n; // written with OK
        return;
    }
    SetChecked(buttons, 0);
    CMessageBox::Show(this,
                      bKey ? "You cannot select a key type for a non-door object."
                           : "You cannot select a gate type for a non-hyperspace gate object.",
                      "Error", CMessageBox::EIcon::None);
}

void CGameObjectPropertiesDialog::AcceptSeveral()
{
    CMapUtility util;
    // A box counts as changed once its text is not what it showed.
    const bool bX = m_bCenterX || m_editX->text() != m_strInitialX;
    const bool bY = m_bCenterY || m_editY->text() != m_strInitialY;
    const Qt::CheckState collidable = m_checkCollidable->checkState();
    for (CGameObject* p : m_vecObjects) {
        CGameObject& o = *p;
        if (bX)
            o.m_nX =
                util.TileXToMapX(o.m_nTile, m_bCenterX ? CGameMap::kTileWidth / 2 - o.m_nWidth / 2 : ReadBox(m_editX));
        if (bY)
            o.m_nY = MapY(o, m_bCenterY ? CGameMap::kTileHeight / 2 - o.m_nHeight / 2 : ReadBox(m_editY));
        if (bX || bY)
            CObjectPlacement::Clamp(o); // one position, objects of different sizes
        if (collidable != Qt::PartiallyChecked && !KindOf(o).FlagIsStyle())
            o.m_nFlag = collidable == Qt::Checked ? 1 : 0;
        if (const int n = ChosenFor(o))
            o.m_nSubtype = n;
    }
    m_vecObjects.clear();
}

void CGameObjectPropertiesDialog::accept()
{
    if (!m_vecObjects.empty())
        AcceptSeveral();
    if (m_pObject) {
        CGameObject& o = *m_pObject;
        CMapUtility util;
        // A door's flag is its style, which the Collidable toggle must never reduce to 0 or 1.
        if (!KindOf(o).FlagIsStyle())
            o.m_nFlag = m_bCollidable ? 1 : 0;
        o.m_nX = util.TileXToMapX(o.m_nTile, ReadBox(m_editX));
        o.m_nY = MapY(o, ReadBox(m_editY));
        if (const int n = ChosenFor(o))
            o.m_nSubtype = n;
        m_pObject = nullptr;
    }
    QDialog::accept();
}
