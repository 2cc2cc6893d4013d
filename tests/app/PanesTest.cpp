/*
 * Checks how the keyboard moves between the map view and the docks around it: F6 and Shift+F6,
 * Escape, Tab, and showing a dock from its menu action. SetUp shows all the docks, activates the
 * main window and leaves the focus in the view; the tests start from that state. Keys go to
 * whichever widget has the focus, so a run of presses follows the focus as a user would, and each
 * result is read from QApplication::focusWidget().
 */
#include "app/CMainFrame.h"
#include "dialogs/CTilePaletteDialog.h"
#include "docks/CIssuesDock.h"
#include "docks/CKindsDock.h"
#include "docks/CObjectsDock.h"
#include "docks/COverviewDock.h"
#include "docks/COverviewWidget.h"
#include "docks/CPaletteDock.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// A map window in an active main window, every dock shown.
class Panes : public CEditorFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since it makes the main window that NewView and the
        // searches below depend on.
        CEditorFixture::SetUp();
        m_pView = NewView(3);
        ASSERT_NE(m_pView, nullptr);
        m_pPalette = m_pFrame->findChild<CPaletteDock*>();
        m_pOverview = m_pFrame->findChild<COverviewDock*>();
        m_pObjects = m_pFrame->findChild<CObjectsDock*>();
        m_pIssues = m_pFrame->findChild<CIssuesDock*>();
        m_pKinds = m_pFrame->findChild<CKindsDock*>();
        for (QDockWidget* pDock : Docks())
            pDock->show();
        QApplication::setActiveWindow(m_pFrame.get());
        m_pFrame->activateWindow();
        // focusWidget() reports a widget only while the application has an active window, so
        // activation must be complete before the focus is set and checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        m_pView->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), m_pView);
    }
    std::vector<QDockWidget*> Docks() const { return {m_pPalette, m_pOverview, m_pObjects, m_pIssues, m_pKinds}; }
    // Looks up the focused widget anew at each press, so the caller must make sure that there is
    // one.
    static void Press(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(nKey), modifiers);
    }
    // Names a widget for failure messages. It accepts null, which focusWidget() returns when
    // nothing has the focus.
    static QString Name(const QWidget* p)
    {
        return p ? QString("%1 %2").arg(p->metaObject()->className(), p->objectName()) : QString("nothing");
    }

    CQuarvexEditorView* m_pView = nullptr;
    CPaletteDock* m_pPalette = nullptr;
    COverviewDock* m_pOverview = nullptr;
    CObjectsDock* m_pObjects = nullptr;
    CIssuesDock* m_pIssues = nullptr;
    CKindsDock* m_pKinds = nullptr;
};

} // namespace

TEST_F(Panes, F6AndShiftF6GoRoundTheViewAndTheShownDocksEachOnItsFirstControl)
{
    // A closed dock must be passed over, so the round has five stops: palette, overview, Objects,
    // Kinds and the view. Five presses of F6 end in the view, and five with Shift go back through
    // the same stops to the view.
    m_pIssues->close();
    QWidget* pGrid = m_pView->Palette()->m_listPictures;
    QWidget* pOverview = m_pOverview->Overview();
    QWidget* pTable = m_pObjects->Table();
    QWidget* pKindsBox = m_pKinds->ShownBox(0);
    const struct {
        Qt::KeyboardModifiers modifiers;
        QWidget* pExpected;
    } steps[] = {
        {Qt::NoModifier, pGrid},      {Qt::NoModifier, pOverview},    {Qt::NoModifier, pTable},
        {Qt::NoModifier, pKindsBox},  {Qt::NoModifier, m_pView},      {Qt::ShiftModifier, pKindsBox},
        {Qt::ShiftModifier, pTable},  {Qt::ShiftModifier, pOverview}, {Qt::ShiftModifier, pGrid},
        {Qt::ShiftModifier, m_pView},
    };
    // Each widget is expected twice, once in each direction, so the step number tells which press
    // went wrong.
    int nStep = 0;
    for (const auto& step : steps) {
        Press(Qt::Key_F6, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.pExpected)
            << "step " << nStep << ": " << Name(QApplication::focusWidget()).toStdString();
        ++nStep;
    }
    // Shown again, the Issues dock is a pane again, between Objects and Kinds.
    m_pIssues->show();
    // Sets the start explicitly, as showing a dock may itself move the focus.
    pTable->setFocus();
    Press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), m_pIssues->List());
}

TEST_F(Panes, EscapeInADockGivesTheKeyboardBackToTheMap)
{
    // Takes in controls that F6 does not stop at, such as the filters and a Locked box, because
    // Escape has to work from them as well.
    const QList<QWidget*> controls = {m_pView->Palette()->m_listPictures,
                                      m_pView->Palette()->m_editFilter,
                                      m_pObjects->Filter(),
                                      m_pObjects->Table(),
                                      m_pIssues->List(),
                                      m_pKinds->LockedBox(2),
                                      m_pOverview->Overview()};
    for (QWidget* pControl : controls) {
        pControl->setFocus();
        // Without this check, a control that refused the focus would leave it in the view, and the
        // test would pass without trying Escape there.
        ASSERT_EQ(QApplication::focusWidget(), pControl) << Name(pControl).toStdString();
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), m_pView) << Name(pControl).toStdString();
    }
    EXPECT_TRUE(m_pView->Palette()->isVisible()); // Escape does not close the palette
}

TEST_F(Panes, ShowingADockFromTheViewMenuPutsTheKeyboardThere)
{
    const std::pair<QAction*, QWidget*> toggles[] = {
        {m_pFrame->Action(CommandIds::kShowPalette), m_pView->Palette()->m_listPictures},
        {m_pObjects->toggleViewAction(), m_pObjects->Table()},
        {m_pIssues->toggleViewAction(), m_pIssues->List()},
        {m_pKinds->toggleViewAction(), m_pKinds->ShownBox(0)},
        {m_pOverview->toggleViewAction(), m_pOverview->Overview()},
    };
    for (auto [pToggle, pControl] : toggles) {
        // SetUp showed all the docks, so the first trigger hides this one and the second shows it
        // again.
        pToggle->trigger(); // hides it: the keyboard stays in the map
        EXPECT_FALSE(pControl->isVisible()) << Name(pControl).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), m_pView) << Name(pControl).toStdString();
        pToggle->trigger();
        EXPECT_EQ(QApplication::focusWidget(), pControl) << Name(pControl).toStdString();
        // The next dock's hiding is expected to leave the focus in the map, so it has to be there
        // beforehand.
        m_pView->setFocus();
    }
}

TEST_F(Panes, TabLeavesTheMapViewForTheWindowsOtherControlsAndComesBack)
{
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        // Both directions start from the view, whatever the previous round left focused.
        m_pView->setFocus();
        Press(Qt::Key_Tab, modifiers);
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        EXPECT_NE(pFocus, m_pView);
        // The stop must lie outside the whole window area, so neither a map window nor a control
        // within one counts, yet still inside the main window.
        EXPECT_FALSE(m_pFrame->MdiArea()->isAncestorOf(pFocus)) << Name(pFocus).toStdString();
        EXPECT_TRUE(m_pFrame->isAncestorOf(pFocus)) << Name(pFocus).toStdString();
        // And back the other way.
        Press(Qt::Key_Tab, modifiers == Qt::NoModifier ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), m_pView) << Name(QApplication::focusWidget()).toStdString();
    }
}

// With no map window there is no view to go to, and the Kinds panel, which has nothing to act on,
// is passed by.
TEST_F(Panes, WithoutAMapWindowF6GoesRoundTheDocksThatCanTakeTheKeyboard)
{
    m_pFrame->MdiArea()->closeAllSubWindows();
    // Deferred deletions normally wait for the event loop, so they are carried out here to have
    // closed windows gone before F6 is pressed. Do not use m_pView after this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pObjects->Table()->setFocus();
    std::vector<QWidget*> visited;
    // The round has three stops: Issues, Overview and Objects. The fourth press shows that it
    // starts over at Issues; the palette is not a stop here either.
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_F6);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected = {m_pIssues->List(), m_pOverview->Overview(), m_pObjects->Table(),
                                            m_pIssues->List()};
    EXPECT_EQ(visited, expected) << Name(visited[1]).toStdString();
}
