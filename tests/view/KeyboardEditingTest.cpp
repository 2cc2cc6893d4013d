/*
 * Drives the map view by key presses on a map of three enemies and two locked doors, and checks
 * what follows through the selection, the scroll position, the accessible description, the undo
 * stack and the objects themselves. The fixture places the objects, locks the doors and empties
 * the history, so a test starts with nothing selected, nothing to undo and references to the three
 * enemies. Object positions are stored in pixels of the whole map, 800 wide with 360 to a tile, so
 * a position inside a tile is y minus 360 times the tile number.
 */
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

// A 30-tile map, taller than the window, with enemies at its top, middle and bottom and locked
// doors between them.
class KeyboardEditing : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(30);
        ASSERT_NE(m_pView, nullptr);
        m_top = Place('e', 3, 0, 100, 40);
        Place('d', 1, 0, 400, 100);
        m_middle = Place('e', 3, 12, 500, 200);
        // This door enters tile 29 before the enemy does, so m_bottom has index 1 there, and
        // stepping has to pass over a locked object inside a tile as well as between tiles.
        Place('d', 1, 29, 300, 20);
        m_bottom = Place('e', 3, 29, 600, 250);
        // The lock is set by kind, so one call covers both doors.
        m_pView->Document().Kinds().SetLocked('d', true);
        // The tests count steps from zero and expect an empty history at the end, so whatever the
        // setup recorded is dropped.
        m_pView->Document().UndoStack().clear();
        m_pView->setFocus();
    }
    // The reference is the last index of the tile's list after placing, which is right only while
    // PlaceObject appends. The first object put in tile 12 comes back as {12, 0}.
    CObjectRef Place(char cType, int nSubtype, int nTile, int x, int yInTile)
    {
        CQuarvexEditorDoc& doc = m_pView->Document();
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), cType, nSubtype, nTile, x, yInTile));
        return {nTile, static_cast<int>(doc.Map().m_vecTiles[static_cast<size_t>(nTile)].size()) - 1};
    }
    std::vector<CObjectRef> Selected() const { return m_pView->Document().Selection().Refs(); }
    QString PositionLabel() const { return m_pFrame->findChild<QLabel*>("PositionLabel")->text(); }
    // Only the object's top left corner has to be in the window; its picture may run past the
    // edge. A reference that finds no object counts as out of sight.
    bool InSight(CObjectRef ref) const
    {
        const CGameObject* p = m_pView->GameMap()->Object(ref);
        const QRect sight(m_pView->ScrollPosition(), m_pView->viewport()->size());
        return p && sight.contains(p->m_nX, p->m_nY);
    }
    QString Label(CObjectRef ref) const
    {
        return m_pView->ImageStore().GetLabel(m_pView->GameMap()->Object(ref)->m_nImageIndex);
    }

    CQuarvexEditorView* m_pView = nullptr;
    CObjectRef m_top, m_middle, m_bottom;
};

} // namespace

TEST_F(KeyboardEditing, NAndShiftNPickTheNextAndPreviousObjectRoundTheEndsSkippingLockedOnesAndShowIt)
{
    // Starting with no selection, the first N takes the top enemy. The fourth wraps from tile 29
    // to tile 0, and the first Shift+N wraps straight back, so both ends are crossed.
    const struct {
        Qt::KeyboardModifiers modifiers;
        CObjectRef expected;
    } steps[] = {
        {Qt::NoModifier, m_top},    {Qt::NoModifier, m_middle},    {Qt::NoModifier, m_bottom},
        {Qt::NoModifier, m_top},    {Qt::ShiftModifier, m_bottom}, {Qt::ShiftModifier, m_middle},
        {Qt::ShiftModifier, m_top},
    };
    int nStep = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(nStep++);
        QTest::keyClick(m_pView, Qt::Key_N, step.modifiers);
        EXPECT_EQ(Selected(), std::vector<CObjectRef>{step.expected});
        EXPECT_TRUE(InSight(step.expected)) << m_pView->ScrollPosition().y();
    }
    // With none selected, Shift+N starts from the end.
    m_pView->Document().Selection().Clear();
    QTest::keyClick(m_pView, Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<CObjectRef>{m_bottom});
}

TEST_F(KeyboardEditing, TheStatusBarAndTheViewSayWhatIsSelectedAndFollowItsMoves)
{
    EXPECT_EQ(m_pView->accessibleDescription(), "No objects selected.");
    // The first reference given is the one described: the text names the middle enemy although the
    // top one comes earlier on the map.
    m_pView->Document().Selection().Set({m_middle, m_top});
    const QString text = QString("%1, tile 12, x 500, y 200; 1 of 2 selected").arg(Label(m_middle));
    EXPECT_FALSE(Label(m_middle).isEmpty());
    EXPECT_EQ(m_pView->accessibleDescription(), text);
    EXPECT_TRUE(PositionLabel().contains(text)) << PositionLabel().toStdString();
    // Shift+Right moves by one pixel, 500 to 501, and the description has to follow without a
    // change of selection.
    QTest::keyClick(m_pView, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m_pView->accessibleDescription(),
              QString("%1, tile 12, x 501, y 200; 1 of 2 selected").arg(Label(m_middle)));
    // The step starts from the described object. From the middle enemy it reaches the bottom one;
    // from the top enemy it would have stopped at the middle. With one object left selected, the
    // count drops out of the text.
    QTest::keyClick(m_pView, Qt::Key_N);
    EXPECT_EQ(m_pView->accessibleDescription(), QString("%1, tile 29, x 600, y 250").arg(Label(m_bottom)));
}

// Insert places the current item as a double right click there would, one step to undo.
TEST_F(KeyboardEditing, InsertPlacesTheCurrentItemAtThePointerOrInTheMiddleOfTheWindow)
{
    CTilePaletteDialog* pPalette = m_pView->Palette();
    ASSERT_TRUE(pPalette && pPalette->HasCurrentItem());
    const QSize size = pPalette->m_imageStore.GetImageBitmap(pPalette->m_nCurrentObject).size();
    ASSERT_FALSE(size.isEmpty());
    // Insert leaves just the new object selected, which is how the test finds it. Any other number
    // selected gives null and fails the assertion after it.
    const auto placed = [this] {
        return m_pView->SelectedObjects().size() == 1 ? m_pView->SelectedObjects()[0] : nullptr;
    };

    // Not over the map: the middle of what is in sight.
    m_pView->setAttribute(Qt::WA_UnderMouse, false);
    m_pView->ScrollToPosition({0, 3600});
    QTest::keyClick(m_pView, Qt::Key_Insert);
    const CGameObject* pMiddle = placed();
    ASSERT_NE(pMiddle, nullptr);
    // 400 is half the map's width. With a viewport 600 high, the middle would be y 3900, which
    // lies in tile 10.
    const QPoint middle(400, 3600 + m_pView->viewport()->height() / 2);
    // Halving odd sizes rounds, so the centre may be off by up to two pixels, both axes together.
    EXPECT_LE(
        (QPoint(pMiddle->m_nX, pMiddle->m_nY) + QPoint(size.width(), size.height()) / 2 - middle).manhattanLength(), 2);
    EXPECT_EQ(pMiddle->m_nTile, middle.y() / 360);
    EXPECT_EQ(m_pView->Document().UndoStack().undoText(), "Place");

    // Over the map, with the grid on: at the pointer, its corner on the grid of the tile there.
    m_pFrame->Action(CommandIds::kGrid40)->trigger();
    const QPoint ptClient(313, 150);
    QCursor::setPos(m_pView->viewport()->mapToGlobal(ptClient));
    m_pView->setAttribute(Qt::WA_UnderMouse, true);
    // Some platforms don't let a program move the pointer. The checks at the pointer then don't
    // run, and the rest of the test still holds.
    if (m_pView->viewport()->mapFromGlobal(QCursor::pos()) == ptClient) {
        QTest::keyClick(m_pView, Qt::Key_Insert);
        const CGameObject* pAtPointer = placed();
        ASSERT_NE(pAtPointer, nullptr);
        // The view is still scrolled to 3600, so the pointer is at map y 3750, 150 below the top
        // of tile 10.
        const QPoint p = ptClient + QPoint(0, 3600);
        EXPECT_EQ(pAtPointer->m_nTile, p.y() / 360);
        EXPECT_EQ(pAtPointer->m_nX % 40, 0);
        EXPECT_EQ((pAtPointer->m_nY - pAtPointer->m_nTile * 360) % 40, 0);
        // Snapping to the nearest multiple of 40 shifts a centred picture by at most half a cell,
        // hence 20 on each axis.
        EXPECT_LE(std::abs(pAtPointer->m_nX + size.width() / 2 - p.x()), 20);
        EXPECT_LE(std::abs(pAtPointer->m_nY + size.height() / 2 - p.y()), 20);
        EXPECT_EQ(m_pView->Document().UndoStack().count(), 2);
        // Takes back only the second insert, so that one undo remains below whether or not this
        // block ran.
        m_pView->OnUndo();
    }
    m_pView->setAttribute(Qt::WA_UnderMouse, false);
    m_pView->OnUndo();
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 5);
    EXPECT_FALSE(m_pView->Document().UndoStack().canUndo());
}

// Before, a picture centred on a tile's edge went half into the tile above, and the Issues dock
// at once warned that it lay outside its tile.
TEST_F(KeyboardEditing, InsertWithoutThePointerPlacesTheItemWhollyInsideOneTile)
{
    CTilePaletteDialog* pPalette = m_pView->Palette();
    ASSERT_TRUE(pPalette && pPalette->HasCurrentItem());
    m_pView->setAttribute(Qt::WA_UnderMouse, false);
    const int nHalf = m_pView->viewport()->height() / 2;
    // The middle of the window on a tile's top edge, just above it and just below it.
    for (int nMiddle : {12 * 360, 12 * 360 - 3, 12 * 360 + 3, 20 * 360}) {
        SCOPED_TRACE(nMiddle);
        m_pView->ScrollToPosition({0, nMiddle - nHalf});
        // Had the scroll been cut short at an end of the map, the window's middle would not be on
        // the edge under test.
        ASSERT_EQ(m_pView->ScrollPosition().y(), nMiddle - nHalf);
        QTest::keyClick(m_pView, Qt::Key_Insert);
        ASSERT_EQ(m_pView->SelectedObjects().size(), 1u);
        const CGameObject& o = *m_pView->SelectedObjects()[0];
        // Turns the map position into one inside the tile. For tile 12, which starts at 4320, a y
        // of 4330 gives 10.
        const int nTop = o.m_nY - o.m_nTile * 360;
        EXPECT_GE(nTop, 0);
        EXPECT_LE(nTop + o.m_nHeight, 360);
        EXPECT_GE(o.m_nX, 0);
        EXPECT_LE(o.m_nX + o.m_nWidth, 800);
    }
}

TEST_F(KeyboardEditing, EnterAndTheMenuKeyOpenTheSelectedObjectsProperties)
{
    m_pView->Document().Selection().Set({m_middle});
    // Each turn types a new x, 510, 520 and then 530, so a key that did nothing can't pass on the
    // value left by the one before.
    int nX = 500;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Menu}) {
        SCOPED_TRACE(key);
        bool bOpened = false;
        nX += 10;
        // The answer has to be waiting before the key is sent, since the key opens the dialog. It
        // sets bOpened by reference, which tells a dialog that never came from one that changed
        // nothing.
        AnswerNextDialog<CGameObjectPropertiesDialog>([&bOpened, nX](CGameObjectPropertiesDialog* p) {
            bOpened = true;
            p->m_editX->setText(QString::number(nX));
            p->accept();
        });
        QTest::keyClick(m_pView, key);
        EXPECT_TRUE(bOpened);
        EXPECT_EQ(m_pView->GameMap()->Object(m_middle)->m_nX, nX);
    }
    // Each accepted dialog is a step of its own; edits of the same object are not merged.
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 3);
}
