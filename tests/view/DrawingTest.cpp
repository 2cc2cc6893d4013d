#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "dialogs/CTilePaletteDialog.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CMapRenderer.h"
#include "view/CQuarvexEditorView.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBackground = qRgb(0x10, 0x10, 0x40); // the scratch set's nebula.bmp

// A 10-tile map with a fixed window size and a picture of known colour.
class Drawing : public CEditorFixture {
protected:
    static constexpr int kTiles = 10;

    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(kTiles);
        ASSERT_NE(m_pView, nullptr);
        // Room enough that the objects a case places never move, so the references it keeps stay valid.
        for (CTileList& list : m_pView->GameMap()->m_vecTiles)
            list.reserve(16);
    }

    CGameObject& Place(int nTile, int x, int y, const std::string& path)
    {
        CGameObject o;
        o.m_nTile = nTile;
        o.m_cType = 'k';
        o.m_nX = x;
        o.m_nY = y;
        CObjectPictures(m_pView->Palette()->m_imageStore).Give(o, path);
        return m_pView->GameMap()->m_vecTiles[static_cast<size_t>(nTile)].emplace_back(o);
    }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Drawing, BackgroundBoundaryAndLabelOfATile)
{
    m_pView->ScrollToPosition({0, 1000});
    const QImage image = Grab(m_pView);

    ASSERT_GT(image.width(), 800); // wider than the map
    const int y = 1080 - 1000;     // the top of tile 3
    EXPECT_EQ(image.pixel(400, y), kRed);
    EXPECT_EQ(image.pixel(799, y), kRed);
    EXPECT_EQ(image.pixel(400, y + 1), kBackground);
    EXPECT_EQ(image.pixel(400, y - 1), kBackground);
    EXPECT_EQ(image.pixel(850, y), kBlack); // the black fill reaches the window's right edge
    // The label's white box starts at (10, tile top) and covers the line there.
    EXPECT_EQ(image.pixel(10, y), kWhite);
    EXPECT_EQ(image.pixel(9, y), kRed);
    bool bRedText = false;
    for (int x = 10; x < 60; ++x)
        bRedText |= image.pixel(x, y + 6) == kRed;
    EXPECT_TRUE(bRedText);
}

TEST_F(Drawing, SwitchesRemoveLinesAndLabelsIndependently)
{
    m_pView->OnShowTileNumbers();
    QImage image = Grab(m_pView);
    EXPECT_EQ(image.pixel(10, 360), kRed); // line stays, label gone
    m_pView->OnShowTileNumbers();
    m_pView->OnShowTileBoundaries();
    image = Grab(m_pView);
    EXPECT_EQ(image.pixel(400, 360), kBackground);
    EXPECT_EQ(image.pixel(10, 360), kWhite); // label stays
}

TEST_F(Drawing, ObjectsStackAndSelectedOnesAreOutlined)
{
    // key_a is 40 x 20 in the scratch set.
    CGameObject& lower = Place(0, 100, 100, "images/game/key_a.bmp");
    Place(0, 120, 105, "images/game/key_b.bmp");
    m_pView->SelectObjects({&lower});
    const QImage image = Grab(m_pView);
    EXPECT_EQ(image.pixel(110, 110), qRgb(0x33, 0x66, 0x99)); // the picture itself
    EXPECT_EQ(image.pixel(110, 100), kGreen);                 // top edge of the outline
    EXPECT_EQ(image.pixel(100, 110), kGreen);                 // left edge
    EXPECT_EQ(image.pixel(110, 120), kGreen);                 // bottom edge, just below the picture
    EXPECT_EQ(image.pixel(140, 102), kGreen);                 // right edge, above the later object
    EXPECT_NE(image.pixel(140, 110), kGreen);                 // right edge where the later object covers it
}

TEST_F(Drawing, BandIsDrawnWhateverTheDragDirection)
{
    // Pressed on empty space and dragged up and left, still held.
    QTest::mousePress(m_pView->viewport(), Qt::LeftButton, {}, QPoint(500, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), m_pView->viewport()->mapToGlobal(QPointF(100, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pView->viewport(), &move);
    ASSERT_TRUE(m_pView->ShowsBand());
    const QImage image = Grab(m_pView);
    for (QPoint p : {QPoint(100, 100), QPoint(500, 300), QPoint(300, 100), QPoint(100, 200), QPoint(500, 200)})
        EXPECT_EQ(image.pixel(p), kGreen) << p.x() << "," << p.y();
    EXPECT_NE(image.pixel(300, 200), kGreen);
}

TEST_F(Drawing, AreaBelowTheMapIsWhiteAndUnknownPicturesArePlaceholders)
{
    auto pMap = std::make_unique<CGameMap>();
    pMap->SetTileCount(2); // shorter than the window
    pMap->m_bmpBackground = m_pView->GameMap()->m_bmpBackground;
    m_pView->SetMap(std::move(pMap));
    const CGameObject& ghost = Place(1, 50, 360 + 100, "images/game/none.bmp");
    EXPECT_EQ(ghost.m_nWidth, CGameObject::kPlaceholderSize);
    EXPECT_EQ(ghost.m_nHeight, CGameObject::kPlaceholderSize);
    const QImage image = Grab(m_pView);
    ASSERT_GT(image.height(), 720);
    EXPECT_EQ(image.pixel(400, 720), kWhite);
    EXPECT_EQ(image.pixel(900, 720), kWhite);
    EXPECT_EQ(image.pixel(400, 719), kBackground);
    EXPECT_EQ(image.pixel(50, 460), CMapRenderer::kPlaceholder.rgb());
    EXPECT_EQ(image.pixel(50 + 16, 460 + 16), CMapRenderer::kPlaceholder.rgb()); // the cross
}

TEST_F(Drawing, PaletteLabelsFollowTheFirstSelectedObject)
{
    CTilePaletteDialog* pPalette = m_pView->Palette();
    Grab(m_pView);
    EXPECT_TRUE(pPalette->m_staticTileNumber->text().isEmpty());
    CGameObject& o = Place(4, 120, 1500, "images/game/key_a.bmp");
    m_pView->SelectObjects({&o});
    Grab(m_pView);
    EXPECT_EQ(pPalette->m_staticTileNumber->text(), "Tile Number: 4");
    EXPECT_EQ(pPalette->m_staticTileX->text(), "Tile X: 120");
    EXPECT_EQ(pPalette->m_staticTileY->text(), "Tile Y: 60");
}

TEST_F(Drawing, NarrowWindowScrolledRightStillDrawsToTheMapsEdge)
{
    qobject_cast<QMdiSubWindow*>(m_pView->parentWidget())->resize(600, 500);
    m_pView->ScrollToPosition({1000, 0}); // as far right as it goes
    const int nScrolled = m_pView->horizontalScrollBar()->value();
    ASSERT_GT(nScrolled, 150);
    const QImage image = Grab(m_pView);
    EXPECT_EQ(800 - nScrolled, image.width());
    EXPECT_EQ(image.pixel(image.width() - 1, 100), kBackground);
    EXPECT_EQ(image.pixel(image.width() - 1, 360), kRed);
}

TEST_F(Drawing, PrintsTheWholeMapOverAsManyPagesAsItTakes)
{
    Place(0, 100, 100, "images/game/key_a.bmp");
    const QString file = QString::fromStdString(m_set.Path("map.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    m_pView->PrintMap(printer);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray text = pdf.readAll();
    EXPECT_TRUE(text.startsWith("%PDF"));
    const qsizetype nPages = text.count("/Type /Page\n") + text.count("/Type /Page\r") + text.count("/Type /Page ");
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    EXPECT_EQ(nPages, CMapRenderer::PrintLayout(kTiles, page).nPages);
    EXPECT_GT(nPages, 1);
}

// Each page drawn as the printer gets it: together they hold every tile once, in order, from tile
// 0's top edge to the last tile's bottom edge, whatever the scale.
TEST_F(Drawing, PrintedPagesHoldEveryTileFromTheMapsTopToItsBottom)
{
    const CGameObject top = Place(0, 100, 1, "images/game/key_a.bmp");
    const CGameObject bottom = Place(kTiles - 1, 300, 0, "images/game/key_a.bmp");
    m_pView->GameMap()->m_vecTiles.back().back().m_nY = kTiles * CGameMap::kTileHeight - bottom.m_nHeight;
    const QRgb key = qRgb(0x33, 0x66, 0x99);
    for (const QSize page : {QSize(800, 1080), QSize(1600, 2200), QSize(400, 2000)}) {
        const CMapRenderer::SPrintLayout layout = CMapRenderer::PrintLayout(kTiles, page);
        const double s = layout.dScale;
        const auto at = [s](double x, double y) { return QPoint(static_cast<int>(x * s), static_cast<int>(y * s)); };
        int nTile = 0;
        for (int nPage = 0; nPage < layout.nPages; ++nPage) {
            QImage image(page, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            m_pView->PrintPage(painter, layout, nPage);
            painter.end();
            int y = 0; // the top of the page's next tile, in map pixels from the page's top
            for (int i = 0; i < layout.nTilesPerPage && nTile < kTiles; ++i, ++nTile, y += CGameMap::kTileHeight) {
                EXPECT_EQ(image.pixel(at(400, y)), kRed) << nTile;            // the tile's top boundary
                EXPECT_EQ(image.pixel(at(400, y + 2)), kBackground) << nTile; // below the line, whatever its width
            }
            if (at(400, y).y() < page.height()) {
                EXPECT_EQ(image.pixel(at(400, y)), kWhite) << nPage; // paper below the last tile on it
            }
            if (nPage == 0) {
                EXPECT_EQ(image.pixel(at(110, 2)), key); // within a pixel of the map's top (the line covers it)
                EXPECT_EQ(image.pixel(at(110, top.m_nHeight - 1)), key);
            }
            if (nPage == layout.nPages - 1) {
                EXPECT_EQ(image.pixel(at(310, y - 2)), key); // down to the map's bottom edge
                EXPECT_EQ(image.pixel(at(310, y - bottom.m_nHeight + 1)), key);
            }
        }
        EXPECT_EQ(nTile, kTiles) << page.width() << "x" << page.height();
    }
}

TEST(Renderer, PrintLayoutFillsThePageWidthWithWholeTiles)
{
    struct SRow {
        int nTiles;
        QSize page;
        double dScale;
        int nPerPage;
        int nPages;
    };
    const SRow rows[] = {
        {10, {800, 1080}, 1.0, 3, 4},       // one map pixel a page pixel, three tiles a page
        {10, {1600, 1000}, 2.0, 1, 10},     // twice as wide: a tile (720 high) a page
        {7, {8000, 12000}, 10.0, 3, 3},     // a 1200 dpi page: the map's width fills it
        {1, {400, 100}, 100.0 / 360, 1, 1}, // a tile taller than the page is scaled to fit it
        {0, {800, 1080}, 1.0, 3, 1},        // no tiles: one empty page
    };
    for (const SRow& r : rows) {
        const CMapRenderer::SPrintLayout layout = CMapRenderer::PrintLayout(r.nTiles, r.page);
        EXPECT_DOUBLE_EQ(layout.dScale, r.dScale) << r.nTiles;
        EXPECT_EQ(layout.nTilesPerPage, r.nPerPage) << r.nTiles;
        EXPECT_EQ(layout.nPages, r.nPages) << r.nTiles;
    }
}

TEST(Renderer, MapWithoutTilesDrawsNothing)
{
    CGameMap map;
    CImageStore store;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CMapRenderer(map, store).Draw(painter, image.rect(), 400);
    painter.end();
    for (QPoint p : {QPoint(0, 0), QPoint(10, 5), QPoint(399, 299)})
        EXPECT_EQ(image.pixel(p), kWhite);
}

// Labels are drawn once and blitted afterwards; the result must be the text drawn in place, pixel
// for pixel, wherever the window is scrolled (labels cut by the window's edges included).
TEST(DrawingLabels, CachedLabelsMatchTextDrawnInPlace)
{
    CGameMap map;
    map.SetTileCount(30);
    map.m_bmpBackground = QImage(800, 360, QImage::Format_RGB32);
    map.m_bmpBackground.fill(QColor(0x20, 0x40, 0x60));
    const CImageStore store;
    for (int nTop : {0, 355, 1000, 3605, 10795}) {
        QImage pictures[2];
        for (bool bCache : {false, true}) {
            QImage& image = pictures[bCache];
            image = QImage(1000, 700, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(0, -nTop);
            CMapRenderer renderer(map, store);
            renderer.SetOptions({true, true, bCache});
            renderer.Draw(painter, QRect(0, nTop, 1000, 700), 1000);
        }
        int nDiffer = 0;
        for (int y = 0; y < 700; ++y) {
            for (int x = 0; x < 1000; ++x)
                nDiffer += pictures[0].pixel(x, y) != pictures[1].pixel(x, y);
        }
        EXPECT_EQ(nDiffer, 0) << "pixels differ, scrolled to " << nTop;
    }
}
