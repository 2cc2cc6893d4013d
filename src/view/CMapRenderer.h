#pragma once

#include "catalogue/CKindSet.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <unordered_set>

class CGameMap;
class CGameObject;
class CImageStore;
class QImage;
class QPainter;

// Draws a map into a painter whose coordinates are map pixels: backgrounds and boundary lines
// per tile, the objects in stacking order with the outlines of selected ones, the tile labels
// and the selection band. It touches only the tiles around the area being drawn, so painting
// costs the same on any map size. The view, printing and quarvex-map render share it.
class CMapRenderer {
public:
    struct SOptions {
        bool bShowTileBoundaries = true;
        bool bShowTileNumbers = true;
        // Labels drawn once and then blitted; off, each is laid out and drawn as text.
        bool bCacheLabels = true;
        // The editor's grid, drawn faintly over the tiles' backgrounds; 0 for none.
        int nGridStep = 0;
    };

    static const QColor kFill;
    static const QColor kBoundary;
    static const QColor kSelection;
    static const QColor kPlaceholder;
    static const QColor kGrid;
    static constexpr int kLabelX = 10;
    static constexpr double kFadedOpacity = 0.35;
    // Objects may overhang their tile; tiles this far outside the drawn area are still
    // walked, so that their overhanging pictures show.
    static constexpr int kOverhangTiles = 2;

    CMapRenderer(const CGameMap& map, const CImageStore& store);

    void SetOptions(const SOptions& options) { m_options = options; }
    void SetSelection(const std::unordered_set<const CGameObject*>* pSelection) { m_pSelection = pSelection; }
    // Kinds left out of the drawing, and kinds drawn faded (those a window locks). Printing and
    // the command-line tool draw every kind as it is.
    void SetKinds(const CKindSet& hidden, const CKindSet& faded)
    {
        m_hidden = hidden;
        m_faded = faded;
    }
    // The band between two map points, or none.
    void SetBand(bool bShow, QPoint ptAnchor = {}, QPoint ptCurrent = {});

    // rcArea: the map area to draw, in map pixels; nRight: the right edge of the black fill
    // (the visible area's right edge, which may lie beyond the map's 800 pixels).
    void Draw(QPainter& painter, const QRect& rcArea, int nRight) const;

    // The size an object is drawn at: its picture's, or for a picture not in the set its
    // placeholder box's. A selected object's outline reaches one pixel further on each side.
    QSize PictureSize(const CGameObject& o) const;

    // The label text of tile i.
    static QString TileLabel(int nTile);

    // How a map goes onto pages: its width fills the page's, whole tiles to a page (scaled down
    // further when one tile is taller than a page), as many pages as it takes (one for no tiles).
    struct SPrintLayout {
        double dScale;
        int nTilesPerPage;
        int nPages;
    };
    static SPrintLayout PrintLayout(int nTileCount, QSize page);

private:
    static QSize SizeOf(const QImage& picture);
    static const QImage& GridOverlay(int nStep, bool bTopLine);
    void DrawBackgrounds(QPainter& painter, int nFirst, int nLast, int nRight) const;
    void DrawGrid(QPainter& painter, int nFirst, int nLast, const QRect& rcArea) const;
    void DrawObjects(QPainter& painter, int nFirst, int nLast, const QRect& rcArea) const;
    void DrawObject(QPainter& painter, const CGameObject& o, const QRect& rcReach) const;
    void DrawOutline(QPainter& painter, const CGameObject& o, int w, int h) const;
    void DrawLabels(QPainter& painter, int nFirst, int nLast) const;
    void DrawBand(QPainter& painter) const;

    const CGameMap& m_map;
    const CImageStore& m_store;
    SOptions m_options;
    const std::unordered_set<const CGameObject*>* m_pSelection = nullptr;
    CKindSet m_hidden;
    CKindSet m_faded;
    bool m_bShowBand = false;
    QPoint m_ptAnchor;
    QPoint m_ptCurrent;
};
