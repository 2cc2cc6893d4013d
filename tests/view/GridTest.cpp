// View > Grid: what snaps to it and how it is drawn, its Custom dialog, and that it is one setting
// for the whole editor, remembered.
#include "app/CChildFrame.h"
#include "app/CGridMenu.h"
#include "app/CMainFrame.h"
#include "dialogs/CGridStepDlg.h"
#include "dialogs/CTilePaletteDialog.h"
#include "resources/CommandIds.h"
#include "support/CCutTexts.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>

using namespace CommandIds;

namespace {

// A 10-tile map in a 1000 x 900 window, with the grid off until a case turns it on.
class Grid : public CEditorFixture {
protected:
    void SetUp() override
    {
        // Done before any window is made, because a main window takes over a remembered grid as it
        // is built; one left from an earlier run would spoil the cases that start without a grid.
        ForgetGrid();
        CEditorFixture::SetUp();
        m_pView = NewView(10);
        ASSERT_NE(m_pView, nullptr);
        // Room enough that the objects a case adds never move, so the pointers it keeps stay valid.
        for (CTileList& list : m_pView->GameMap()->m_vecTiles)
            list.reserve(64);
    }
    void TearDown() override
    {
        CEditorFixture::TearDown();
        // After the base's own, so that the keys go last and no later test starts with this one's
        // grid.
        ForgetGrid();
    }
    static void ForgetGrid()
    {
        for (const QString& key : {CGridMenu::kStepKey, CGridMenu::kCustomStepKey, CGridMenu::kLastStepKey})
            QSettings().remove(key);
    }

    void Run(int nCommand) { m_pFrame->Action(nCommand)->trigger(); }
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
    // Positions are on the map; the scroll is taken off here. Passing Qt::NoButton makes a move
    // with nothing pressed, as when the pointer merely hovers.
    void Mouse(QEvent::Type type, QPoint ptMap, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(ptMap - m_pView->ScrollPosition());
        const bool bMove = type == QEvent::MouseMove;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at), bMove ? Qt::NoButton : button, buttons,
                          modifiers);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, nKey, modifiers);
        QApplication::sendEvent(m_pView, &event);
    }
    static QPoint At(const CGameObject* p) { return {p->m_nX, p->m_nY}; }
    // The Custom dialog, answered by typing each text and pressing OK; what it said to each.
    QStringList AnswerCustom(const QStringList& texts)
    {
        QStringList said;
        // One dialog takes all the texts in turn, since a refused one leaves it open. An accepted
        // text closes it, so it must come last in the list. The answer may capture said by
        // reference because it runs during Run below, before this method returns.
        AnswerNextDialog<CGridStepDlg>([&said, texts](CGridStepDlg* pDialog) {
            for (const QString& text : texts) {
                pDialog->m_editStep->setText(text);
                pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                said << (pDialog->isVisible() ? pDialog->m_labelWhy->text() : QString("accepted"));
                if (pDialog->isVisible()) { // the reason shown whole
                    EXPECT_EQ(CCutTexts::In(pDialog), "") << text.toStdString();
                }
            }
            // If the last text was refused too, the dialog must still be closed, or Run would not
            // come back.
            if (pDialog->isVisible())
                pDialog->reject();
        });
        Run(kGridCustom);
        return said;
    }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Grid, PlacingCentresTheObjectThenPutsItsCornerOnTheGridOfItsTile)
{
    CTilePaletteDialog* pPalette = m_pView->Palette();
    emit pPalette->m_cbObjects->activated(pPalette->m_cbObjects->findText("key_a")); // 40 x 20
    // Each case centres the 40 x 20 item, then rounds its corner within tile 2, which starts at
    // 720. The pointer (413, 1079) gives (393, 1069), 349 into the tile: on the 20 grid that is
    // 400 and 340, so y 1060. On the 40 grid 349 is nearest to 360, which is already tile 3, so
    // the last line, 320, is taken: 1040.
    const struct {
        int nGrid;
        QPoint ptPointer;
        QPoint ptPlaced;
    } cases[] = {
        {kGridOff, {413, 1079}, {393, 1069}},
        {kGrid20, {413, 1079}, {400, 1060}},
        {kGrid40, {413, 1079}, {400, 1040}}, // the tile's last line: tile 3's top is not tile 2's
        {kGrid5, {12, 725}, {0, 720}},       // centred, it would overhang the map's left and the tile's top
    };
    for (const auto& c : cases) {
        Run(c.nGrid);
        Mouse(QEvent::MouseButtonDblClick, c.ptPointer, Qt::NoModifier, Qt::RightButton);
        const CTileList& list = m_pView->GameMap()->m_vecTiles[2];
        ASSERT_EQ(list.size(), 1u) << c.nGrid;
        EXPECT_EQ(At(&list.front()), c.ptPlaced) << c.nGrid;
        m_pView->OnUndo();
        EXPECT_TRUE(list.empty()) << c.nGrid;
    }
}

TEST_F(Grid, DraggingSnapsThePressedObjectAndMovesTheOthersAsMuchShiftByPixels)
{
    Run(kGrid20);
    CGameObject* a = Add(2, 103, 747);
    CGameObject* b = Add(1, 305, 401);
    m_pView->SelectObjects({b});
    Mouse(QEvent::MouseButtonPress, {110, 760}); // 7, 13 into a
    Mouse(QEvent::MouseMove, {150, 790});
    EXPECT_EQ(At(a), QPoint(140, 780)); // (143, 777) snapped
    EXPECT_EQ(At(b), QPoint(342, 434)); // as far as a went
    Mouse(QEvent::MouseMove, {153, 795}, Qt::ShiftModifier);
    // With Shift the move counts from the last place: (150, 790) to (153, 795) adds (3, 5) to
    // (140, 780).
    EXPECT_EQ(At(a), QPoint(143, 785));
    EXPECT_EQ(At(b), QPoint(345, 439));
    Mouse(QEvent::MouseMove, {166, 795}); // Shift let go: back on the grid
    // Measured from the press again: (166 - 7, 795 - 13) is (159, 782), which snaps to (160, 780).
    EXPECT_EQ(At(a), QPoint(160, 780));
    Mouse(QEvent::MouseMove, {2000, 2000}); // the tile's edges win
    EXPECT_EQ(At(a), QPoint(760, 1040));
    Mouse(QEvent::MouseMove, {700, 1000});
    EXPECT_EQ(At(a), QPoint(700, 980)); // from the edge, at once
    Mouse(QEvent::MouseButtonRelease, {700, 1000});
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 1); // one step
    m_pView->OnUndo();
    EXPECT_EQ(At(a), QPoint(103, 747));
    EXPECT_EQ(At(b), QPoint(305, 401));
}

TEST_F(Grid, DraggingWithShiftOrWithoutAGridGoesByPixels)
{
    for (int nGrid : {kGrid10, kGridOff}) {
        Run(nGrid);
        // A tile for each pass, since the object of the first stays on the map after its move is
        // undone.
        const int nTile = nGrid == kGridOff ? 1 : 0;
        const QPoint ptTile(0, nTile * 360);
        CGameObject* a = Add(nTile, 103, ptTile.y() + 107);
        m_pView->SelectObjects({});
        Mouse(QEvent::MouseButtonPress, ptTile + QPoint(110, 110));
        Mouse(QEvent::MouseMove, ptTile + QPoint(113, 115), nGrid == kGridOff ? Qt::NoModifier : Qt::ShiftModifier);
        Mouse(QEvent::MouseButtonRelease, ptTile + QPoint(113, 115));
        // Moved by (3, 5) exactly. Snapped to the 10 grid it would have ended at x 110.
        EXPECT_EQ(At(a), ptTile + QPoint(106, 112)) << nGrid;
        m_pView->OnUndo();
        EXPECT_EQ(At(a), ptTile + QPoint(103, 107)) << nGrid;
    }
}

TEST_F(Grid, ArrowsGoToTheNextLineShiftArrowsByOnePixel)
{
    Run(kGrid10);
    CGameObject* a = Add(2, 103, 747);
    CGameObject* b = Add(1, 305, 401);
    m_pView->SelectObjects({a, b});
    // The presses build on one another. a leads: from 103 the next line is 110, so both objects go
    // 7 to the right, and b ends at 312, off the grid. Shift goes by one pixel, and the next plain
    // arrow brings a back to a line: from 109 to 100, 9 to the left, as b goes from 311 to 302.
    const struct {
        int nKey;
        Qt::KeyboardModifiers modifiers;
        QPoint ptA;
        QPoint ptB;
    } presses[] = {
        {Qt::Key_Right, Qt::NoModifier, {110, 747}, {312, 401}},
        {Qt::Key_Up, Qt::NoModifier, {110, 740}, {312, 394}}, // 27 into tile 2: to its line 20
        {Qt::Key_Left, Qt::ShiftModifier, {109, 740}, {311, 394}},
        {Qt::Key_Down, Qt::ShiftModifier, {109, 741}, {311, 395}},
        {Qt::Key_Left, Qt::NoModifier, {100, 741}, {302, 395}},
        {Qt::Key_Up, Qt::NoModifier, {100, 740}, {302, 394}},
        {Qt::Key_Up, Qt::NoModifier, {100, 730}, {302, 384}},
        {Qt::Key_Up, Qt::NoModifier, {100, 720}, {302, 374}},
        {Qt::Key_Up, Qt::NoModifier, {100, 720}, {302, 364}}, // a held by its tile's top, b goes on
    };
    for (const auto& p : presses) {
        Key(p.nKey, p.modifiers);
        EXPECT_EQ(At(a), p.ptA) << p.nKey;
        EXPECT_EQ(At(b), p.ptB) << p.nKey;
    }
    // Nine presses, with and without Shift and in different directions, still make one undo step.
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 1); // a run of nudges is one step
    m_pView->OnUndo();
    EXPECT_EQ(At(a), QPoint(103, 747));
    EXPECT_EQ(At(b), QPoint(305, 401));
    Run(kGridOff);
    Key(Qt::Key_Right);
    EXPECT_EQ(At(a), QPoint(104, 747));
}

TEST_F(Grid, PasteAtThePointerPutsTheCopiesCornerOnTheGridOfTheTileThere)
{
    QApplication::clipboard()->clear();
    Run(kGrid40);
    CGameObject* a = Add(0, 100, 50, 40, 20);
    // Not selected, so the copy must leave it out: one object is pasted, not two.
    Add(0, 150, 80, 40, 20);
    m_pView->SelectObjects({a});
    Run(kEditCopy);
    const QPoint ptClient(313, 349); // tile 0, y 349: snapped to 320, not to tile 1's top
    QCursor::setPos(m_pView->viewport()->mapToGlobal(ptClient));
    // Set by hand, since moving the pointer from code need not bring the view the enter event by
    // which Qt sets this.
    m_pView->setAttribute(Qt::WA_UnderMouse, true);
    if (m_pView->viewport()->mapFromGlobal(QCursor::pos()) != ptClient)
        GTEST_SKIP() << "this platform does not place the pointer";
    EXPECT_EQ(m_pView->PastePoint(), QPoint(320, 320));
    Run(kEditPaste);
    const std::vector<CGameObject*> pasted = m_pView->SelectedObjects();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->m_nTile, 0);
    EXPECT_EQ(At(pasted[0]), QPoint(320, 320));
    m_pView->OnUndo();
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0].size(), 2u);
}

TEST_F(Grid, TheStatusBarReadsTheSnappedPlace)
{
    Run(kGrid20);
    Mouse(QEvent::MouseMove, {203, 491}, Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(m_pView->StatusText(), "x 200, y 500 (tile 1, y 140) on the 20-pixel grid");
    Run(kGridOff);
    EXPECT_EQ(m_pView->StatusText(), "x 203, y 491 (tile 1, y 131)");
}

TEST_F(Grid, LinesAreDrawnFaintlyOnScreenButNotOnPaper)
{
    const QPoint ptLine(40, 100); // x 40 is a line of the 40-pixel grid, y 100 is none
    const QPoint ptBeside(41, 100);
    const QPoint ptRow(100, 400); // tile 1, y 40
    QImage image = Grab(m_pView);
    EXPECT_EQ(image.pixel(ptLine), image.pixel(ptBeside)); // off: no line
    Run(kGrid40);
    image = Grab(m_pView);
    EXPECT_NE(image.pixel(ptLine), image.pixel(ptBeside));
    EXPECT_NE(image.pixel(ptRow), image.pixel(ptRow + QPoint(0, 1)));
    for (QPoint pt : {QPoint(400, 360), QPoint(420, 360)}) // a line's crossing and between: the boundary stays red
        EXPECT_EQ(image.pixel(pt), qRgb(255, 0, 0));
    // Faint: the background shows through, a little lighter.
    EXPECT_GT(qGray(image.pixel(ptLine)), qGray(image.pixel(ptBeside)));
    EXPECT_LT(qGray(image.pixel(ptLine)), 128);

    QImage page(CGameMap::kTileWidth, CGameMap::kTileHeight, QImage::Format_RGB32);
    QPainter painter(&page);
    // Printed with the 40 grid still on: the same two pixels that differ on screen must be alike
    // on the page.
    m_pView->PrintPage(painter, {1.0, 1, 10}, 0);
    painter.end();
    EXPECT_EQ(page.pixel(ptLine), page.pixel(ptBeside));
}

TEST_F(Grid, CustomRefusesWhatIsNoStepSayingWhyAndTakesOne)
{
    const QStringList said = AnswerCustom({"0", "361", "abc", "15"});
    ASSERT_EQ(said.size(), 4);
    EXPECT_EQ(said[0], "A step of 0 pixels is not possible: the step must be from 1 to 360 pixels, no more than a "
                       "tile's height.");
    EXPECT_EQ(said[1], "A step of 361 pixels is not possible: the step must be from 1 to 360 pixels, no more than a "
                       "tile's height.");
    EXPECT_EQ(said[2], "The step must be a whole number of pixels, from 1 to 360.");
    EXPECT_EQ(said[3], "accepted");
    EXPECT_EQ(m_pView->Grid().Step(), 15);
    EXPECT_EQ(m_pFrame->Action(kGridCustom)->text(), "&Custom (15 Pixels)...");
    EXPECT_TRUE(m_pFrame->Action(kGridCustom)->isChecked());
    EXPECT_FALSE(m_pFrame->Action(kGrid20)->isChecked());
    // Cancelled, it changes nothing.
    Run(kGrid20);
    // The refused text is followed by reject, so the 20 chosen before must stay, in the view and
    // in the menu.
    EXPECT_EQ(AnswerCustom({"abc"}).size(), 1);
    EXPECT_EQ(m_pView->Grid().Step(), 20);
    EXPECT_TRUE(m_pFrame->Action(kGrid20)->isChecked());
    EXPECT_FALSE(m_pFrame->Action(kGridCustom)->isChecked());
}

TEST_F(Grid, OneStepForEveryWindowRememberedAndCtrlQuoteTurnsItOffAndBackOn)
{
    CQuarvexEditorView* pOther = NewView(3);
    ASSERT_NE(pOther, nullptr);
    Run(kGrid40);
    EXPECT_EQ(m_pView->Grid().Step(), 40);
    EXPECT_EQ(pOther->Grid().Step(), 40);
    EXPECT_EQ(m_pFrame->Action(kGridToggle)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Apostrophe));
    Run(kGridToggle);
    EXPECT_EQ(m_pView->Grid().Step(), 0);
    EXPECT_TRUE(m_pFrame->Action(kGridOff)->isChecked());
    // Comes back to 40, the step in use before it was turned off, and in the other window too.
    Run(kGridToggle);
    EXPECT_EQ(pOther->Grid().Step(), 40);
    EXPECT_TRUE(m_pFrame->Action(kGrid40)->isChecked());
    EXPECT_EQ(AnswerCustom({"15"}).size(), 1);
    // Leaves the step in use and the custom step different, 10 and 15, so that the new editor must
    // have remembered both.
    Run(kGrid10);

    // A new editor: the step, the custom step and the step Ctrl+' comes back to.
    m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
    // The new main window was built while the old one still stood, as the assignment destroys the
    // old one last. So the settings must be written when a step is chosen, not on closing.
    m_pFrame->show();
    EXPECT_TRUE(m_pFrame->Action(kGrid10)->isChecked());
    EXPECT_EQ(m_pFrame->Action(kGridCustom)->text(), "&Custom (15 Pixels)...");
    // m_pView and pOther came from the old main window; the rest uses this view.
    CQuarvexEditorView* pNew = NewView(3);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->Grid().Step(), 10);
    Run(kGridToggle);
    Run(kGridToggle);
    EXPECT_EQ(pNew->Grid().Step(), 10);
}
