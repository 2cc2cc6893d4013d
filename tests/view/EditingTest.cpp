/*
 * Drives a real editor view with mouse and key events and checks the objects, the selection and
 * the modified mark afterwards. Each case gets a fresh 10-tile map, puts objects straight into its
 * tile lists with Add, which leaves the map unmodified, and then sends events at map positions
 * that Mouse turns into viewport ones. The y of a map position runs on through the tiles, each 360
 * high, so tile 2 spans 720 to 1080. Events are handled before the helpers return, so a case can
 * look at its objects right after each one.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CTilePaletteDialog.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// A 10-tile map in a 1000 x 900 window; objects are made with the sizes a case needs.
class Editing : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(10);
        ASSERT_NE(m_pView, nullptr);
        // Room enough that the objects a case adds never move, so the pointers it keeps stay valid.
        for (CTileList& list : m_pView->GameMap()->m_vecTiles)
            list.reserve(256);
    }

    // x and y are map positions and are taken as they are, so a case can put an object over the
    // edge of its tile. The pointer points into the tile's list and holds until that list outgrows
    // its reserved room or an object before it is removed.
    CGameObject* Add(int nTile, int x, int y, int w = 40, int h = 40)
    {
        CGameObject o;
        o.m_nTile = nTile;
        o.m_cType = 'b';
        o.m_nSubtype = 30;
        o.m_nX = x;
        o.m_nY = y;
        o.m_nWidth = w;
        o.m_nHeight = h;
        o.m_nFlag = 1;
        return &m_pView->GameMap()->m_vecTiles[static_cast<size_t>(nTile)].emplace_back(o);
    }

    void Mouse(QEvent::Type type, QPoint ptMap, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(ptMap - m_pView->ScrollPosition());
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    void Click(QPoint p)
    {
        Mouse(QEvent::MouseButtonPress, p);
        Mouse(QEvent::MouseButtonRelease, p);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    void Key(int nKey)
    {
        QKeyEvent event(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(m_pView, &event);
    }
    void RightDoubleClick(QPoint p) { Mouse(QEvent::MouseButtonDblClick, p, Qt::RightButton); }
    std::vector<CGameObject*> Selection() const { return m_pView->SelectedObjects(); }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Editing, ClickAddsToTheSelectionAndDragMovesEverySelectedObject)
{
    CGameObject* a = Add(0, 100, 100);
    CGameObject* b = Add(1, 300, 400);
    Click({110, 110});
    EXPECT_EQ(Selection(), std::vector<CGameObject*>{a});
    EXPECT_FALSE(m_pView->IsModified()); // selecting is no change
    // Pressing on b adds it to a, and the one move of (10, 5) then carries both: a from (100, 100)
    // to (110, 105), b from (300, 400) to (310, 405).
    Drag({310, 410}, {320, 415});
    EXPECT_EQ(Selection(), (std::vector<CGameObject*>{a, b}));
    EXPECT_EQ(QPoint(a->m_nX, a->m_nY), QPoint(110, 105));
    EXPECT_EQ(QPoint(b->m_nX, b->m_nY), QPoint(310, 405));
    EXPECT_TRUE(m_pView->IsModified());
}

TEST_F(Editing, ClickOnEmptySpaceEmptiesAndAnyMoveMakesABand)
{
    CGameObject* a = Add(0, 100, 100);
    Click({110, 110});
    Click({600, 300});
    EXPECT_TRUE(Selection().empty());
    Click({110, 110});
    Mouse(QEvent::MouseButtonPress, {600, 300});
    // One pixel is enough: there is no distance the pointer must first cover. a lies outside this
    // band, so the release leaves nothing selected.
    Mouse(QEvent::MouseMove, {601, 300});
    EXPECT_TRUE(m_pView->ShowsBand());
    Mouse(QEvent::MouseButtonRelease, {601, 300});
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(m_pView->ShowsBand());
    EXPECT_EQ(a->m_nX, 100);
}

TEST_F(Editing, BandSelectsTheSameObjectsInEitherDirection)
{
    CGameObject* a = Add(0, 100, 300);
    CGameObject* b = Add(1, 200, 380);
    Add(1, 600, 380); // right of the band
    CGameObject* c = Add(2, 150, 730, 20, 20);
    Add(3, 150, 1000); // below the band
    // Touching is enough: a reaches from 300 down to 340 and the band starts at 320, c runs to 750
    // and the band ends at 745. The selection comes in tile order whichever corner the band
    // started from.
    Drag({90, 320}, {250, 745});
    EXPECT_EQ(Selection(), (std::vector<CGameObject*>{a, b, c}));
    Drag({250, 745}, {90, 320});
    EXPECT_EQ(Selection(), (std::vector<CGameObject*>{a, b, c}));
    Drag({90, 320}, {90, 745}); // zero width
    EXPECT_TRUE(Selection().empty());
}

TEST_F(Editing, DraggingStopsAtTheObjectsOwnTile)
{
    CGameObject* o = Add(2, 100, 760, 40, 40);
    Mouse(QEvent::MouseButtonPress, {110, 770});
    Mouse(QEvent::MouseMove, {110, 1170});
    EXPECT_EQ(o->m_nY, 1040); // 2 x 360 + 360 - 40
    // The move back counts from the last pointer place, not from the press: 1170 to 1160 takes 10
    // off the 1040 where the object was stopped. Counted from the press it would be at 1150 and
    // still held at 1040.
    Mouse(QEvent::MouseMove, {110, 1160});
    EXPECT_EQ(o->m_nY, 1030);
    Mouse(QEvent::MouseMove, {-500, 1160});
    EXPECT_EQ(o->m_nX, 0);
    Mouse(QEvent::MouseMove, {2000, 1160});
    EXPECT_EQ(o->m_nX, 760);
    Mouse(QEvent::MouseButtonRelease, {2000, 1160});
    EXPECT_EQ(o->m_nTile, 2);
}

TEST_F(Editing, PressingOnAnObjectPullsTheSelectionBackIntoItsTiles)
{
    CGameObject* overhanging = Add(2, 380, 1065, 40, 20); // placed near the bottom of tile 2
    Add(0, 100, 100);
    m_pView->SelectObjects({overhanging});
    // The press is on another object, yet the whole selection is clamped: 1065 + 20 is 5 past the
    // end of tile 2 at 1080, so the object goes up to 1060. That alone counts as a change.
    Click({110, 110});
    EXPECT_EQ(overhanging->m_nY, 1060);
    EXPECT_TRUE(m_pView->IsModified());
}

TEST_F(Editing, OversizedObjectsEndOnTheirTopAndRightEdges)
{
    CGameObject* tall = Add(1, 10, 400, 30, 400);
    CGameObject* wide = Add(1, 10, 500, 900, 10);
    m_pView->SelectObjects({tall, wide});
    m_pView->ClampSelection();
    // Neither object fits its tile. Resting on the bottom edge, tall would start at 720 - 400 =
    // 320, above the tile, so the top edge wins; wide keeps its right edge at 800, which puts its
    // left at 800 - 900 = -100.
    EXPECT_EQ(tall->m_nY, 360);
    EXPECT_EQ(wide->m_nX, -100);
}

TEST_F(Editing, ArrowKeysStepOnePixelAndStopAtTheEdge)
{
    CGameObject* o = Add(0, 0, 100);
    Click({5, 110});
    Key(Qt::Key_Left);
    EXPECT_EQ(o->m_nX, 0);
    EXPECT_FALSE(m_pView->IsModified());
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(QPoint(o->m_nX, o->m_nY), QPoint(1, 101));
    EXPECT_TRUE(m_pView->IsModified());
}

TEST_F(Editing, DeleteRemovesExactlyTheSelectedObjectsInAnyOrder)
{
    std::vector<CGameObject*> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(Add(1, 50 + 100 * i, 400));
    // Given out of order: indices 3, 0 and 4 of the tile. Removing one moves those after it down,
    // so a delete that went through them as given would miss; the objects 1 and 2, at 150 and 250,
    // must be left.
    m_pView->SelectObjects({objects[3], objects[0], objects[4]});
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Selection().empty());
    const CTileList& list = m_pView->GameMap()->m_vecTiles[1];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_nX, 150);
    EXPECT_EQ(list.back().m_nX, 250);
    EXPECT_TRUE(m_pView->IsModified());
}

TEST_F(Editing, DoubleRightClickPlacesThePalettesItemCentredOnThePointer)
{
    CTilePaletteDialog* pPalette = m_pView->Palette();
    const int k = pPalette->m_cbObjects->findText("key_a"); // 40 x 20
    // Qt emits activated for a user's choice and not for one made in code, so the test emits it
    // itself.
    emit pPalette->m_cbObjects->activated(k);
    m_pView->ScrollToPosition({0, 900});
    RightDoubleClick({400, 1075});
    const CTileList& list = m_pView->GameMap()->m_vecTiles[2];
    ASSERT_EQ(list.size(), 1u);
    const CGameObject& o = list.front();
    EXPECT_EQ(o.m_cType, 'k');
    EXPECT_EQ(o.m_nSubtype, 1);
    EXPECT_EQ(o.m_nFlag, 1);
    EXPECT_EQ(QPoint(o.m_nX, o.m_nY), QPoint(380, 1065)); // overhangs tile 3 until first moved
    EXPECT_EQ(o.m_nImageIndex, k);
    EXPECT_EQ(o.m_strImagePath, "images/game/key_a.bmp");
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(m_pView->IsModified());
    EXPECT_EQ(m_pFrame->windowTitle(), "QuarvexEditor - New Map*");
}

TEST_F(Editing, NothingIsPlacedWithoutAPaletteItem)
{
    m_pView->Palette()->m_nCurrentObject = -1; // an empty palette has no current item
    RightDoubleClick({400, 100});
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 0);
    m_pFrame->Action(CommandIds::kShowPalette)->trigger(); // hidden, the palette still serves its item
    m_pView->Palette()->m_nCurrentObject = 0;
    RightDoubleClick({400, 100});
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 1);
}

TEST_F(Editing, NothingIsPlacedOrFoundBelowTheLastTile)
{
    auto pMap = std::make_unique<CGameMap>();
    pMap->SetTileCount(2);
    m_pView->SetMap(std::move(pMap));
    RightDoubleClick({400, 800});
    Click({400, 800});
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 0);
    EXPECT_FALSE(m_pView->IsModified());
}

TEST_F(Editing, SelectionFollowsItsObjectsWhileTheTileGrows)
{
    Add(0, 100, 100);
    Add(0, 200, 100);
    Click({210, 110});
    // 300 placed and 2 added outgrow the 256 reserved, so pointers into the list no longer hold,
    // and the case uses indices. Placing leaves the selection alone, so the arrow key moves just
    // the second object.
    for (int i = 0; i < 300; ++i) // past the room reserved: the tile's objects move in memory
        RightDoubleClick({500, 200});
    Key(Qt::Key_Right);
    const CTileList& list = m_pView->GameMap()->m_vecTiles[0];
    EXPECT_EQ(list[1].m_nX, 201);
    EXPECT_EQ(list[0].m_nX, 100);
    Key(Qt::Key_Delete);
    ASSERT_EQ(list.size(), 301u);
    EXPECT_EQ(list[1].m_nX, list.back().m_nX); // the first placed object: the selected one is gone
}

// Objects are drawn up to two tiles beyond their own; they can be clicked and banded where drawn.
TEST_F(Editing, ObjectsOverhangingIntoAnotherTileAreFoundWhereTheyAreDrawn)
{
    CGameObject* pasted = Add(1, 100, 740, 40, 40); // tile 1's object lying wholly in tile 2
    CGameObject* own = Add(2, 300, 740, 40, 40);
    // Tile 1 ends at 720, but its object is drawn at 740; the point is in tile 2, which has
    // nothing of its own there.
    Click({110, 750});
    EXPECT_EQ(Selection(), std::vector<CGameObject*>{pasted});
    Click({500, 500}); // empty space: nothing selected
    Mouse(QEvent::MouseButtonPress, {90, 730});
    Mouse(QEvent::MouseMove, {400, 800});
    Mouse(QEvent::MouseButtonRelease, {400, 800});
    EXPECT_EQ(Selection().size(), 2u);
    // Where a tile's own object is under the pointer, it wins as before.
    Add(2, 100, 740, 40, 40);
    Click({500, 500});
    Click({110, 750});
    EXPECT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front()->m_nTile, 2);
    (void)own;
}

TEST_F(Editing, PageKeysAndCtrlHomeEndScrollTheMap)
{
    QScrollBar* pBar = m_pView->verticalScrollBar();
    // A page is one line step short of the viewport, so a strip of the old page stays in view.
    const int nPage = m_pView->viewport()->height() - CQuarvexEditorView::kLineStepY;
    Key(Qt::Key_PageDown);
    EXPECT_EQ(pBar->value(), nPage);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(pBar->value(), 0);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(m_pView, &end);
    EXPECT_EQ(pBar->value(), pBar->maximum());
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(m_pView, &home);
    EXPECT_EQ(pBar->value(), 0);
}
