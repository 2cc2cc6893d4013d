// Undo and redo through the real windows: keys, the Edit menu's texts, the changed mark, and the
// selection after each step.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace CommandIds;

namespace {

class Undo : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(10);
        ASSERT_NE(m_pView, nullptr);
        m_pView->GameMap()->m_strBackgroundName = "nebula.bmp";
        CTileList& list = m_pView->GameMap()->m_vecTiles[0];
        for (int x : {100, 300}) {
            CGameObject o;
            o.m_nTile = 0;
            o.m_cType = 'b';
            o.m_nSubtype = 30;
            o.m_nX = x;
            o.m_nY = 100;
            o.m_nWidth = o.m_nHeight = 40;
            o.m_nFlag = 1;
            list.push_back(o);
        }
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        m_pView->setFocus();
    }
    void Mouse(QEvent::Type type, QPoint p)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), m_pView->viewport()->mapToGlobal(QPointF(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    QPoint Position(int nIndex) const
    {
        const CGameObject& o = m_pView->GameMap()->m_vecTiles[0][static_cast<size_t>(nIndex)];
        return {o.m_nX, o.m_nY};
    }
    void Keys(const char* p) { QTest::keySequence(m_pView, QKeySequence(p)); }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Undo, AWholeDragIsOneStepAndTheKeysTakeItBackAndForth)
{
    Mouse(QEvent::MouseButtonPress, {110, 110});
    Mouse(QEvent::MouseButtonRelease, {110, 110});
    Mouse(QEvent::MouseButtonPress, {310, 110});
    for (int i = 1; i <= 10; ++i)
        Mouse(QEvent::MouseMove, {310 + 5 * i, 110 + i});
    Mouse(QEvent::MouseButtonRelease, {360, 120});
    EXPECT_EQ(Position(0), QPoint(150, 110));
    EXPECT_TRUE(m_pView->IsModified());
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Move");
    EXPECT_FALSE(m_pFrame->Action(kEditRedo)->isEnabled());

    m_pView->Selection().Clear();
    Keys("Ctrl+Z");
    EXPECT_EQ(Position(0), QPoint(100, 100));
    EXPECT_EQ(Position(1), QPoint(300, 100));
    EXPECT_EQ(m_pView->Selection().Refs(), (std::vector<CObjectRef>{{0, 0}, {0, 1}})); // what the step moved
    EXPECT_FALSE(m_pView->IsModified());                                               // back where the map started
    EXPECT_FALSE(m_pFrame->Action(kEditUndo)->isEnabled());
    EXPECT_EQ(m_pFrame->Action(kEditRedo)->text(), "&Redo Move");
    for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        Keys(redo);
        EXPECT_EQ(Position(1), QPoint(350, 110)) << redo;
        Keys("Alt+Backspace");
        EXPECT_EQ(Position(1), QPoint(300, 100)) << redo;
    }
}

TEST_F(Undo, NudgesAreOneStepAndThePullBackBelongsToThePress)
{
    m_pView->GameMap()->m_vecTiles[0][1].m_nY = 340; // overhangs into tile 1
    m_pView->SelectObjects({&m_pView->GameMap()->m_vecTiles[0][1]});
    Mouse(QEvent::MouseButtonPress, {110, 110}); // pulls the other back, moves nothing else
    Mouse(QEvent::MouseButtonRelease, {110, 110});
    EXPECT_EQ(Position(1), QPoint(300, 320));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_pView, Qt::Key_Right);
    EXPECT_EQ(Position(0), QPoint(104, 100));
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Move");
    Keys("Ctrl+Z");
    EXPECT_EQ(Position(0), QPoint(100, 100));
    EXPECT_EQ(Position(1), QPoint(300, 320));
    Keys("Ctrl+Z");
    EXPECT_EQ(Position(1), QPoint(300, 340));
}

TEST_F(Undo, PasteAndDeleteComeBackExactly)
{
    m_pView->SelectObjects({&m_pView->GameMap()->m_vecTiles[0][0], &m_pView->GameMap()->m_vecTiles[0][1]});
    m_pFrame->Action(kCopyObjects)->trigger();
    m_pFrame->Action(kPasteObjects)->trigger();
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0].size(), 4u);
    QTest::keyClick(m_pView, Qt::Key_Delete);
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0].size(), 2u);
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Delete");
    Keys("Ctrl+Z");
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0].size(), 4u);
    EXPECT_EQ(m_pView->Selection().Refs(), (std::vector<CObjectRef>{{0, 2}, {0, 3}}));
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Paste");
    Keys("Ctrl+Z");
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0].size(), 2u);
    EXPECT_TRUE(m_pView->Selection().Refs().empty());
    EXPECT_FALSE(m_pView->IsModified());
}

// A drag goes through the history as it goes, one merged step: whatever follows the document
// (the docks, the changed mark) sees each move, not only the release. Before, the view moved the
// objects itself and recorded the step at the release.
TEST_F(Undo, ADragIsPushedAsItGoesAndOneThatComesBackLeavesNoStep)
{
    QSignalSpy edits(&m_pView->Document(), &CQuarvexEditorDoc::TilesEdited);
    Mouse(QEvent::MouseButtonPress, {110, 110});
    for (int i = 1; i <= 5; ++i) {
        Mouse(QEvent::MouseMove, {110 + 10 * i, 110});
        EXPECT_EQ(Position(0), QPoint(100 + 10 * i, 100));
        EXPECT_EQ(m_pView->Document().UndoStack().count(), 1) << i;
        EXPECT_EQ(edits.count(), i);
        EXPECT_TRUE(m_pView->IsModified());
    }
    Mouse(QEvent::MouseMove, {110, 110}); // back where it began
    Mouse(QEvent::MouseButtonRelease, {110, 110});
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 0);
    EXPECT_FALSE(m_pView->IsModified());

    // A key in the middle of a drag: the drag before it and after it are steps of their own.
    Mouse(QEvent::MouseButtonPress, {110, 110});
    Mouse(QEvent::MouseMove, {130, 110});
    QTest::keyClick(m_pView, Qt::Key_Down);
    Mouse(QEvent::MouseMove, {150, 110});
    Mouse(QEvent::MouseButtonRelease, {150, 110});
    EXPECT_EQ(Position(0), QPoint(140, 101));
    EXPECT_EQ(m_pView->Document().UndoStack().count(), 3);
    for (QPoint p : {QPoint(120, 101), QPoint(120, 100), QPoint(100, 100)}) {
        Keys("Ctrl+Z");
        EXPECT_EQ(Position(0), p);
    }
}

// Found in a real session: a click on a selected object (a drag that has not moved yet), or a
// double-click whose properties were cancelled, dropped the step Redo could take, while Redo
// stayed enabled and did nothing.
TEST_F(Undo, AClickThatMovesNothingKeepsWhatRedoCanTake)
{
    m_pView->SelectObjects({&m_pView->GameMap()->m_vecTiles[0][0]});
    QTest::keyClick(m_pView, Qt::Key_Right);
    Keys("Ctrl+Z");
    ASSERT_EQ(Position(0), QPoint(100, 100));
    Mouse(QEvent::MouseButtonPress, {110, 110});
    Mouse(QEvent::MouseButtonRelease, {110, 110});
    EXPECT_TRUE(m_pFrame->Action(kEditRedo)->isEnabled());
    Keys("Ctrl+Y");
    EXPECT_EQ(Position(0), QPoint(101, 100));
}
