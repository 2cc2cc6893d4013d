#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QMetaObject>
#include <QPointer>

#include <list>
#include <unordered_map>
#include <vector>

class CQuarvexEditorDoc;

// The whole map drawn small: its 800-pixel width scaled to the widget's, the tiles one under
// another, the map view's visible area outlined, and beside them a density strip with, per tile,
// how many enemies, goodies and other objects it holds. A click or a drag moves the map view
// there. Tiles are drawn with the view's own drawing code into a small cache of the tiles in
// sight; an edit draws again only where the objects it touched were and are, and scrolling the
// view only moves the outline.
class COverviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kStripWidth = 21;
    // Tiles kept drawn: a few screens' worth, whatever the map's size or the dock's width.
    static constexpr size_t kCachedTiles = 64;
    static constexpr qsizetype kCachedBytes = qsizetype{24} << 20;

    explicit COverviewWidget(QWidget* pParent = nullptr);

    // The document whose map it shows, and whose view it moves by asking the document; null for
    // none.
    void SetDocument(CQuarvexEditorDoc* pDocument);
    CQuarvexEditorDoc* Document() const;
    // Map pixels to widget pixels.
    double Scale() const;
    // The view's visible area as drawn here, in the widget's viewport.
    QRect OutlineRect() const;
    // How many times a tile, or a part of one, has been drawn into the cache, for tests and
    // benchmarks.
    int TilesDrawn() const { return m_nTilesDrawn; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    int MapWidth() const;
    double TileHeight() const;
    int TileTop(int nTile) const;
    QRect TileArea(int nTile) const;
    void UpdateScrollRange();
    void ForgetTiles();
    void OnTilesEdited(const std::vector<int>& tiles, bool bAll);
    // Where a tile's objects now differ from what the cached tiles show of them, in map pixels;
    // from then on they show the objects as they are.
    QRect Changes(int nTile);
    // Keeps the outline in sight as the view scrolls.
    void FollowView();
    void MoveViewTo(const QPoint& ptWidget);
    const QImage& TileImage(int nTile);
    // Draws the map's rcArea (map pixels, within the tile) into the tile's cached image.
    void DrawTile(QImage& image, int nTile, const QRect& rcArea);
    // The map area whose drawing covers, in whole pixels, every pixel of a tile's image that a
    // change within rcChanged can alter.
    QRect PixelsAround(const QRect& rcChanged, int nTile) const;
    bool NearCachedTile(int nTile) const;
    void Evict(int nTile);
    void DrawStrip(QPainter& painter, int nTile, int y, int h) const;

    QPointer<CQuarvexEditorDoc> m_pDocument;
    std::vector<QMetaObject::Connection> m_vecConnections;
    // Least recently drawn first.
    std::list<int> m_lruTiles;
    struct SCached {
        QImage image;
        std::list<int>::iterator lru;
        // Map pixels drawn before an edit, to be drawn again when the tile is next shown.
        QRect rcStale;
    };
    std::unordered_map<int, SCached> m_mapCache;
    // An object as the cached tiles show it: where, how large and which picture.
    struct SShownObject {
        int nX;
        int nY;
        QSize size;
        int nImage;
        bool operator==(const SShownObject&) const = default;
    };
    std::vector<SShownObject> ShownObjects(int nTile) const;
    QRect ShownArea(const SShownObject& o, int nTile) const;
    // The objects of every tile a cached tile shows objects of, as drawn.
    std::unordered_map<int, std::vector<SShownObject>> m_mapShown;
    int m_nTilesDrawn = 0;
    qsizetype m_nCachedBytes = 0;
};
