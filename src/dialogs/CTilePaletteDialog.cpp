#include "CTilePaletteDialog.h"

#include "catalogue/CPaletteListing.h"
#include "ui_TilePaletteDialog.h"

#include <QEvent>
#include <QPixmap>

CTilePaletteDialog::CTilePaletteDialog(const QDir& dirGame, QWidget* pOwner)
    : QDialog(pOwner, Qt::Widget), m_imageStore(dirGame), m_pUi(std::make_unique<Ui::CTilePaletteDialog>())
{
    // Shown inside the main window's palette dock, for the active map window.
    m_pUi->setupUi(this);
    m_ctlPicture = m_pUi->m_ctlPicture;
    m_cbObjects = m_pUi->m_cbObjects;
    m_staticTileNumber = m_pUi->m_staticTileNumber;
    m_staticTileX = m_pUi->m_staticTileX;
    m_staticTileY = m_pUi->m_staticTileY;
    connect(m_cbObjects, &QComboBox::activated, this, &CTilePaletteDialog::OnSelChangeObject);
    // The wheel over the list changes the item only once the list has the keyboard.
    m_cbObjects->setFocusPolicy(Qt::StrongFocus);
    m_cbObjects->installEventFilter(this);
}

bool CTilePaletteDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_cbObjects && pEvent->type() == QEvent::Wheel && !m_cbObjects->hasFocus()) {
        pEvent->ignore();
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

CTilePaletteDialog::~CTilePaletteDialog() = default;

bool CTilePaletteDialog::Initialise(QString* pError)
{
    std::vector<CPaletteItem> items;
    std::string error;
    if (!CPaletteListing::Load(m_imageStore.GameDir(), m_imageStore, items, &error)) {
        if (pError)
            *pError = QString::fromLocal8Bit(error);
        return false;
    }
    for (const CPaletteItem& item : items)
        m_cbObjects->addItem(QString::fromLocal8Bit(item.m_strLabel));
    if (!items.empty()) {
        m_nCurrentObject = 0;
        m_cbObjects->setCurrentIndex(0);
    }
    return true;
}

void CTilePaletteDialog::SetObjectInfo(const QString& strTile, const QString& strX, const QString& strY)
{
    m_staticTileNumber->setText(strTile);
    m_staticTileX->setText(strX);
    m_staticTileY->setText(strY);
}

void CTilePaletteDialog::OnSelChangeObject(int nIndex)
{
    m_nCurrentObject = nIndex;
    m_ctlPicture->setPixmap(QPixmap::fromImage(m_imageStore.GetImageBitmap(nIndex)));
    emit Picked();
}
