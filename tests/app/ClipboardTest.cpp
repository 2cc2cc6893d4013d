// The Edit menu over the system clipboard: what is copied, where pastes land, what is refused.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CObjectClipboard.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace CommandIds;

namespace {

// The system clipboard outlives each case, so SetUp empties it and no test sees what an earlier
// one copied. m_pView is the first window, on a map of 50 tiles, which makes 49 its last tile.
class Clipboard : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        QApplication::clipboard()->clear();
        m_pView = NewView(50);
        ASSERT_NE(m_pView, nullptr);
    }
    // Takes y within the tile but stores it from the top of the map, at 360 to a tile: Key(3, 100,
    // 50) gets m_nY 3 * 360 + 50 = 1130.
    CGameObject Key(int nTile, int x, int yInTile, int nSubtype = 1) const
    {
        CGameObject o;
        o.m_nTile = nTile;
        o.m_cType = 'k';
        o.m_nSubtype = nSubtype;
        o.m_nX = x;
        o.m_nY = nTile * 360 + yInTile;
        o.m_nFlag = 1;
        CObjectPictures(m_pView->ImageStore()).Give(o); // key_a or key_b, 40 x 20
        return o;
    }
    // Places the objects and selects them.
    void Place(CQuarvexEditorView* pView, const std::vector<CGameObject>& objects)
    {
        // The loop calls PasteObjects once, before its first pass, so all objects are in their
        // tile lists when the pointers are taken. A pointer taken between two insertions could be
        // left dangling when a list grows.
        std::vector<const CGameObject*> placed;
        for (CObjectRef ref : pView->Document().PasteObjects(objects))
            placed.push_back(pView->GameMap()->Object(ref));
        pView->SelectObjects(placed);
    }
    void Run(int nCommand) { m_pFrame->Action(nCommand)->trigger(); }
    // Tile, x and y of each selected object, with y from the top of the map. The tests compare
    // whole vectors, so the order of the selection counts too.
    std::vector<std::tuple<int, int, int>> Selected(CQuarvexEditorView* pView) const
    {
        std::vector<std::tuple<int, int, int>> places;
        for (const CGameObject* p : pView->SelectedObjects())
            places.emplace_back(p->m_nTile, p->m_nX, p->m_nY);
        return places;
    }
    QString StatusText() const { return m_pFrame->statusBar()->currentMessage(); }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Clipboard, CopyPutsBothFormsAndAnotherWindowPastesThemInSight)
{
    Place(m_pView, {Key(0, 100, 50), Key(1, 140, 10, 2)});
    Run(kEditCopy);
    const QMimeData* pData = QApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    ASSERT_TRUE(pData->hasFormat(CObjectClipboard::kMimeType));
    // The text form numbers tiles from 1, so the key in tile 0 stands under "1". Each object line
    // holds type, subtype, x, y within the tile and flag, and "#" closes the tile.
    EXPECT_EQ(pData->text(), "\r\n1\r\nk.1.100.50.1\r\n#\r\n\r\n\r\n2\r\nk.2.140.10.1\r\n#\r\n\r\n");

    CQuarvexEditorView* pOther = NewView(100);
    ASSERT_EQ(m_pFrame->ActiveView(), pOther);
    pOther->ScrollToPosition({0, 40 * 360});
    EXPECT_TRUE(m_pFrame->Action(kEditPaste)->isEnabled());
    Run(kEditPaste); // the pointer is not over the map: just inside the top-left of what is in sight
    // The first key goes 20 pixels in from the corner in sight, to x 20 and y 14400 + 20, and the
    // second keeps its offset of 40 and 320 from it. That puts it at y 14740, still in tile 40,
    // though the originals lay in two tiles.
    EXPECT_EQ(Selected(pOther), (std::vector<std::tuple<int, int, int>>{{40, 20, 14420}, {40, 60, 14740}}));
    EXPECT_EQ(pOther->Document().UndoStack().count(), 1);
    EXPECT_EQ(pOther->Document().UndoStack().undoText(), "Paste");

    // Over the map, at the pointer.
    const QPoint ptClient(300, 200);
    QCursor::setPos(pOther->viewport()->mapToGlobal(ptClient));
    // Sets by hand the attribute that underMouse() reads, as placing the cursor from code need not
    // bring an enter event.
    pOther->setAttribute(Qt::WA_UnderMouse, true);
    if (pOther->viewport()->mapFromGlobal(QCursor::pos()) != ptClient)
        GTEST_SKIP() << "this platform does not place the pointer";
    Run(kEditPaste);
    // The view is still scrolled to 14400, so client y 200 is map y 14600. The second key follows
    // 320 below at 14920, which is past 41 * 360 = 14760 and so in tile 41.
    EXPECT_EQ(Selected(pOther), (std::vector<std::tuple<int, int, int>>{{40, 300, 14600}, {41, 340, 14920}}));
}

TEST_F(Clipboard, PasteInPlaceDuplicateCutAndTheirUndo)
{
    // Tile 49 exists in this map of 50 tiles but not in the one of 10 opened below, so one paste
    // has both a copy that fits and one that does not.
    Place(m_pView, {Key(3, 100, 50), Key(49, 700, 300)});
    Run(kEditCopy);
    CQuarvexEditorView* pShort = NewView(10);
    Run(kEditPasteInPlace); // the copy of tile 49 has no tile here
    EXPECT_EQ(Selected(pShort), (std::vector<std::tuple<int, int, int>>{{3, 100, 1130}}));
    EXPECT_EQ(StatusText(), "1 object(s) added; 1 object(s) left out: their tiles are beyond the map's last tile.");

    // subWindowList() gives the windows in the order they were created by default, so the front
    // one is the fixture's m_pView.
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList().front());
    ASSERT_EQ(m_pFrame->ActiveView(), m_pView);
    // Kept to compare twice: Duplicate must leave these bytes alone, and Cut must replace them.
    const QByteArray clipboard = QApplication::clipboard()->mimeData()->data(CObjectClipboard::kMimeType);
    Run(kEditDuplicate); // beside the originals, in their tiles, and the clipboard left alone
    // Both copies move 20 right and 20 down: y 1130 becomes 1150, and 49 * 360 + 300 = 17940
    // becomes 17960.
    EXPECT_EQ(Selected(m_pView), (std::vector<std::tuple<int, int, int>>{{3, 120, 1150}, {49, 720, 17960}}));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(CObjectClipboard::kMimeType), clipboard);
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 4);

    Run(kEditCut);                                            // one step
    EXPECT_EQ(StatusText(), "2 object(s) cut: Code Keys 2."); // how many, and of which kinds
    // Duplicate left its two copies selected, so Cut takes those and the two originals remain.
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 2);
    EXPECT_FALSE(m_pFrame->Action(kEditCut)->isEnabled()); // nothing selected now
    EXPECT_NE(QApplication::clipboard()->mimeData()->data(CObjectClipboard::kMimeType), clipboard);
    EXPECT_EQ(m_pView->Document().UndoStack().undoText(), "Cut");
    // The stack holds the placing, the duplicate and the cut. The first undo brings the cut copies
    // back, making 4, and the second takes the duplicates away again, making 2.
    Run(kEditUndo);
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 4);
    Run(kEditUndo);
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 2);
}

TEST_F(Clipboard, TextFromOtherProgramsPastesAndJunkChangesNothing)
{
    // Lines copied out of a map file in a text editor.
    QApplication::clipboard()->setText("\r\n7\r\nk.1.10.20.1\r\ne.3.100.40.0\r\n#\r\n");
    Run(kEditPasteInPlace);
    // The line "7" counts from 1 and so means tile 6, which starts at y 2160. The y values 20 and
    // 40 in the text become 2180 and 2200.
    EXPECT_EQ(Selected(m_pView), (std::vector<std::tuple<int, int, int>>{{6, 10, 2180}, {6, 100, 2200}}));

    // Each text fails at its first line in its own way: plain words, an object line with too few
    // fields, and control characters. The map keeps the 2 objects pasted above, and the undo stack
    // does not grow.
    for (const char* junk : {"Hello, world", "k.1.10\n", "\x01\x02\x03"}) {
        QApplication::clipboard()->setText(junk);
        const int nSteps = m_pView->Document().UndoStack().count();
        Run(kEditPaste);
        EXPECT_EQ(m_pView->Document().UndoStack().count(), nSteps) << junk;
        EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 2) << junk;
        EXPECT_TRUE(StatusText().startsWith("Nothing pasted: line 1 is neither an object line nor a tile number"))
            << StatusText().toStdString();
    }
    EXPECT_TRUE(m_vecMessages.empty()); // the status bar says it; no box to dismiss
}

TEST_F(Clipboard, SelectAllSameTypeAndNone)
{
    Place(m_pView, {Key(0, 100, 50), Key(5, 100, 50, 2), Key(9, 300, 50), Key(20, 10, 10, 2), Key(30, 10, 10)});
    // Selects only the key in tile 9, by the address of that tile's first object, as the pattern
    // for the next command.
    m_pView->SelectObjects({&m_pView->GameMap()->m_vecTiles[9][0]});
    Run(kSelectSameType); // every key_a
    // The match is on type and subtype together: the keys in tiles 5 and 20 are also 'k' but have
    // subtype 2, so they stay out.
    EXPECT_EQ(Selected(m_pView),
              (std::vector<std::tuple<int, int, int>>{{0, 100, 50}, {9, 300, 3290}, {30, 10, 10810}}));
    Run(kSelectNone);
    EXPECT_TRUE(m_pView->Selection().Refs().empty());
    EXPECT_FALSE(m_pFrame->Action(kEditCopy)->isEnabled());
    EXPECT_FALSE(m_pFrame->Action(kSelectSameType)->isEnabled());
    Run(kEditSelectAll);
    EXPECT_EQ(m_pView->Selection().Refs().size(), 5u);
    EXPECT_TRUE(m_pFrame->Action(kEditClear)->isEnabled());
    // The label describes the first selected object, with y counted within its tile, followed by
    // how many of the map's objects are selected.
    EXPECT_TRUE(m_pFrame->findChild<QLabel*>("PositionLabel")->text().endsWith("tile 0, x 100, y 50; 1 of 5 selected"));
    Run(kEditClear);
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 0);
    Run(kEditUndo);
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 5);
}

TEST_F(Clipboard, TheStatusBarShowsWhereThePointerIsAndTheBand)
{
    QLabel* pLabel = m_pFrame->findChild<QLabel*>("PositionLabel");
    // Puts the top of tile 1 at the top of the viewport, so a client y of 100 reads as 460 on the
    // map and as 100 in the tile.
    m_pView->ScrollToPosition({0, 360});
    // Straight to the viewport, wherever the window lies on the (offscreen) screen.
    const auto move = [this](QPoint pt, Qt::MouseButtons buttons) {
        // A move event has no button of its own, hence NoButton; the buttons argument says which
        // are held, and that is what makes the second move a drag.
        QMouseEvent event(QEvent::MouseMove, QPointF(pt), m_pView->viewport()->mapToGlobal(QPointF(pt)), Qt::NoButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    };
    move({250, 100}, Qt::NoButton);
    EXPECT_EQ(pLabel->text(), "x 250, y 460 (tile 1, y 100)");
    // The map is empty, so the press starts a band and does not grab an object. From (250, 100) to
    // (330, 160) the band measures 80 x 60.
    QTest::mousePress(m_pView->viewport(), Qt::LeftButton, {}, QPoint(250, 100));
    move({330, 160}, Qt::LeftButton);
    EXPECT_EQ(pLabel->text(), "x 330, y 520 (tile 1, y 160)    band 80 x 60");
    // Ends the drag first, so that the leave event below is judged with no band open.
    QTest::mouseRelease(m_pView->viewport(), Qt::LeftButton, {}, QPoint(330, 160));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pView->viewport(), &leave);
    EXPECT_EQ(pLabel->text(), "");
}

// Before, the dialog edited only the first selected object: thirty enemies took thirty dialogs.
using ManyObjects = Clipboard;
// Three objects of two types differ in x, y and flag, so the dialog has to show those fields as
// mixed. Only what the answer sets may be written, each object must take it within its own limits,
// and the whole edit must be one undo step.
TEST_F(ManyObjects, PropertiesEditEverySelectedObjectAndLeaveMixedFieldsAlone)
{
    // Key() has already given the object its picture and size, so changing the type afterwards
    // leaves it 40 wide. At x 700 it ends at 740 and needs no pulling in.
    CGameObject enemyOn = Key(2, 100, 50);
    enemyOn.m_cType = 'e';
    CGameObject enemyOff = Key(3, 600, 300);
    enemyOff.m_cType = 'e';
    enemyOff.m_nFlag = 0;
    enemyOff.m_nWidth = 300; // wide: held inside the map's width
    CGameObject door = Key(4, 10, 10);
    door.m_cType = 'd';
    door.m_nSubtype = 1;
    door.m_nFlag = 3; // its style
    Place(m_pView, {enemyOn, enemyOff, door});
    bool bSeen = false;
    // The answer has to be armed before the command runs, because the dialog holds up Run until it
    // is closed. bSeen proves that it opened; without it the checks inside could be skipped
    // unnoticed.
    AnswerNextDialog<CGameObjectPropertiesDialog>([&bSeen](CGameObjectPropertiesDialog* p) {
        bSeen = true;
        EXPECT_EQ(p->m_editX->text(), ""); // differs: mixed
        EXPECT_EQ(p->m_editY->text(), "");
        EXPECT_EQ(p->m_editType->text(), "");
        EXPECT_EQ(p->m_checkCollidable->checkState(), Qt::PartiallyChecked);
        p->m_editX->setText("700");
        p->m_checkCollidable->setCheckState(Qt::Checked);
        p->findChild<QRadioButton*>("radioKeyB")->click(); // for the door among them
        p->accept();
    });
    Run(kObjectProperties);
    ASSERT_TRUE(bSeen);
    const CGameMap& map = *m_pView->GameMap();
    const auto fields = [](const CGameObject& o) { return std::tuple(o.m_nX, o.m_nY, o.m_nFlag, o.m_nSubtype); };
    // The y field was left empty, so each object keeps its own y. The enemies keep subtype 1 too,
    // since the key choice reaches only the door.
    EXPECT_EQ(fields(map.m_vecTiles[2][0]), std::tuple(700, 2 * 360 + 50, 1, 1));
    // At 300 wide this enemy can start no further right than 800 - 300 = 500, so the typed 700 is
    // cut back for it alone.
    EXPECT_EQ(fields(map.m_vecTiles[3][0]), std::tuple(500, 3 * 360 + 300, 1, 1)); // pulled inside
    EXPECT_EQ(fields(map.m_vecTiles[4][0]), std::tuple(700, 4 * 360 + 10, 3, 2));  // style kept, key set
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 2);                         // the placing and one step for all
    Run(kEditUndo);
    EXPECT_EQ(fields(map.m_vecTiles[3][0]), std::tuple(600, 3 * 360 + 300, 0, 1));
    EXPECT_EQ(fields(map.m_vecTiles[4][0]), std::tuple(10, 4 * 360 + 10, 3, 1));
    EXPECT_EQ(m_pView->Selection().Size(), 3u);

    // Cancel, and an OK that changes nothing, are no step.
    AnswerNextDialog<CGameObjectPropertiesDialog>([](CGameObjectPropertiesDialog* p) { p->accept(); });
    Run(kObjectProperties);
    AnswerNextDialog<CGameObjectPropertiesDialog>([](CGameObjectPropertiesDialog* p) { p->reject(); });
    Run(kObjectProperties);
    // The undo above left the index at 1 with one step still to redo. Any new step would have
    // moved it to 2, so this shows that neither dialog pushed one.
    EXPECT_EQ(m_pView->Document().UndoStack().index(), 1);
}
