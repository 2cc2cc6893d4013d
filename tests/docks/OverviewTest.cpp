// The overview dock: the whole map small, the view's area outlined, a click moves the view.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "docks/COverviewWidget.h"
#include "document/CQuarvexEditorDoc.h"
#include "support/CEditorFixture.h"
#include "view/CMapRenderer.h"
#include "view/CQuarvexEditorView.h"

#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

class Overview : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pFrame->resize(1600, 1000);
        m_pView = NewView(300);
        ASSERT_NE(m_pView, nullptr);
        m_pOverview = m_pFrame->findChild<COverviewWidget*>();
        ASSERT_NE(m_pOverview, nullptr);
        QCoreApplication::processEvents();
        ASSERT_EQ(m_pOverview->Document(), &m_pView->Document());
    }
    void Repaint() { m_pOverview->viewport()->repaint(); }

    CQuarvexEditorView* m_pView = nullptr;
    COverviewWidget* m_pOverview = nullptr;
};

} // namespace

TEST_F(Overview, TheOutlineFollowsTheViewAndAClickMovesTheView)
{
    const double s = m_pOverview->Scale();
    // The map's width fills the dock's, beside the density strip.
    EXPECT_DOUBLE_EQ(s, (m_pOverview->viewport()->width() - COverviewWidget::kStripWidth) / 800.0);
    m_pView->ScrollToPosition({0, 100 * 360});
    const QRect outline = m_pOverview->OutlineRect();
    // A long level scrolls in the dock so that the outline stays in sight.
    EXPECT_GE(outline.top(), 0);
    EXPECT_LE(outline.bottom(), m_pOverview->viewport()->height());
    EXPECT_EQ(outline.top() + m_pOverview->verticalScrollBar()->value(), qRound(100 * 360 * s));
    EXPECT_EQ(outline.height(), qRound(m_pView->viewport()->height() * s));
    Repaint();
    const QImage image = m_pOverview->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(outline.center().x(), outline.top() + 1),
              m_pOverview->palette().color(QPalette::Active, QPalette::Highlight));

    // A click: the view centred there.
    // (Read before the click: the dock then scrolls to keep the outline in sight.)
    const QPoint click(100, m_pOverview->viewport()->height() / 2);
    const int y = static_cast<int>((click.y() + m_pOverview->verticalScrollBar()->value()) / s);
    QTest::mouseClick(m_pOverview->viewport(), Qt::LeftButton, {}, click);
    EXPECT_NEAR(m_pView->ScrollPosition().y(), y - m_pView->viewport()->height() / 2, 1);
}

TEST_F(Overview, AnEditDrawsOnlyTheTilesItTouchedAndScrollingDrawsNone)
{
    m_pView->ScrollToPosition({0, 10 * 360});
    Repaint();
    const int nAfterFirst = m_pOverview->TilesDrawn();
    ASSERT_GT(nAfterFirst, 0);
    m_pView->ScrollToPosition({0, 10 * 360 + 200}); // the outline moves; the tiles are drawn already
    Repaint();
    EXPECT_EQ(m_pOverview->TilesDrawn(), nAfterFirst);

    CGameObject o;
    o.m_nTile = 11;
    o.m_cType = 'e';
    o.m_nY = 11 * 360 + 10;
    o.m_nX = 10;
    o.m_nWidth = o.m_nHeight = 30;
    m_pView->Document().PlaceObject(o);
    Repaint();
    // Tile 11 and the neighbours its objects may reach into: five at most, never the whole map.
    EXPECT_GE(m_pOverview->TilesDrawn() - nAfterFirst, 1);
    EXPECT_LE(m_pOverview->TilesDrawn() - nAfterFirst, 2 * CMapRenderer::kOverhangTiles + 1);
    // The density strip shows the enemy.
    const QImage image = m_pOverview->viewport()->grab().toImage();
    const int yBottom = qRound(12 * 360 * m_pOverview->Scale()) - m_pOverview->verticalScrollBar()->value() - 1;
    const int xEnemies = m_pOverview->viewport()->width() - COverviewWidget::kStripWidth + 3;
    ASSERT_LT(yBottom, image.height());
    EXPECT_EQ(image.pixelColor(xEnemies, yBottom - 1), QColor(0xd0, 0x30, 0x30));
    EXPECT_NE(image.pixelColor(xEnemies + COverviewWidget::kStripWidth / 3, yBottom - 1), QColor(0x30, 0xb0, 0x40));
}

// An edit draws again only the part of a cached tile it changed: what is left must be what a
// drawing from nothing shows, around moved, overhanging, new, changed and deleted objects alike.
TEST_F(Overview, AnEditedTileLooksAsIfDrawnAfresh)
{
    CQuarvexEditorDoc& doc = m_pView->Document();
    const auto place = [&](char cType, int nSubtype, int nTile, int x, int yInTile) {
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), cType, nSubtype, nTile, x, yInTile));
    };
    const auto render = [](COverviewWidget& overview) {
        QImage image(overview.viewport()->size(), QImage::Format_RGB32);
        overview.viewport()->render(&image);
        return image;
    };
    place('e', 3, 11, 100, 50);
    place('k', 1, 11, 300, 355); // its picture reaches into tile 12
    place('g', 1, 12, 500, 10);
    place('x', 1, 12, 200, 100); // no picture: its placeholder box
    ASSERT_LT(doc.Map().Object({12, 1})->m_nImageIndex, 0);
    m_pView->ScrollToPosition({0, 10 * 360});
    render(*m_pOverview); // the tiles in sight drawn before the edits

    const struct {
        const char* pWhat;
        std::function<void()> edit;
    } edits[] = {
        {"a move within a tile",
         [&] {
             doc.MoveObjects({{11, 0}}, {37, 21});
         }},
        {"a move of an object reaching into the next tile",
         [&] {
             doc.MoveObjects({{11, 1}}, {-55, -3});
         }},
        {"a move of a placeholder",
         [&] {
             doc.MoveObjects({{12, 1}}, {3, 90});
         }},
        {"a new object", [&] { place('d', 2, 10, 700, 200); }},
        {"another picture",
         [&] {
             CGameObject o = *doc.Map().Object({12, 0});
             o.m_cType = 'k';
             CObjectPictures(m_pView->ImageStore()).Give(o);
             doc.SetObject({12, 0}, o);
         }},
        {"an object deleted under another",
         [&] {
             doc.DeleteObjects({{11, 0}});
         }},
        {"undone", [&] { doc.UndoStack().undo(); }},
        {"redone", [&] { doc.UndoStack().redo(); }},
    };
    for (const auto& e : edits) {
        e.edit();
        const QImage edited = render(*m_pOverview);
        COverviewWidget fresh;
        fresh.resize(m_pOverview->size());
        fresh.show();
        fresh.SetDocument(&m_pView->Document());
        QCoreApplication::processEvents(); // its scroll bar laid out
        fresh.verticalScrollBar()->setValue(m_pOverview->verticalScrollBar()->value());
        ASSERT_EQ(fresh.viewport()->size(), m_pOverview->viewport()->size());
        EXPECT_TRUE(edited == render(fresh)) << e.pWhat;
    }
}

TEST_F(Overview, ItShowsTheActiveMapWindowAndItsToggleTellsTheTruth)
{
    CQuarvexEditorView* pOther = NewView(5);
    EXPECT_EQ(m_pOverview->Document(), &pOther->Document());
    auto* pDock = m_pFrame->findChild<QDockWidget*>("OverviewDock");
    ASSERT_NE(pDock, nullptr);
    EXPECT_TRUE(pDock->toggleViewAction()->isChecked());
    pDock->close();
    EXPECT_FALSE(pDock->toggleViewAction()->isChecked());
    pDock->toggleViewAction()->trigger();
    EXPECT_TRUE(pDock->isVisible());
    m_pFrame->MdiArea()->closeAllSubWindows();
    EXPECT_EQ(m_pOverview->Document(), nullptr);
}

// Before, a reload that kept the tile count and background left the old map on screen in the
// overview (its tiles were forgotten but nothing asked for a repaint) until the view scrolled.
TEST_F(Overview, AReloadedMapIsOnScreenAtOnceEvenWithTheSameSizeAndBackground)
{
    const auto mapText = [](int x) {
        QByteArray text =
            "Mission\r\nEND_MISSION_INFO\r\nstarfield.bmp\r\nm.wav\r\n3\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n";
        for (int t = 1; t <= 3; ++t)
            text += "\r\n" + QByteArray::number(t) + "\r\n" +
                    (t == 1 ? "e.3." + QByteArray::number(x) + ".20.1\r\n" : "") + "#\r\n\r\n";
        return text;
    };
    const QString file = QString::fromStdString(m_set.Path("moving.txt"));
    const auto write = [&file](const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write(mapText(100));
    CChildFrame* pChild = m_pFrame->OpenMapFile(file);
    ASSERT_NE(pChild, nullptr);
    ASSERT_EQ(m_pOverview->Document(), pChild->Document());
    // What the screen shows of the overview: the window's flushed pixels, not a fresh drawing.
    const auto onScreen = [this] {
        QCoreApplication::processEvents();
        const QPoint at = m_pOverview->viewport()->mapTo(m_pFrame.get(), QPoint(0, 0));
        const QSize size = m_pOverview->viewport()->size();
        return m_pFrame->screen()
            ->grabWindow(m_pFrame->winId(), at.x(), at.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnAfresh = [this] {
        return m_pOverview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTest::qWait(50);
    const QImage before = onScreen();
    ASSERT_EQ(before, drawnAfresh());

    write(mapText(600)); // one object moved, all else alike
    EXPECT_TRUE(QTest::qWaitFor([&] { return pChild->View()->GameMap()->m_vecTiles[0][0].m_nX == 600; }, 5000));
    QTest::qWait(50);
    const QImage after = onScreen();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, drawnAfresh());
}

// Before, the Kinds dock shared the left column and the overview showed three tiles of a level:
// a click at its top and then at its bottom moved the view by two.
TEST_F(Overview, AtTheDefaultLayoutItHasTheLeftColumnAndShowsALongLevel)
{
    const QDockWidget* pOverviewDock = m_pFrame->findChild<QDockWidget*>("OverviewDock");
    const QDockWidget* pKinds = m_pFrame->findChild<QDockWidget*>("KindsDock");
    // The Kinds controls in a tab beside the Issues, where F6 finds them.
    EXPECT_TRUE(m_pFrame->tabifiedDockWidgets(m_pFrame->findChild<QDockWidget*>("IssuesDock"))
                    .contains(const_cast<QDockWidget*>(pKinds)));
    const struct {
        QSize size;
        double dTiles; // what the overview showed before the Kinds dock came
    } cases[] = {{{1600, 1200}, 8}, {{1280, 800}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.height());
        m_pFrame->resize(c.size);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_pFrame->dockWidgetArea(const_cast<QDockWidget*>(pOverviewDock)), Qt::LeftDockWidgetArea);
        EXPECT_GE(pOverviewDock->height(), m_pFrame->MdiArea()->height() * 9 / 10);
        const double dTiles = m_pOverview->viewport()->height() / (CGameMap::kTileHeight * m_pOverview->Scale());
        EXPECT_GE(dTiles, c.dTiles);
        // A click at the top and one at the bottom: the view moves across what the overview shows.
        m_pView->ScrollToPosition({0, 100 * CGameMap::kTileHeight});
        QTest::mouseClick(m_pOverview->viewport(), Qt::LeftButton, {}, {m_pOverview->viewport()->width() / 2, 1});
        const int nTop = m_pView->ScrollPosition().y();
        QTest::mouseClick(m_pOverview->viewport(), Qt::LeftButton, {},
                          {m_pOverview->viewport()->width() / 2, m_pOverview->viewport()->height() - 2});
        EXPECT_GE(m_pView->ScrollPosition().y() - nTop, (c.dTiles - 1) * CGameMap::kTileHeight);
    }
}
