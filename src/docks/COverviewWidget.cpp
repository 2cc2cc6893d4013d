#include "COverviewWidget.h"

#include "catalogue/CObjectKind.h"
#include "document/CQuarvexEditorDoc.h"
#include "view/CMapRenderer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

COverviewWidget::COverviewWidget(QWidget* pParent) : QAbstractScrollArea(pParent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    // Without one, a screen reader gives the scroll bar no word of what it scrolls.
    verticalScrollBar()->setAccessibleName("Scroll the overview");
}

void COverviewWidget::SetDocument(CQuarvexEditorDoc* pDocument)
{
    if (pDocument == m_pDocument)
        return;
    for (const QMetaObject::Connection& c : m_vecConnections)
        disconnect(c);
    m_vecConnections.clear();
    ForgetTiles();
    m_pDocument = pDocument;
    if (pDocument) {
        CQuarvexEditorDoc& doc = *pDocument;
        m_vecConnections = {
            connect(&doc, &CQuarvexEditorDoc::TilesEdited, this, &COverviewWidget::OnTilesEdited),
            connect(&doc, &CQuarvexEditorDoc::MapReplaced, this,
                    [this] {
                        // Whatever the new map holds, even with the old one's size and background.
                        ForgetTiles();
                        UpdateScrollRange();
                        viewport()->update();
                    }),
            // The kinds the window hides are left out here too, and the locked ones faded.
            connect(&doc.Kinds(), &CKindStates::Changed, this,
                    [this] {
                        ForgetTiles();
                        viewport()->update();
                    }),
            // The selection's outlines are the view's: the overview shows the map itself.
            connect(&doc, &CQuarvexEditorDoc::SightChanged, this, &COverviewWidget::FollowView),
        };
    }
    UpdateScrollRange();
    FollowView();
    viewport()->update();
}

CQuarvexEditorDoc* COverviewWidget::Document() const
{
    return m_pDocument;
}

int COverviewWidget::MapWidth() const
{
    return std::max(1, viewport()->width() - kStripWidth);
}

double COverviewWidget::Scale() const
{
    return static_cast<double>(MapWidth()) / CGameMap::kTileWidth;
}

double COverviewWidget::TileHeight() const
{
    return CGameMap::kTileHeight * Scale();
}

int COverviewWidget::TileTop(int nTile) const
{
    return static_cast<int>(std::lround(nTile * TileHeight()));
}

QRect COverviewWidget::TileArea(int nTile) const
{
    return QRect(0, nTile * CGameMap::kTileHeight, CGameMap::kTileWidth, CGameMap::kTileHeight);
}

void COverviewWidget::UpdateScrollRange()
{
    const int nTiles = m_pDocument ? m_pDocument->Map().m_nTileCount : 0;
    const double dHeight = std::min<double>(nTiles * TileHeight(), std::numeric_limits<int>::max());
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(dHeight) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(TileHeight())));
}

void COverviewWidget::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    ForgetTiles(); // a new width is a new scale
    UpdateScrollRange();
    FollowView();
}

void COverviewWidget::ForgetTiles()
{
    m_mapCache.clear();
    m_lruTiles.clear();
    m_mapShown.clear();
    m_nCachedBytes = 0;
}

void COverviewWidget::OnTilesEdited(const std::vector<int>& tiles, bool bAll)
{
    if (bAll) {
        ForgetTiles();
    } else {
        // A tile's picture shows the objects of its neighbours that reach into it: each is drawn
        // again where the edit changed what it shows, and only when it is next in sight.
        for (int t : tiles) {
            const QRect rcChanged = Changes(t);
            if (rcChanged.isEmpty())
                continue;
            for (int n = t - CMapRenderer::kOverhangTiles; n <= t + CMapRenderer::kOverhangTiles; ++n) {
                if (auto it = m_mapCache.find(n); it != m_mapCache.end())
                    it->second.rcStale |= rcChanged & TileArea(n);
            }
        }
    }
    UpdateScrollRange();
    viewport()->update();
}

std::vector<COverviewWidget::SShownObject> COverviewWidget::ShownObjects(int nTile) const
{
    std::vector<SShownObject> shown;
    const CGameMap& map = m_pDocument->Map();
    if (nTile < 0 || nTile >= map.m_nTileCount)
        return shown;
    const CMapRenderer renderer(map, m_pDocument->Pictures());
    for (const CGameObject& o : map.m_vecTiles[static_cast<size_t>(nTile)])
        shown.push_back({o.m_nX, o.m_nY, renderer.PictureSize(o), o.m_nImageIndex});
    return shown;
}

QRect COverviewWidget::ShownArea(const SShownObject& o, int nTile) const
{
    // Within the tiles that show this tile's objects; in 64 bits, as a position read from a file
    // may lie anywhere in the 32-bit range.
    const int nReach = CMapRenderer::kOverhangTiles;
    const std::int64_t nTop = std::max(0, nTile - nReach) * std::int64_t{CGameMap::kTileHeight};
    const std::int64_t nBottom =
        std::min(m_pDocument->Map().m_nTileCount, nTile + nReach + 1) * std::int64_t{CGameMap::kTileHeight};
    const std::int64_t l = std::max<std::int64_t>(o.nX, 0);
    const std::int64_t r = std::min<std::int64_t>(std::int64_t{o.nX} + o.size.width(), CGameMap::kTileWidth);
    const std::int64_t t = std::max<std::int64_t>(o.nY, nTop);
    const std::int64_t b = std::min<std::int64_t>(std::int64_t{o.nY} + o.size.height(), nBottom);
    if (l >= r || t >= b)
        return {};
    return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t));
}

QRect COverviewWidget::Changes(int nTile)
{
    const auto it = m_mapShown.find(nTile);
    if (it == m_mapShown.end())
        return {}; // no cached tile shows its objects
    std::vector<SShownObject> now = ShownObjects(nTile);
    const std::vector<SShownObject>& was = it->second;
    // Objects compared place by place: one whose stacking changed is a change too.
    QRect rcChanged;
    for (size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        if (i < was.size() && i < now.size() && was[i] == now[i])
            continue;
        if (i < was.size())
            rcChanged |= ShownArea(was[i], nTile);
        if (i < now.size())
            rcChanged |= ShownArea(now[i], nTile);
    }
    it->second = std::move(now);
    return rcChanged;
}

QRect COverviewWidget::OutlineRect() const
{
    if (!m_pDocument)
        return {};
    const double s = Scale();
    const QPoint scroll = m_pDocument->Sight().topLeft();
    const QSize size = m_pDocument->Sight().size();
    const int nHeight = std::min(size.height(), std::max(0, m_pDocument->Map().MapHeight() - scroll.y()));
    return QRect(static_cast<int>(std::lround(scroll.x() * s)),
                 static_cast<int>(std::lround(scroll.y() * s)) - verticalScrollBar()->value(),
                 static_cast<int>(std::lround(std::min(size.width(), CGameMap::kTileWidth) * s)),
                 static_cast<int>(std::lround(nHeight * s)));
}

void COverviewWidget::FollowView()
{
    if (!m_pDocument)
        return;
    const QRect outline = OutlineRect().translated(0, verticalScrollBar()->value());
    QScrollBar* pBar = verticalScrollBar();
    if (outline.top() < pBar->value())
        pBar->setValue(outline.top());
    else if (outline.bottom() > pBar->value() + viewport()->height())
        pBar->setValue(outline.bottom() - viewport()->height());
    viewport()->update();
}

const QImage& COverviewWidget::TileImage(int nTile)
{
    if (auto it = m_mapCache.find(nTile); it != m_mapCache.end()) {
        m_lruTiles.splice(m_lruTiles.end(), m_lruTiles, it->second.lru);
        SCached& cached = it->second;
        if (!cached.rcStale.isEmpty()) {
            DrawTile(cached.image, nTile, PixelsAround(cached.rcStale, nTile));
            cached.rcStale = {};
        }
        return cached.image;
    }
    while (!m_lruTiles.empty() && (m_mapCache.size() >= kCachedTiles || m_nCachedBytes > kCachedBytes))
        Evict(m_lruTiles.front());
    const int nHeight = std::max(1, TileTop(nTile + 1) - TileTop(nTile));
    QImage image(MapWidth(), nHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    DrawTile(image, nTile, TileArea(nTile));
    // What it shows of its own and its neighbours' objects, for the edits to come.
    for (int n = nTile - CMapRenderer::kOverhangTiles; n <= nTile + CMapRenderer::kOverhangTiles; ++n) {
        if (!m_mapShown.contains(n))
            m_mapShown.emplace(n, ShownObjects(n));
    }
    m_nCachedBytes += image.sizeInBytes();
    m_lruTiles.push_back(nTile);
    return m_mapCache.emplace(nTile, SCached{std::move(image), std::prev(m_lruTiles.end()), {}}).first->second.image;
}

void COverviewWidget::DrawTile(QImage& image, int nTile, const QRect& rcArea)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(Scale(), Scale());
    painter.translate(0, -std::int64_t{nTile} * CGameMap::kTileHeight);
    CMapRenderer renderer(m_pDocument->Map(), m_pDocument->Pictures());
    renderer.SetOptions({true, false});
    const CKindStates& kinds = m_pDocument->Kinds();
    renderer.SetKinds(kinds.Hidden(), kinds.Locked());
    renderer.Draw(painter, rcArea, CGameMap::kTileWidth);
    ++m_nTilesDrawn;
}

QRect COverviewWidget::PixelsAround(const QRect& rcChanged, int nTile) const
{
    // A smoothly scaled picture blends each image pixel from the map pixels around its centre:
    // the change reaches a map pixel further. Whole image pixels, and one more for the clip's
    // rounding, are drawn again, within the tile.
    const double s = Scale();
    const QPointF origin(0, std::int64_t{nTile} * CGameMap::kTileHeight);
    const QRect rcReach = rcChanged.adjusted(-1, -1, 1, 1);
    const QRectF rcImage((QPointF(rcReach.topLeft()) - origin) * s, QSizeF(rcReach.size()) * s);
    const QRect pixels = rcImage.toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRectF rcMap(QPointF(pixels.topLeft()) / s + origin, QSizeF(pixels.size()) / s);
    return rcMap.toAlignedRect() & TileArea(nTile);
}

bool COverviewWidget::NearCachedTile(int nTile) const
{
    for (int n = nTile - CMapRenderer::kOverhangTiles; n <= nTile + CMapRenderer::kOverhangTiles; ++n) {
        if (m_mapCache.contains(n))
            return true;
    }
    return false;
}

void COverviewWidget::Evict(int nTile)
{
    const auto it = m_mapCache.find(nTile);
    m_nCachedBytes -= it->second.image.sizeInBytes();
    m_lruTiles.erase(it->second.lru);
    m_mapCache.erase(it);
    // The objects of tiles no cached tile shows any more need not be kept.
    for (int n = nTile - CMapRenderer::kOverhangTiles; n <= nTile + CMapRenderer::kOverhangTiles; ++n) {
        if (!NearCachedTile(n))
            m_mapShown.erase(n);
    }
}

void COverviewWidget::DrawStrip(QPainter& painter, int nTile, int y, int h) const
{
    // A column for each of the kinds' columns (enemies, goodies and the rest), each as tall as its
    // count (ten fill a tile).
    constexpr int kColumns = CObjectKind::kColumns;
    int counts[kColumns] = {};
    const CKindSet& hidden = m_pDocument->Kinds().Hidden();
    for (const CGameObject& o : m_pDocument->Map().m_vecTiles[static_cast<size_t>(nTile)]) {
        if (!hidden.Contains(o))
            ++counts[static_cast<int>(CObjectKind::Of(o.m_cType).eColumn)];
    }
    static const QColor colours[kColumns] = {QColor(0xd0, 0x30, 0x30), QColor(0x30, 0xb0, 0x40),
                                             QColor(0x70, 0x80, 0xa0)};
    const int nColumn = kStripWidth / kColumns;
    const int x0 = MapWidth();
    for (int i = 0; i < kColumns; ++i) {
        const int nBar = std::min(h, (h * counts[i] + 9) / 10);
        painter.fillRect(x0 + i * nColumn + 1, y + h - nBar, nColumn - 2, nBar, colours[i]);
    }
}

void COverviewWidget::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    painter.fillRect(pEvent->rect(), palette().color(QPalette::Window));
    if (!m_pDocument)
        return;
    const int nScroll = verticalScrollBar()->value();
    const int nTiles = m_pDocument->Map().m_nTileCount;
    const double dTile = TileHeight();
    const int nFirst = std::max(0, static_cast<int>((pEvent->rect().top() + nScroll) / dTile));
    const int nLast = std::min(nTiles - 1, static_cast<int>((pEvent->rect().bottom() + nScroll) / dTile));
    for (int t = nFirst; t <= nLast; ++t) {
        const int y = TileTop(t) - nScroll;
        const int h = TileTop(t + 1) - TileTop(t);
        painter.drawImage(0, y, TileImage(t));
        DrawStrip(painter, t, y, h);
    }
    // The theme's highlight for the area in sight: the map's green outline means a selected object.
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(OutlineRect().adjusted(1, 1, -1, -1));
}

void COverviewWidget::MoveViewTo(const QPoint& ptWidget)
{
    if (!m_pDocument)
        return;
    // The view centred on the point, as far as its range allows.
    const double s = Scale();
    const int y = static_cast<int>((ptWidget.y() + verticalScrollBar()->value()) / s);
    const QRect& sight = m_pDocument->Sight();
    m_pDocument->RequestScroll({sight.x(), y - sight.height() / 2});
}

void COverviewWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        MoveViewTo(pEvent->position().toPoint());
}

void COverviewWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (pEvent->buttons() & Qt::LeftButton)
        MoveViewTo(pEvent->position().toPoint());
}
