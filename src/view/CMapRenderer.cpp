#include "CMapRenderer.h"

#include "CLabelCache.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

const QColor CMapRenderer::kFill(0, 0, 0);
const QColor CMapRenderer::kBoundary(255, 0, 0);
const QColor CMapRenderer::kSelection(0, 255, 0);
const QColor CMapRenderer::kPlaceholder(255, 0, 255);
const QColor CMapRenderer::kGrid(255, 255, 255, 48);

CMapRenderer::CMapRenderer(const CGameMap& map, const CImageStore& store) : m_map(map), m_store(store) {}

void CMapRenderer::SetBand(bool bShow, QPoint ptAnchor, QPoint ptCurrent)
{
    m_bShowBand = bShow;
    m_ptAnchor = ptAnchor;
    m_ptCurrent = ptCurrent;
}

QString CMapRenderer::TileLabel(int nTile)
{
    return QString("Tile Number: %1").arg(nTile);
}

CMapRenderer::SPrintLayout CMapRenderer::PrintLayout(int nTileCount, QSize page)
{
    double dScale = static_cast<double>(page.width()) / CGameMap::kTileWidth;
    if (CGameMap::kTileHeight * dScale > page.height())
        dScale = static_cast<double>(page.height()) / CGameMap::kTileHeight;
    const int nPerPage = std::max(1, static_cast<int>(page.height() / (CGameMap::kTileHeight * dScale)));
    const int nPages = std::max(1, (nTileCount + nPerPage - 1) / nPerPage);
    return {dScale, nPerPage, nPages};
}

void CMapRenderer::Draw(QPainter& painter, const QRect& rcArea, int nRight) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(rcArea);
    const int nHeight = m_map.MapHeight();
    // Tiles that meet the area; an empty range on a map without tiles.
    const int nFirst = std::max(0, rcArea.top() / CGameMap::kTileHeight);
    const int nLast = std::min(m_map.m_nTileCount - 1, rcArea.bottom() / CGameMap::kTileHeight);
    // Black where no background is drawn: all of the map, or only right of the background where it
    // covers whole tiles (filling under it first would cost as much as drawing it).
    const QImage& bg = m_map.m_bmpBackground;
    const bool bCoversTiles = !bg.isNull() && bg.height() >= CGameMap::kTileHeight;
    const int nFillLeft = bCoversTiles ? bg.width() : 0;
    const QRect rcFill = QRect(QPoint(nFillLeft, 0), QPoint(nRight - 1, nHeight - 1)).intersected(rcArea);
    if (!rcFill.isEmpty())
        painter.fillRect(rcFill, kFill);
    if (nFirst <= nLast) {
        DrawBackgrounds(painter, nFirst, nLast, nRight);
        if (m_options.nGridStep > 0)
            DrawGrid(painter, nFirst, nLast, rcArea);
        DrawObjects(painter, nFirst, nLast, rcArea);
        if (m_options.bShowTileNumbers)
            DrawLabels(painter, nFirst, nLast);
    }
    if (m_bShowBand)
        DrawBand(painter);
    painter.restore();
}

void CMapRenderer::DrawBackgrounds(QPainter& painter, int nFirst, int nLast, int nRight) const
{
    const QImage& bg = m_map.m_bmpBackground;
    // A picture taller than a tile spills into the next one until that tile's copy covers it.
    const int nStart = bg.height() > CGameMap::kTileHeight ? std::max(0, nFirst - 1) : nFirst;
    const int nHeight = m_map.MapHeight();
    for (int i = nStart; i <= nLast; ++i) {
        const int y = i * CGameMap::kTileHeight;
        if (!bg.isNull()) {
            const int w = std::min(bg.width(), nRight);
            const int h = std::min(bg.height(), nHeight - y);
            if (w > 0 && h > 0)
                painter.drawImage(QPoint(0, y), bg, QRect(0, 0, w, h));
        }
        if (m_options.bShowTileBoundaries && i >= nFirst)
            painter.fillRect(QRect(0, y, CGameMap::kTileWidth, 1), kBoundary);
    }
}

const QImage& CMapRenderer::GridOverlay(int nStep, bool bTopLine)
{
    // One tile's lines, laid over each tile as one picture: a faint line drawn as rectangles
    // costs a blend call a pixel row, and a fine grid has hundreds of them a window. Kept for the
    // last step asked for: the grid is the editor's, the same in every window.
    static QImage overlay;
    static std::pair<int, bool> key;
    if (overlay.isNull() || key != std::pair(nStep, bTopLine)) {
        key = {nStep, bTopLine};
        overlay = QImage(CGameMap::kTileWidth, CGameMap::kTileHeight, QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        QPainter painter(&overlay);
        painter.setCompositionMode(QPainter::CompositionMode_Source); // the crossings no brighter
        const int nFrom = bTopLine ? 0 : 1; // the tile's top is the boundary line's, when shown
        for (int y = (nFrom + nStep - 1) / nStep * nStep; y < CGameMap::kTileHeight; y += nStep)
            painter.fillRect(QRect(0, y, CGameMap::kTileWidth, 1), kGrid);
        for (int x = 0; x < CGameMap::kTileWidth; x += nStep)
            painter.fillRect(QRect(x, nFrom, 1, CGameMap::kTileHeight - nFrom), kGrid);
    }
    return overlay;
}

void CMapRenderer::DrawGrid(QPainter& painter, int nFirst, int nLast, const QRect& rcArea) const
{
    const QImage& overlay = GridOverlay(m_options.nGridStep, !m_options.bShowTileBoundaries);
    for (int i = nFirst; i <= nLast; ++i) {
        // Only the part the area shows.
        const QPoint ptTop(0, i * CGameMap::kTileHeight);
        const QRect rc = QRect(ptTop, overlay.size()).intersected(rcArea);
        if (!rc.isEmpty())
            painter.drawImage(rc.topLeft(), overlay, rc.translated(-ptTop));
    }
}

void CMapRenderer::DrawObjects(QPainter& painter, int nFirst, int nLast, const QRect& rcArea) const
{
    const int nFrom = std::max(0, nFirst - kOverhangTiles);
    const int nTo = std::min(m_map.m_nTileCount - 1, nLast + kOverhangTiles);
    const QRect rcReach = rcArea.adjusted(-1, -1, 1, 1); // the outline lies just outside the picture
    for (int i = nFrom; i <= nTo; ++i) {
        for (const CGameObject& o : m_map.m_vecTiles[static_cast<size_t>(i)]) {
            if (!m_hidden.Contains(o))
                DrawObject(painter, o, rcReach);
        }
    }
}

QSize CMapRenderer::SizeOf(const QImage& picture)
{
    return picture.isNull() ? QSize(CGameObject::kPlaceholderSize, CGameObject::kPlaceholderSize) : picture.size();
}

QSize CMapRenderer::PictureSize(const CGameObject& o) const
{
    return SizeOf(m_store.GetImageBitmap(o.m_nImageIndex));
}

void CMapRenderer::DrawObject(QPainter& painter, const CGameObject& o, const QRect& rcReach) const
{
    const QImage& image = m_store.GetImageBitmap(o.m_nImageIndex);
    const QSize size = SizeOf(image);
    const int w = size.width();
    const int h = size.height();
    // The outline reaches one pixel beyond the picture on each side. In 64 bits: positions read
    // from a file may lie anywhere in the 32-bit range.
    const std::int64_t x = o.m_nX;
    const std::int64_t y = o.m_nY;
    if (x + w < rcReach.left() || x - 1 > rcReach.right() || y + h < rcReach.top() || y - 1 > rcReach.bottom())
        return;
    const QRect box(o.m_nX, o.m_nY, w, h);
    const bool bFaded = m_faded.Contains(o);
    const qreal opacity = painter.opacity();
    if (bFaded)
        painter.setOpacity(opacity * kFadedOpacity);
    if (image.isNull()) {
        painter.fillRect(box, QColor(48, 48, 48));
        painter.setPen(QPen(kPlaceholder, 1));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    } else {
        painter.drawImage(QPoint(o.m_nX, o.m_nY), image);
    }
    if (bFaded)
        painter.setOpacity(opacity);
    if (m_pSelection && m_pSelection->count(&o))
        DrawOutline(painter, o, w, h);
}

void CMapRenderer::DrawOutline(QPainter& painter, const CGameObject& o, int w, int h) const
{
    // A 2-pixel outline whose edges run along the picture's top and left edges and just past its
    // right and bottom edges, as the four lines (x,y)-(x+w,y)-(x+w,y+h)-(x,y+h)-(x,y-1) draw it.
    const int x = o.m_nX;
    const int y = o.m_nY;
    painter.fillRect(QRect(x - 1, y - 1, w + 1, 2), kSelection);
    painter.fillRect(QRect(x + w - 1, y - 1, 2, h + 1), kSelection);
    painter.fillRect(QRect(x, y + h - 1, w + 1, 2), kSelection);
    painter.fillRect(QRect(x - 1, y - 1, 2, h + 1), kSelection);
}

void CMapRenderer::DrawLabels(QPainter& painter, int nFirst, int nLast) const
{
    if (m_options.bCacheLabels && CLabelCache::Suits(painter)) {
        for (int i = nFirst; i <= nLast; ++i)
            painter.drawImage(QPoint(kLabelX, i * CGameMap::kTileHeight) -
                                  QPoint(CLabelCache::kMargin, CLabelCache::kMargin),
                              CLabelCache::Shared().Label(i, painter.font()));
        return;
    }
    painter.setPen(kBoundary);
    const QFontMetrics metrics(painter.font());
    for (int i = nFirst; i <= nLast; ++i) {
        const QString text = TileLabel(i);
        const QRect box(QPoint(kLabelX, i * CGameMap::kTileHeight), metrics.size(Qt::TextSingleLine, text));
        // Opaque text on white, over the boundary line.
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}

void CMapRenderer::DrawBand(QPainter& painter) const
{
    const int x0 = std::min(m_ptAnchor.x(), m_ptCurrent.x());
    const int x1 = std::max(m_ptAnchor.x(), m_ptCurrent.x());
    const int y0 = std::min(m_ptAnchor.y(), m_ptCurrent.y());
    const int y1 = std::max(m_ptAnchor.y(), m_ptCurrent.y());
    // Lines end before their end point: the band covers x0..x1 and y0..y1 inclusive, as a
    // closed four-line figure does.
    painter.fillRect(QRect(x0, y0, x1 - x0 + 1, 1), kSelection);
    painter.fillRect(QRect(x0, y1, x1 - x0 + 1, 1), kSelection);
    painter.fillRect(QRect(x0, y0, 1, y1 - y0 + 1), kSelection);
    painter.fillRect(QRect(x1, y0, 1, y1 - y0 + 1), kSelection);
}
