#include "CTilePaletteDialog.h"

#include "CPaletteItemDelegate.h"
#include "catalogue/CPaletteListing.h"
#include "ui_TilePaletteDialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>

CTilePaletteDialog::CTilePaletteDialog(const QDir& dirGame, QWidget* pOwner)
    : QDialog(pOwner, Qt::Widget), m_imageStore(dirGame), m_pUi(std::make_unique<Ui::CTilePaletteDialog>())
{
    // Shown inside the main window's palette dock, for the active map window.
    m_pUi->setupUi(this);
    m_ctlPicture = m_pUi->m_ctlPicture;
    m_cbObjects = m_pUi->m_cbObjects;
    m_staticObjectName = m_pUi->m_staticObjectName;
    m_staticTileNumber = m_pUi->m_staticTileNumber;
    m_staticTileX = m_pUi->m_staticTileX;
    m_staticTileY = m_pUi->m_staticTileY;
    connect(m_cbObjects, &QComboBox::activated, this, &CTilePaletteDialog::OnSelChangeObject);
    m_editFilter = new QLineEdit(this);
    m_editFilter->setObjectName("m_editFilter");
    m_editFilter->setPlaceholderText("Filter by name");
    m_editFilter->setClearButtonEnabled(true);
    m_editFilter->setAccessibleName("Filter pictures by name");
    m_listPictures = new QListWidget(this);
    m_listPictures->setObjectName("m_listPictures");
    m_listPictures->setAccessibleName("Object pictures");
    m_listPictures->setAccessibleDescription("Every object picture, by section; the one picked is the object to add.");
    m_listPictures->setViewMode(QListView::IconMode);
    m_listPictures->setIconSize(QSize(kThumbnail, kThumbnail));
    // No grid: each item is laid out by its own size, so that a heading can take a whole row.
    m_listPictures->setSpacing(2);
    m_listPictures->setResizeMode(QListView::Adjust);
    m_listPictures->setMovement(QListView::Static);
    m_listPictures->setMinimumHeight(200);
    m_listPictures->setItemDelegate(new CPaletteItemDelegate(m_listPictures));
    m_pUi->layoutAdd->addWidget(m_editFilter);
    m_pUi->layoutAdd->addWidget(m_listPictures);
    connect(m_editFilter, &QLineEdit::textChanged, this, &CTilePaletteDialog::OnFilter);
    connect(m_listPictures, &QListWidget::itemClicked, this, [this](QListWidgetItem* pItem) {
        const QVariant index = pItem->data(Qt::UserRole);
        if (index.isValid()) // not a section's heading
            OnSelChangeObject(index.toInt());
    });
    // The arrow keys in the grid pick as they go and leave the keyboard there; Enter hands it
    // back to the map.
    connect(m_listPictures, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* pItem) {
        const QVariant index = pItem ? pItem->data(Qt::UserRole) : QVariant();
        if (index.isValid() && index.toInt() != m_nCurrentObject)
            SetCurrentItem(index.toInt());
    });
    connect(m_listPictures, &QListWidget::itemActivated, this, &CTilePaletteDialog::Picked);
    // The wheel over the list changes the item only once the list has the keyboard.
    m_cbObjects->setFocusPolicy(Qt::StrongFocus);
    m_cbObjects->installEventFilter(this);
    m_listPictures->viewport()->installEventFilter(this);
    // The preview follows the dock's width rather than setting it, and keeps one height, so that the
    // filter and the grid below stay where they are while the current item changes.
    m_ctlPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_ctlPicture->setFixedHeight(kPreviewHeight);
    m_ctlPicture->installEventFilter(this);
    m_staticObjectName->setAccessibleName("Current object: none");
}

bool CTilePaletteDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_cbObjects && pEvent->type() == QEvent::Wheel && !m_cbObjects->hasFocus()) {
        pEvent->ignore();
        return true;
    }
    if (pWatched == m_listPictures->viewport() && pEvent->type() == QEvent::Resize)
        FitHeadings();
    if (pWatched == m_ctlPicture && pEvent->type() == QEvent::Resize)
        ShowPreview();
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
    FillPictures(items);
    // From the start the palette shows which item a double right click places.
    if (!items.empty())
        SetCurrentItem(0);
    return true;
}

void CTilePaletteDialog::FillPictures(const std::vector<CPaletteItem>& items)
{
    // The sections, in palette order, by where their pictures live.
    const std::pair<const char*, const char*> sections[] = {{"images/game/background_objects/", "Background objects"},
                                                            {"images/game/goodies/", "Goodies"},
                                                            {"images/game/enemies/", "Enemies"},
                                                            {"images/game/", "Fixed pictures"}};
    QString current;
    for (size_t i = 0; i < items.size(); ++i) {
        QString section;
        for (auto [prefix, name] : sections) {
            if (items[i].m_strPath.starts_with(prefix)) {
                section = name;
                break;
            }
        }
        if (section != current) {
            auto* pHeading = new QListWidgetItem(section, m_listPictures);
            // Read as a heading, not as a greyed-out item; it cannot be selected.
            pHeading->setFlags(Qt::ItemIsEnabled);
            QFont bold = m_listPictures->font();
            bold.setBold(true);
            pHeading->setFont(bold);
            pHeading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            current = section;
        }
        // Scaled once, from the pictures already loaded.
        const QImage& image = m_imageStore.GetImageBitmap(static_cast<int>(i));
        const QPixmap thumbnail =
            QPixmap::fromImage(image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* pItem = new QListWidgetItem(QIcon(thumbnail), QString(), m_listPictures);
        pItem->setToolTip(QString::fromLocal8Bit(items[i].m_strLabel));
        // A picture has no text of its own, only a tool tip, which a screen reader does not read
        // as the designer moves through the grid; its section would be out of earshot too.
        pItem->setData(Qt::AccessibleTextRole, QString("%1, %2").arg(pItem->toolTip(), section));
        pItem->setData(Qt::UserRole, static_cast<int>(i));
        pItem->setSizeHint(QSize(kThumbnail + 6, kThumbnail + 6));
        m_vecPictureItems.push_back(pItem);
    }
    FitHeadings();
}

void CTilePaletteDialog::FitHeadings()
{
    // A heading as wide as the list: it stands on a row of its own, above its pictures, with room
    // for its text.
    const int nWidth = std::max(m_listPictures->viewport()->width() - 2 * m_listPictures->spacing() - 1, kThumbnail);
    const QSize size(nWidth, m_listPictures->fontMetrics().height() + 6);
    for (int i = 0; i < m_listPictures->count(); ++i) {
        QListWidgetItem* pItem = m_listPictures->item(i);
        if (!pItem->data(Qt::UserRole).isValid() && pItem->sizeHint() != size)
            pItem->setSizeHint(size);
    }
}

void CTilePaletteDialog::OnFilter(const QString& strText)
{
    // Pictures whose label holds the text, and the headings of sections with any left.
    QListWidgetItem* pHeading = nullptr;
    bool bAny = false;
    for (int i = 0; i < m_listPictures->count(); ++i) {
        QListWidgetItem* pItem = m_listPictures->item(i);
        if (!pItem->data(Qt::UserRole).isValid()) {
            if (pHeading)
                pHeading->setHidden(!bAny);
            pHeading = pItem;
            bAny = false;
            continue;
        }
        const bool bShow = pItem->toolTip().contains(strText, Qt::CaseInsensitive);
        pItem->setHidden(!bShow);
        bAny |= bShow;
    }
    if (pHeading)
        pHeading->setHidden(!bAny);
    // Clearing the filter brings the current item back into sight.
    if (QListWidgetItem* pCurrent = PictureItem(m_nCurrentObject); pCurrent && !pCurrent->isHidden())
        m_listPictures->scrollToItem(pCurrent);
}

void CTilePaletteDialog::SetObjectInfo(const QString& strName, const QString& strTile, const QString& strX,
                                       const QString& strY)
{
    // Elided where the dock is narrow: the tool tip keeps each whole.
    const std::pair<QLabel*, const QString*> lines[] = {
        {m_staticObjectName, &strName}, {m_staticTileNumber, &strTile}, {m_staticTileX, &strX}, {m_staticTileY, &strY}};
    for (auto [pLabel, pText] : lines) {
        pLabel->setText(*pText);
        pLabel->setToolTip(*pText);
    }
    // Read out of its group box, each line says whose value it is, even when empty.
    m_staticObjectName->setAccessibleName("Current object: " + (strName.isEmpty() ? QString("none") : strName));
    const std::pair<QLabel*, const char*> values[] = {
        {m_staticTileNumber, "Tile Number"}, {m_staticTileX, "Tile X"}, {m_staticTileY, "Tile Y"}};
    for (auto [pLabel, pWhat] : values)
        pLabel->setAccessibleName(pLabel->text().isEmpty() ? QString("Current object's %1: none").arg(pWhat)
                                                           : "Current object's " + pLabel->text());
}

QListWidgetItem* CTilePaletteDialog::PictureItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_vecPictureItems.size()) ? m_vecPictureItems[size_t(nIndex)]
                                                                              : nullptr;
}

void CTilePaletteDialog::OnSelChangeObject(int nIndex)
{
    SetCurrentItem(nIndex);
    emit Picked();
}

void CTilePaletteDialog::SetCurrentItem(int nIndex)
{
    m_nCurrentObject = nIndex;
    m_cbObjects->setCurrentIndex(nIndex);
    ShowPreview();
    if (QListWidgetItem* pItem = PictureItem(nIndex)) {
        m_listPictures->setCurrentItem(pItem);
        m_listPictures->scrollToItem(pItem);
    }
}

void CTilePaletteDialog::ShowPreview()
{
    const QImage& image = m_imageStore.GetImageBitmap(m_nCurrentObject);
    m_ctlPicture->setAccessibleDescription(
        QString("The picture a double right click places: %1").arg(m_cbObjects->itemText(m_nCurrentObject)));
    const QSize room = m_ctlPicture->contentsRect().size();
    // A picture larger than the preview is shown whole, scaled down.
    const bool bFits = image.width() <= room.width() && image.height() <= room.height();
    m_ctlPicture->setPixmap(QPixmap::fromImage(
        bFits || room.isEmpty() ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
