/*
 * Runs object copy and paste, going to a tile and the properties dialog, and checks the map,
 * selection or scroll position they leave. One fixture works through the real frame and a view of
 * 200 tiles: objects are put straight into the tile lists, then a frame action or a mouse event
 * acts on them. The other builds the dialog alone on a local object, where edits reach the object
 * only when the dialog is accepted. Dialogs opened by a command block it, so their answer is armed
 * before the command runs.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CGoToTileDlg.h"
#include "dialogs/CUpDownButtons.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

using namespace CommandIds;

namespace {

// y counts from the top of the map and is not derived from nTile, so for objects put in a map the
// caller must make the two agree: tile 1 covers 360 to 719. Every object gets the same picture
// path, whatever its type.
CGameObject Object(char c, int nTile, int x, int y, int w, int h, int nSubtype, int nFlag)
{
    CGameObject o;
    o.m_cType = c;
    o.m_nTile = nTile;
    o.m_nX = x;
    o.m_nY = y;
    o.m_nWidth = w;
    o.m_nHeight = h;
    o.m_nSubtype = nSubtype;
    o.m_nFlag = nFlag;
    o.m_strImagePath = "images/game/standard_door.bmp";
    return o;
}

class Commands : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(200);
        ASSERT_NE(m_pView, nullptr);
        // Room enough that the objects a case adds never move, so the pointers it keeps stay valid.
        for (CTileList& list : m_pView->GameMap()->m_vecTiles)
            list.reserve(16);
    }
    // Writes straight to the tile list, past the document, so there is no undo step and the map
    // does not count as modified. That is why the tests can expect IsModified() to be false until
    // a command changes something. The tile must exist, as the index is not checked.
    CGameObject* Add(const CGameObject& o)
    {
        return &m_pView->GameMap()->m_vecTiles[static_cast<size_t>(o.m_nTile)].emplace_back(o);
    }
    void Run(int nCommand) { m_pFrame->Action(nCommand)->trigger(); }

    CQuarvexEditorView* m_pView = nullptr;
};

// The properties dialog on one object, driven by fn before OK or Cancel.
class Properties : public testing::Test {
protected:
    void SetUp() override
    {
        // Collects message boxes in place of showing them, so a refused click does not block the
        // test waiting for OK.
        CMessageBox::SetHook([this](const CMessageBox::SMessage& m) {
            m_vecMessages.push_back(m.strText);
            return QMessageBox::Ok;
        });
    }
    // The hook captures this, so it must be gone before the fixture is, or a later message would
    // write into a destroyed object.
    void TearDown() override { CMessageBox::SetHook({}); }
    // Gives null for a name the dialog does not have, and the callers use the result unchecked: a
    // renamed button crashes the test.
    QRadioButton* Radio(CGameObjectPropertiesDialog& dlg, const char* name)
    {
        return dlg.findChild<QRadioButton*>(name);
    }
    static void Step(CUpDownButtons* p, const char* name) { p->findChild<QToolButton*>(name)->click(); }

    std::vector<QString> m_vecMessages;
};

} // namespace

TEST_F(Commands, CopyThenThreePastesShiftTwentyPixelsEach)
{
    CGameObject* a = Add(Object('b', 1, 100, 400, 20, 20, 30, 1));
    CGameObject* b = Add(Object('b', 1, 300, 500, 20, 20, 30, 1));
    m_pView->SelectObjects({a, b});
    Run(kCopyObjects);
    EXPECT_FALSE(m_pView->IsModified());
    // Each paste lands 20 right and 20 down from the one before, so the third copy of (100, 400)
    // is at (160, 460). Two originals and three pairs make the 8 objects expected below.
    for (int i = 0; i < 3; ++i)
        Run(kPasteObjects);
    const CTileList& list = m_pView->GameMap()->m_vecTiles[1];
    ASSERT_EQ(list.size(), 8u);
    const std::vector<CGameObject*> pasted = m_pView->SelectedObjects();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(QPoint(pasted[0]->m_nX, pasted[0]->m_nY), QPoint(160, 460));
    EXPECT_EQ(QPoint(pasted[1]->m_nX, pasted[1]->m_nY), QPoint(360, 560));
    // Copies are added at the end of the tile's list and keep the order of the originals.
    EXPECT_EQ(&list.back(), pasted[1]);
    EXPECT_TRUE(m_pView->IsModified());

    m_pView->Selection().Clear(); // Copy of nothing, then Paste: no change
    Run(kCopyObjects);
    // If the earlier pair could still be pasted here, the list would grow to 10.
    Run(kPasteObjects);
    EXPECT_EQ(list.size(), 8u);
}

TEST_F(Commands, PasteSkipsCopiesWhoseTileTheMapLacks)
{
    m_pView->SelectObjects(
        {Add(Object('b', 150, 10, 150 * 360 + 10, 20, 20, 30, 1)), Add(Object('b', 1, 10, 370, 20, 20, 30, 1))});
    // The copy has to outlive the map it came from, as the view gets another one before the paste.
    Run(kCopyObjects);
    auto pSmall = std::make_unique<CGameMap>();
    pSmall->SetTileCount(10);
    m_pView->SetMap(std::move(pSmall));
    Run(kPasteObjects);
    // The small map has tiles 0 to 9: the copy for tile 150 is dropped and the one for tile 1 goes
    // in. Only what was added is selected.
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 1);
    EXPECT_EQ(m_pView->Selection().Refs().size(), 1u);
}

TEST_F(Commands, GoToTileAtBothEndsOfTheMap)
{
    // Tile 10 starts at 10 * 360 = 3600. Tile 199 starts at 71640, but the bar stops a viewport's
    // height short of the map's end, hence -1. An empty field and a number too large for an int
    // both go to the top.
    for (auto [text, expected] :
         {std::pair<const char*, int>{"10", 3600}, {"199", -1}, {"", 0}, {"99999999999", 0}, {"3", 1080}}) {
        // The text is copied into the lambda by an init capture, because C++17 does not let a
        // lambda capture a structured binding by its plain name.
        AnswerNextDialog<CGoToTileDlg>([text = text](CGoToTileDlg* p) {
            EXPECT_EQ(p->windowTitle(), "Go to Tile...");
            p->m_editTile->setText(text);
            p->accept();
        });
        Run(kGoToTile);
        const QScrollBar* pBar = m_pView->verticalScrollBar();
        EXPECT_EQ(pBar->value(), expected < 0 ? pBar->maximum() : expected) << text; // -1: as far as it goes
    }
    AnswerNextDialog<CGoToTileDlg>([](CGoToTileDlg* p) {
        p->m_editTile->setText("0");
        p->reject();
    });
    Run(kGoToTile);
    // The last row of the table left the view at tile 3. Accepting "0" would have scrolled to the
    // top, so 1080 shows that Cancel did nothing.
    EXPECT_EQ(m_pView->verticalScrollBar()->value(), 1080);
}

TEST_F(Commands, DoubleClickSelectsOnlyThatObjectAndOpensItsProperties)
{
    CGameObject* a = Add(Object('b', 0, 100, 100, 40, 40, 30, 1));
    CGameObject* b = Add(Object('b', 0, 300, 100, 40, 40, 30, 1));
    m_pView->SelectObjects({a});
    QPoint edited; // the dialog edits a copy of the object: which one, by its place
    AnswerNextDialog<CGameObjectPropertiesDialog>([&edited](CGameObjectPropertiesDialog* p) {
        edited = QPoint(p->m_pObject->m_nX, p->m_pObject->m_nY);
        p->reject();
    });
    // Inside b, which covers x 300 to 340 and y 100 to 140, and well clear of a. The view is at
    // the top of the map, so client and map positions are the same.
    const QPointF at(310, 110);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, m_pView->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pView->viewport(), &dbl);
    EXPECT_EQ(edited, QPoint(b->m_nX, b->m_nY));
    EXPECT_EQ(m_pView->SelectedObjects(), std::vector<CGameObject*>{b});
    EXPECT_FALSE(m_pView->IsModified()); // Cancel

    // No object lies here, so the double click clears the selection and opens nothing.
    const QPointF empty(600, 300);
    QMouseEvent none(QEvent::MouseButtonDblClick, empty, m_pView->viewport()->mapToGlobal(empty), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pView->viewport(), &none);
    EXPECT_TRUE(m_pView->Selection().Refs().empty());
    Run(kObjectProperties); // nothing selected: no dialog (one would block this test)
}

TEST_F(Properties, ShowsTheObject)
{
    // y 800 lies in tile 2, which starts at 720, so the dialog has to show 80. Subtype 1 appears
    // both as the number and as key A, but not as marker A, since a door has no marker.
    CGameObject o = Object('d', 2, 120, 800, 100, 51, 1, 2);
    CGameObjectPropertiesDialog dlg(nullptr);
    dlg.SetObject(&o);
    EXPECT_EQ(dlg.windowTitle(), "Game Object Properties");
    EXPECT_EQ(dlg.m_editName->text(), "standard_door.bmp");
    EXPECT_EQ(dlg.m_editType->text(), "Door");
    EXPECT_EQ(dlg.m_editTile->text(), "2");
    EXPECT_EQ(dlg.m_editNumber->text(), "1");
    EXPECT_EQ(dlg.m_editX->text(), "120");
    EXPECT_EQ(dlg.m_editY->text(), "80");
    EXPECT_TRUE(Radio(dlg, "radioCollidable")->isChecked()); // style 2 reads as collidable
    EXPECT_TRUE(Radio(dlg, "radioKeyA")->isChecked());
    EXPECT_FALSE(Radio(dlg, "radioMarkerA")->isChecked());
    EXPECT_FALSE(dlg.m_editName->isEnabled());
}

TEST_F(Properties, CollidableTogglesButADoorKeepsItsStyle)
{
    struct SRow {
        char cType;
        int nFlag;
        int nClicks;
        int nExpected;
    };
    // For types other than doors each click flips the flag between 0 and 1, so two clicks on 'b'
    // end where they began. For 'd' and 'D' the flag holds the style, which OK must write back as
    // it was, however often the button is clicked.
    for (const SRow& r :
         {SRow{'d', 2, 1, 2}, SRow{'b', 0, 1, 1}, SRow{'b', 0, 2, 0}, SRow{'e', 1, 1, 0}, SRow{'D', 3, 2, 3}}) {
        CGameObject o = Object(r.cType, 0, 10, 10, 10, 10, 1, r.nFlag);
        CGameObjectPropertiesDialog dlg(nullptr);
        dlg.SetObject(&o);
        for (int i = 0; i < r.nClicks; ++i)
            Radio(dlg, "radioCollidable")->click();
        dlg.accept();
        EXPECT_EQ(o.m_nFlag, r.nExpected) << r.cType << r.nFlag << r.nClicks;
    }
}

TEST_F(Properties, KeysAndMarkersOnlyForDoorsAndGatesAndOnlyWithOk)
{
    CGameObject enemy = Object('e', 0, 10, 10, 10, 10, 7, 1);
    {
        CGameObjectPropertiesDialog dlg(nullptr);
        dlg.SetObject(&enemy);
        // On an enemy the click is refused with a message and the button does not stay checked.
        // After OK the subtype is therefore still 7 and not the 2 or 3 that a key or marker would
        // have set.
        Radio(dlg, "radioKeyB")->click();
        EXPECT_FALSE(Radio(dlg, "radioKeyB")->isChecked());
        Radio(dlg, "radioMarkerC")->click();
        dlg.accept();
    }
    EXPECT_EQ(enemy.m_nSubtype, 7);
    ASSERT_EQ(m_vecMessages.size(), 2u);
    EXPECT_EQ(m_vecMessages[0], "You cannot select a key type for a non-door object.");
    EXPECT_EQ(m_vecMessages[1], "You cannot select a gate type for a non-hyperspace gate object.");

    CGameObject door = Object('d', 0, 10, 10, 10, 10, 1, 1);
    // Cancel comes first, while the door still has key A. In the other order the object would
    // already hold 3, and the second pass could not start from A.
    for (bool bOk : {false, true}) {
        CGameObjectPropertiesDialog dlg(nullptr);
        dlg.SetObject(&door);
        Radio(dlg, "radioKeyC")->click();
        EXPECT_TRUE(Radio(dlg, "radioKeyC")->isChecked());
        EXPECT_FALSE(Radio(dlg, "radioKeyA")->isChecked());
        // The number field keeps showing the stored subtype after another key is picked; the
        // choice reaches the object only through OK.
        EXPECT_EQ(dlg.m_editNumber->text(), "1");
        bOk ? dlg.accept() : dlg.reject();
        EXPECT_EQ(door.m_nSubtype, bOk ? 3 : 1);
    }

    CGameObject gate = Object('h', 0, 10, 10, 10, 10, 5, 1);
    CGameObjectPropertiesDialog dlg(nullptr);
    dlg.SetObject(&gate);
    // Markers A to C stand for subtypes 1 to 3, so a gate with subtype 5 matches none and starts
    // with no button checked.
    for (const char* name : {"radioMarkerA", "radioMarkerB", "radioMarkerC"})
        EXPECT_FALSE(Radio(dlg, name)->isChecked());
    Radio(dlg, "radioMarkerB")->click();
    dlg.accept();
    EXPECT_EQ(gate.m_nSubtype, 2);
}

TEST_F(Properties, StepsAreLimitedCentringAndTypedValuesAreNot)
{
    CGameObject o = Object('b', 2, 700, 800, 100, 51, 30, 1);
    {
        CGameObjectPropertiesDialog dlg(nullptr);
        dlg.SetObject(&o);
        // At x 700 an object 100 wide touches the right edge of the 800 pixel map, so the step up
        // has no room and the value stays.
        Step(dlg.m_spinX, "up");
        EXPECT_EQ(dlg.m_editX->text(), "700");
        Step(dlg.m_spinX, "down");
        EXPECT_EQ(dlg.m_editX->text(), "699");
        // Centring halves the free space: (800 - 100) / 2 = 350 across. Down the tile it is 360 -
        // 51 = 309, whose half, 154.5, comes out as 155.
        dlg.m_btnCenterX->click();
        EXPECT_EQ(dlg.m_editX->text(), "350");
        dlg.m_btnCenterY->click();
        EXPECT_EQ(dlg.m_editY->text(), "155");
        dlg.reject();
    }
    EXPECT_EQ(QPoint(o.m_nX, o.m_nY), QPoint(700, 800)); // Cancel changes nothing
    {
        CGameObjectPropertiesDialog dlg(nullptr);
        dlg.SetObject(&o);
        // Typed values are taken as they are, even past the edge. The y field counts within the
        // tile, so 10 is stored as 2 * 360 + 10 = 730.
        dlg.m_editX->setText("900");
        dlg.m_editY->setText("10");
        dlg.accept();
        // After OK the dialog lets go of the object, so it keeps no pointer to something its
        // caller may destroy.
        EXPECT_EQ(dlg.m_pObject, nullptr);
    }
    EXPECT_EQ(QPoint(o.m_nX, o.m_nY), QPoint(900, 730));

    CGameObject wide = Object('b', 0, 5, 5, 801, 10, 30, 1);
    CGameObjectPropertiesDialog dlg(nullptr);
    dlg.SetObject(&wide);
    // An object wider than the map has a largest x of 800 - 801 = -1, so the step up from 5 lands
    // on -1. Half of -1 in whole numbers is 0, which is what centring then gives.
    Step(dlg.m_spinX, "up");
    EXPECT_EQ(dlg.m_editX->text(), "-1");
    dlg.m_btnCenterX->click();
    EXPECT_EQ(dlg.m_editX->text(), "0");
}
