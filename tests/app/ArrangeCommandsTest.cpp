// Map > Align and Map > Replace with Current Item on the real main window: when they are enabled,
// and that their keys act on the active map window.
#include "app/CChildFrame.h"
#include "app/CKeyboardShortcutsDlg.h"
#include "app/CMainFrame.h"
#include "dialogs/CTilePaletteDialog.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace CommandIds;

namespace {

// Keeps, for each view, the refs PasteObjects returned for its keys, so a test can select or read
// back the same objects in either of two open windows, whatever is selected there at the time.
class ArrangeMenu : public CEditorFixture {
protected:
    // A window of three selectable keys, in tile 1 at x 100, 300 and 500.
    CQuarvexEditorView* ViewWithKeys()
    {
        CQuarvexEditorView* pView = NewView(5);
        // The refs are stored in paste order, which the helpers below rely on: index 0 is the key
        // at x 100 and index 2 the one at x 500. When NewView fails nothing is stored and the null
        // goes back to the test, which asserts on it.
        if (pView)
            m_mapRefs[pView] =
                pView->Document().PasteObjects({Key(pView, 100, 20), Key(pView, 300, 150), Key(pView, 500, 250)});
        return pView;
    }
    CGameObject Key(CQuarvexEditorView* pView, int x, int yInTile) const
    {
        return PicturedObject(pView->ImageStore(), 'k', 1, 1, x, yInTile);
    }
    // Selects the first n keys in paste order; 0 empties the selection. n must not exceed the
    // number of refs held, 3 here, or the end iterator runs past the vector.
    void Select(CQuarvexEditorView* pView, size_t n)
    {
        const std::vector<CObjectRef>& refs = m_mapRefs[pView];
        pView->Document().Selection().Set(std::vector<CObjectRef>(refs.begin(), refs.begin() + long(n)));
    }
    // Reads through the stored refs and not through the selection, so the order stays that of
    // ViewWithKeys even after a command or an undo has changed what is selected.
    std::vector<int> Xs(CQuarvexEditorView* pView)
    {
        std::vector<int> xs;
        for (CObjectRef ref : m_mapRefs[pView])
            xs.push_back(pView->GameMap()->Object(ref)->m_nX);
        return xs;
    }
    bool Enabled(int nCommand) const { return m_pFrame->Action(nCommand)->isEnabled(); }
    // Shortcuts reach only the active window, so the frame is activated and waited for before the
    // key is sent. A failed ASSERT_TRUE here leaves this helper only; the calling test runs on and
    // fails at its next check.
    void PressOn(CQuarvexEditorView* pView, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        pView->setFocus();
        QTest::keyClick(pView, key, modifiers);
    }

    std::map<CQuarvexEditorView*, std::vector<CObjectRef>> m_mapRefs;
};

} // namespace

TEST_F(ArrangeMenu, TheCommandsEnableWithTwoThreeAndOneSelected)
{
    CQuarvexEditorView* pView = ViewWithKeys();
    ASSERT_NE(pView, nullptr);
    const int aligns[] = {kAlignLeft, kAlignHorizontalCentres, kAlignRight,
                          kAlignTop,  kAlignVerticalCentres,   kAlignBottom};
    // With n = 2 the six aligns and the replace are enabled and the two distributes are not, as
    // spacing out needs an object between two outer ones.
    for (size_t n = 0; n <= 3; ++n) {
        Select(pView, n);
        for (int id : aligns)
            EXPECT_EQ(Enabled(id), n >= 2) << id << " with " << n;
        for (int id : {kDistributeHorizontally, kDistributeVertically})
            EXPECT_EQ(Enabled(id), n >= 3) << id << " with " << n;
        EXPECT_EQ(Enabled(kReplaceWithItem), n >= 1) << n;
    }
    pView->Palette()->m_nCurrentObject = -1; // nothing to put in their place
    Select(pView, 2);
    EXPECT_FALSE(Enabled(kReplaceWithItem));
}

TEST_F(ArrangeMenu, TheKeysActOnTheActiveWindowAndAreListed)
{
    CQuarvexEditorView* pFirst = ViewWithKeys();
    CQuarvexEditorView* pSecond = ViewWithKeys();
    ASSERT_TRUE(pFirst && pSecond);
    Select(pFirst, 3);
    Select(pSecond, 3);
    // The window opened last is the active one, so the first key press must act there and leave
    // pFirst as it was.
    ASSERT_EQ(m_pFrame->ActiveView(), pSecond);
    PressOn(pSecond, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // The keys share one picture, so lining up right edges also lines up the x values at the
    // largest, 500. The key already at 500 stays put, which is why the status bar counts 2 and not
    // 3.
    EXPECT_EQ(Xs(pSecond), (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(Xs(pFirst), (std::vector<int>{100, 300, 500}));
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Align Right");
    EXPECT_EQ(m_pFrame->statusBar()->currentMessage(), "2 object(s) aligned.");

    for (QMdiSubWindow* pWindow : m_pFrame->findChild<QMdiArea*>()->subWindowList()) {
        if (static_cast<CChildFrame*>(pWindow)->View() == pFirst)
            m_pFrame->findChild<QMdiArea*>()->setActiveSubWindow(pWindow);
    }
    ASSERT_EQ(m_pFrame->ActiveView(), pFirst);
    // The keys start at 20, 150 and 250 in their tile, with steps of 130 and 100. As these are
    // uneven, distributing has something to move and leaves an undo step to name.
    PressOn(pFirst, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Distribute Vertically");
    pFirst->Document().UndoStack().undo();
    Select(pFirst, 3); // the undo selected only what it moved
    const int nItem = pFirst->Palette()->m_nCurrentObject;
    PressOn(pFirst, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(m_pFrame->Action(kEditUndo)->text(), "&Undo Replace");
    // The refs from before the command still lead to the objects, so a replace must change them
    // where they are and not delete and add.
    for (CObjectRef ref : m_mapRefs[pFirst])
        EXPECT_EQ(pFirst->GameMap()->Object(ref)->m_nImageIndex, nItem);
    EXPECT_EQ(pSecond->GameMap()->Object(m_mapRefs[pSecond][0])->m_cType, 'k');

    m_pFrame->Action(kHelpKeyboardShortcuts)->trigger();
    auto* pDialog = m_pFrame->findChild<CKeyboardShortcutsDlg*>();
    ASSERT_NE(pDialog, nullptr);
    // Gives the keys column of the one row with exactly this command path. No row, or more than
    // one, gives an empty string, so a missing or doubled entry fails the comparison.
    const auto keys = [pDialog](const QString& strCommand) {
        const QList<QTreeWidgetItem*> rows =
            pDialog->Tree()->findItems(strCommand, Qt::MatchExactly | Qt::MatchRecursive);
        return rows.size() == 1 ? rows.front()->text(1) : QString();
    };
    EXPECT_EQ(keys("Map > Align > Align Vertical Centres"),
              QKeySequence("Ctrl+Shift+E").toString(QKeySequence::NativeText));
    EXPECT_EQ(keys("Map > Align > Distribute Vertically"),
              QKeySequence("Ctrl+Shift+K").toString(QKeySequence::NativeText));
    EXPECT_EQ(keys("Map > Replace with Current Item"), QKeySequence("Ctrl+R").toString(QKeySequence::NativeText));
}
