#pragma once

#include "catalogue/CImageStore.h"
#include "catalogue/CPaletteItem.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class CTilePaletteDialog;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The object palette of one map window: every object picture, the current item that a double
// right click places, and the "Current Object" read-outs that the view fills. The main window's
// palette dock shows the active map window's palette.
class CTilePaletteDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnail = 48;
    // The current item's picture is shown at its size up to this height, scaled down above it.
    static constexpr int kPreviewHeight = 96;

    CTilePaletteDialog(const QDir& dirGame, QWidget* pOwner);
    ~CTilePaletteDialog() override;

    // Loads every picture of the game folder in palette order; false with the failing file.
    bool Initialise(QString* pError);
    // The read-outs of the first selected object, named by its picture's label so that they are
    // not taken for the item to place; empty texts for none.
    void SetObjectInfo(const QString& strName, const QString& strTile, const QString& strX, const QString& strY);
    bool HasCurrentItem() const { return m_imageStore.IsValidIndex(m_nCurrentObject); }
    // The label of picture nIndex, empty when there is no such picture.
    // The thumbnail of picture nIndex in the grid.
    QListWidgetItem* PictureItem(int nIndex) const;

    QLabel* m_ctlPicture;
    QComboBox* m_cbObjects;
    int m_nCurrentObject = -1;
    CImageStore m_imageStore;
    QLabel* m_staticObjectName;
    QLabel* m_staticTileNumber;
    QLabel* m_staticTileX;
    QLabel* m_staticTileY;
    // Below the drop-down: a filter by label and the pictures to choose by, under the palette's
    // sections.
    QLineEdit* m_editFilter;
    QListWidget* m_listPictures;

signals:
    // An item was picked: the map takes the keyboard back.
    void Picked();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnSelChangeObject(int nIndex);
    // Makes nIndex the current item: the drop-down, the picture and the grid's mark all show it.
    void SetCurrentItem(int nIndex);
    // The current item's picture, at its size where the preview has room for it.
    void ShowPreview();
    void FillPictures(const std::vector<CPaletteItem>& items);
    void OnFilter(const QString& strText);
    void FitHeadings();

    std::unique_ptr<Ui::CTilePaletteDialog> m_pUi;
    // The grid's thumbnail of each picture, by picture index.
    std::vector<QListWidgetItem*> m_vecPictureItems;
};
