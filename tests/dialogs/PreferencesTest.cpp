// Edit > Preferences: each setting refused in place when it cannot be kept, applied at once when it
// can, stored under the keys the editor reads, and shown again next time.
#include "app/CChildFrame.h"
#include "app/CGridMenu.h"
#include "app/CMainFrame.h"
#include "dialogs/CGridStepDlg.h"
#include "dialogs/CPreferencesDlg.h"
#include "document/CAutosaver.h"
#include "document/CEditorSettings.h"
#include "resources/CommandIds.h"
#include "support/CCutTexts.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

using namespace CommandIds;

namespace {

// Forget removes exactly these keys around each test. A setting that the tests cause to be stored
// has to be listed here, or its value carries over into the next test.
const char* const kKeys[] = {
    CEditorSettings::kGameFolderKey,        CEditorSettings::kIdleKey,           CEditorSettings::kMaxKey,
    CEditorSettings::kGridStepKey,          CEditorSettings::kCustomGridStepKey, "View/GridLastStep",
    CEditorSettings::kPlainClickReplacesKey};

// The store's keys and values, to show that nothing was written.
std::map<QString, QString> Store()
{
    std::map<QString, QString> values;
    const QSettings settings;
    // Takes every key and not just those in kKeys, so a write under an unexpected key shows up as
    // well. Values are kept as text, which lets two snapshots be compared with ==.
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key).toString();
    return values;
}

// Runs each test on a store without the editor's preferences, so the defaults checked here hold
// whatever an earlier test stored. Answer opens the dialog through the menu command, and the other
// helpers work its controls.
class Preferences : public CEditorFixture {
protected:
    void SetUp() override
    {
        // Comes before the base class, which builds the main window: the window reads the store as
        // it starts and would pick up old values.
        Forget();
        CEditorFixture::SetUp();
    }
    void TearDown() override
    {
        // The window goes first, and the keys are removed after it, so nothing written while it
        // closes is left behind.
        CEditorFixture::TearDown();
        Forget();
    }
    static void Forget()
    {
        // Removing a key that is not there does nothing, so it does not matter which of them a
        // test has stored.
        for (const char* pszKey : kKeys)
            QSettings().remove(pszKey);
    }

    // Opens Edit > Preferences from the main window and has fn answer it; false when it never came.
    bool Answer(const std::function<void(CPreferencesDlg*)>& fn)
    {
        bool bCame = false;
        // The reference captures are fine here because the handler runs inside trigger() below,
        // while fn and bCame still exist.
        AnswerNextDialog<CPreferencesDlg>([&](CPreferencesDlg* p) {
            bCame = true;
            fn(p);
            // Closes a dialog that fn left open, or trigger() would not return. This also covers
            // an ASSERT that fails inside fn, since it leaves only fn and not this handler.
            if (p->isVisible())
                p->reject();
        });
        m_pFrame->Action(kEditPreferences)->trigger();
        return bCame;
    }
    static void Press(CPreferencesDlg* p, QDialogButtonBox::StandardButton eButton)
    {
        // Goes through the real button, so a disabled one does nothing, as for the user.
        p->m_buttons->button(eButton)->click();
    }
    static void ChooseGrid(CPreferencesDlg* p, int nStep, const QString& strCustom = {})
    {
        // The choice is found by its data and not its position: 0 is no grid, -1 is Custom and
        // other values are steps in pixels. The custom box is set afterwards and is emptied when
        // no text is given.
        p->m_cbGridStep->setCurrentIndex(p->m_cbGridStep->findData(nStep));
        p->m_editCustomStep->setText(strCustom);
    }
    std::vector<CChildFrame*> Windows() const
    {
        std::vector<CChildFrame*> frames;
        // The cast gives null for a subwindow of another kind; callers count on every window being
        // a CChildFrame.
        for (QMdiSubWindow* p : m_pFrame->MdiArea()->subWindowList())
            frames.push_back(qobject_cast<CChildFrame*>(p));
        return frames;
    }
};

} // namespace

TEST_F(Preferences, TheEditMenuEndsWithPreferencesOnTheDesktopsKey)
{
    // The Edit menu is found by its place, the second on the menu bar, so a menu put before it
    // breaks this test.
    QMenu* pEdit = m_pFrame->menuBar()->actions()[1]->menu();
    const QList<QAction*> items = pEdit->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.back(), m_pFrame->Action(kEditPreferences));
    EXPECT_EQ(items.back()->text(), "Pr&eferences...");
    EXPECT_TRUE(items.back()->isEnabled()); // with no map window too

    QList<QKeySequence> expected = QKeySequence::keyBindings(QKeySequence::Preferences);
    // Some desktops define no key for preferences; Ctrl+, is expected there instead.
    if (expected.isEmpty())
        expected = {QKeySequence("Ctrl+,")};
    const QList<QKeySequence> keys = m_pFrame->Action(kEditPreferences)->shortcuts();
    EXPECT_EQ(keys, expected);
    // No other command of the editor takes those keys.
    for (QAction* pAction : m_pFrame->findChildren<QAction*>()) {
        // The command itself has to be left out, as its own keys would count as a clash.
        if (pAction == m_pFrame->Action(kEditPreferences))
            continue;
        for (const QKeySequence& key : pAction->shortcuts())
            EXPECT_FALSE(keys.contains(key)) << pAction->text().toStdString();
    }

    // The key opens the dialog from the map.
    ASSERT_NE(NewWindow(), nullptr);
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    m_pFrame->ActiveView()->setFocus();
    bool bCame = false;
    AnswerNextDialog<CPreferencesDlg>([&bCame](CPreferencesDlg* p) {
        bCame = p->windowTitle() == "Preferences";
        p->reject();
    });
    // The first key combination of the first shortcut, split into key and modifiers for the
    // simulated press. It is sent to the map view, so it also shows that the view does not swallow
    // the shortcut.
    const QKeyCombination key = keys.front()[0];
    QTest::keyClick(m_pFrame->ActiveView(), key.key(), key.keyboardModifiers());
    EXPECT_TRUE(bCame);
}

TEST_F(Preferences, EachBoxRefusesInPlaceTakesTheKeyboardAndNothingIsStored)
{
    ASSERT_NE(NewWindow(), nullptr);
    QTemporaryDir plain; // holds no images/game/
    const QString missing = m_set.Dir().filePath("missing");
    const QString grid0 = "A step of 0 pixels is not possible: the step must be from 1 to 360 pixels, no more than "
                          "a tile's height.";
    const QString grid361 = "A step of 361 pixels is not possible: the step must be from 1 to 360 pixels, no more "
                            "than a tile's height.";
    using Box = QLineEdit* CPreferencesDlg::*;
    using Why = QLabel* CPreferencesDlg::*;
    // Pointers to members name the box and the label beside it that gives the reason, so one loop
    // serves all the boxes. nGrid stays 0 except for the custom step, whose box is in use only
    // with Custom, -1. The "2" for the time between copies is within 1 to 3600 but below the
    // default wait of 3 seconds, so it is refused for a different reason.
    const struct {
        Box box;
        Why why;
        QString strText;
        QString strWhy;
        int nGrid = 0; // the grid drop-down's choice
    } cases[] = {
        {&CPreferencesDlg::m_editGameFolder, &CPreferencesDlg::m_labelGameFolderWhy, "",
         "Name the game folder: the folder that holds images/game/."},
        {&CPreferencesDlg::m_editGameFolder, &CPreferencesDlg::m_labelGameFolderWhy, missing,
         "There is no folder " + missing + "."},
        {&CPreferencesDlg::m_editGameFolder, &CPreferencesDlg::m_labelGameFolderWhy, plain.path(),
         plain.path() + " holds no images/game/: the game folder is the one that holds the game's pictures."},
        {&CPreferencesDlg::m_editIdle, &CPreferencesDlg::m_labelIdleWhy, "0",
         "A wait of 0 seconds is not possible: it must be from 1 to 600 seconds."},
        {&CPreferencesDlg::m_editIdle, &CPreferencesDlg::m_labelIdleWhy, "601",
         "A wait of 601 seconds is not possible: it must be from 1 to 600 seconds."},
        {&CPreferencesDlg::m_editIdle, &CPreferencesDlg::m_labelIdleWhy, "soon",
         "The wait must be a whole number of seconds, from 1 to 600."},
        {&CPreferencesDlg::m_editMax, &CPreferencesDlg::m_labelMaxWhy, "0",
         "0 seconds between copies is not possible: it must be from 1 to 3600 seconds."},
        {&CPreferencesDlg::m_editMax, &CPreferencesDlg::m_labelMaxWhy, "3601",
         "3601 seconds between copies is not possible: it must be from 1 to 3600 seconds."},
        {&CPreferencesDlg::m_editMax, &CPreferencesDlg::m_labelMaxWhy, "",
         "The time between copies must be a whole number of seconds, from 1 to 3600."},
        {&CPreferencesDlg::m_editMax, &CPreferencesDlg::m_labelMaxWhy, "2",
         "The time between copies cannot be shorter than the wait after the last edit (3 seconds)."},
        {&CPreferencesDlg::m_editCustomStep, &CPreferencesDlg::m_labelGridWhy, "0", grid0, -1},
        {&CPreferencesDlg::m_editCustomStep, &CPreferencesDlg::m_labelGridWhy, "361", grid361, -1},
        {&CPreferencesDlg::m_editCustomStep, &CPreferencesDlg::m_labelGridWhy, "abc",
         "The step must be a whole number of pixels, from 1 to 360.", -1},
    };
    const auto before = Store();
    // OK and Apply must refuse alike: with OK the dialog has to stay open too.
    for (QDialogButtonBox::StandardButton eButton : {QDialogButtonBox::Ok, QDialogButtonBox::Apply}) {
        for (const auto& c : cases) {
            ASSERT_TRUE(Answer([&](CPreferencesDlg* p) {
                // The other boxes hold what the editor could keep: only this one is refused.
                p->m_radioReplaces->setChecked(true);
                // Has to come before the case's text is set: it empties the custom step's box and
                // would wipe out the text under test.
                ChooseGrid(p, c.nGrid);
                (p->*c.box)->setText(c.strText);
                Press(p, eButton);
                EXPECT_TRUE(p->isVisible()) << c.strText.toStdString();
                EXPECT_EQ((p->*c.why)->text(), c.strWhy) << c.strText.toStdString();
                EXPECT_EQ(p->focusWidget(), p->*c.box) << c.strText.toStdString();
                // The refused box is on the first page, which must be the one in front.
                EXPECT_EQ(p->m_tabs->currentIndex(), 0);
                // The reason is shown whole: the dialog grew to give each wrapped line its room.
                EXPECT_GE(p->height(), p->layout()->totalHeightForWidth(p->width())) << c.strText.toStdString();
                EXPECT_EQ(CCutTexts::In(p), "") << c.strText.toStdString();
                // Typing again takes the reason away.
                QTest::keyClick(p->*c.box, Qt::Key_End);
                // End first drops any selection, so the 1 is added to the text. "601" becomes
                // "6011", which is still out of range, yet the reason goes: it is cleared by the
                // typing and returns only when a button is pressed.
                QTest::keyClicks(p->*c.box, "1");
                EXPECT_EQ((p->*c.why)->text(), "");
            }));
        }
    }
    // Neither the refused value nor the valid ones beside it may be kept. Replacing was ticked in
    // every pass, and the open window still adds.
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(m_pFrame->ActiveView()->PlainClickReplaces());
    EXPECT_TRUE(m_pFrame->Action(kGridOff)->isChecked());
}

TEST_F(Preferences, ApplyAndOkApplyEverySettingAtOnceAndStoreIt)
{
    // Two windows, so that a setting which reaches only the active one is noticed.
    CQuarvexEditorView* pFirst = NewView(5);
    CQuarvexEditorView* pSecond = NewView(5);
    ASSERT_TRUE(pFirst && pSecond);
    CTestPictureSet other;
    other.AddFullSet();
    const QString folder = other.Dir().absolutePath();
    ASSERT_TRUE(Answer([&](CPreferencesDlg* p) {
        // Nothing is stored yet, so the box shows the folder the editor was started with.
        EXPECT_EQ(p->m_editGameFolder->text(), m_set.Dir().absolutePath());
        p->m_editGameFolder->setText(folder);
        p->m_editIdle->setText("7");
        p->m_editMax->setText("45");
        ChooseGrid(p, 10);
        p->m_radioReplaces->setChecked(true);
        Press(p, QDialogButtonBox::Apply);
        ASSERT_TRUE(p->isVisible());
        // Applied while the dialog is still open.
        EXPECT_TRUE(m_pFrame->Action(kGrid10)->isChecked());
        EXPECT_TRUE(pFirst->PlainClickReplaces());
        // Changed again after Apply, so that OK has something new to apply: the store and the
        // windows must end at 25 and not at 10.
        ChooseGrid(p, -1, "25");
        Press(p, QDialogButtonBox::Ok);
        EXPECT_FALSE(p->isVisible());
    }));
    const QSettings store;
    // The keys are spelled out here instead of using the constants, so that a changed constant,
    // which would lose the users' stored settings, fails the test. The dialog works in seconds and
    // the store in milliseconds: 7 becomes 7000 and 45 becomes 45000.
    EXPECT_EQ(store.value("Settings/GameFolder").toString(), folder);
    EXPECT_EQ(store.value("Recovery/IdleMilliseconds").toInt(), 7000);
    EXPECT_EQ(store.value("Recovery/MaxMilliseconds").toInt(), 45000);
    EXPECT_EQ(store.value("View/GridStep").toInt(), 25);
    EXPECT_EQ(store.value("View/GridCustomStep").toInt(), 25);
    EXPECT_TRUE(store.value("Selection/PlainClickReplaces").toBool());
    // The grid's menu ticks its Custom item, named with the step.
    EXPECT_TRUE(m_pFrame->Action(kGridCustom)->isChecked());
    EXPECT_EQ(m_pFrame->Action(kGridCustom)->text(), "&Custom (25 Pixels)...");
    for (CChildFrame* pFrame : Windows()) {
        EXPECT_EQ(pFrame->View()->Grid().Step(), 25);
        EXPECT_TRUE(pFrame->View()->PlainClickReplaces());
        EXPECT_EQ(pFrame->Document()->Autosaver()->IdleMilliseconds(), 7000);
        EXPECT_EQ(pFrame->Document()->Autosaver()->MaxMilliseconds(), 45000);
        // Their pictures stay those they were opened with.
        EXPECT_EQ(pFrame->View()->ImageStore().GameDir().absolutePath(), m_set.Dir().absolutePath());
    }
    // A window opened from now on loads the new folder's pictures and follows the rest too.
    EXPECT_EQ(m_pFrame->GameFolder().absolutePath(), folder);
    // Opened after the change, unlike the two above, which keep the pictures of the old folder.
    CQuarvexEditorView* pNew = NewView(5);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->ImageStore().GameDir().absolutePath(), folder);
    EXPECT_TRUE(pNew->PlainClickReplaces());
    EXPECT_EQ(pNew->Grid().Step(), 25);
    EXPECT_EQ(pNew->Document().Autosaver()->IdleMilliseconds(), 7000);
}

TEST_F(Preferences, ARunningAutosaverWaitsTheNewTimeAtOnce)
{
    // Written straight to the store, since the dialog takes a wait of at most 600 seconds. This
    // comes before the view is opened so that its autosaver starts with the hour.
    QSettings().setValue(CEditorSettings::kIdleKey, 3600 * 1000);
    QSettings().setValue(CEditorSettings::kMaxKey, 3600 * 1000);
    CQuarvexEditorView* pView = NewView(5);
    ASSERT_NE(pView, nullptr);
    // An edit is what starts the wait; without one there would be no running timer to shorten.
    pView->Document().PlaceObject(PicturedObject(pView->ImageStore(), 'k', 1, 0, 100, 100));
    CAutosaver* pAutosaver = pView->Document().Autosaver();
    ASSERT_GT(pAutosaver->IdleTimeLeft(), 3000 * 1000); // an hour's wait under way
    ASSERT_TRUE(Answer([](CPreferencesDlg* p) {
        // A stored value above the dialog's own limit is shown as it is, 3,600,000 milliseconds as
        // 3600 seconds.
        EXPECT_EQ(p->m_editIdle->text(), "3600");
        p->m_editIdle->setText("2");
        p->m_editMax->setText("600");
        Press(p, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(pAutosaver->IdleMilliseconds(), 2000);
    EXPECT_EQ(pAutosaver->MaxMilliseconds(), 600000);
    // The wait under way now ends within the new two seconds (a coarse timer may add 5%), not in an hour.
    EXPECT_GE(pAutosaver->IdleTimeLeft(), 0);
    EXPECT_LE(pAutosaver->IdleTimeLeft(), 2100);
}

TEST_F(Preferences, TheGridIsOneSettingWithViewGrid)
{
    // The menu's choice is the dialog's next time.
    m_pFrame->Action(kGrid40)->trigger();
    ASSERT_TRUE(Answer([](CPreferencesDlg* p) {
        EXPECT_EQ(p->m_cbGridStep->currentData().toInt(), 40);
        // The box for a custom step is in use only while Custom is chosen, and 40 is one of the
        // fixed steps.
        EXPECT_FALSE(p->m_editCustomStep->isEnabled());
    }));
    // The menu's Custom item asks for the step in a dialog of its own, so the answer is armed
    // before the item is triggered.
    AnswerNextDialog<CGridStepDlg>([](CGridStepDlg* p) {
        p->m_editStep->setText("15");
        p->accept();
    });
    m_pFrame->Action(kGridCustom)->trigger();
    ASSERT_TRUE(Answer([](CPreferencesDlg* p) {
        EXPECT_EQ(p->m_cbGridStep->currentText(), "Custom");
        EXPECT_TRUE(p->m_editCustomStep->isEnabled());
        EXPECT_EQ(p->m_editCustomStep->text(), "15");
        // And the dialog's is the menu's at once.
        ChooseGrid(p, 0);
        Press(p, QDialogButtonBox::Ok);
    }));
    EXPECT_TRUE(m_pFrame->Action(kGridOff)->isChecked());
    EXPECT_FALSE(m_pFrame->Action(kGridToggle)->isChecked());
    // Ctrl+' brings back the step the grid had.
    m_pFrame->Action(kGridToggle)->trigger();
    // Turning the grid off in the dialog must not forget the last step: the toggle returns to the
    // custom 15.
    EXPECT_TRUE(m_pFrame->Action(kGridCustom)->isChecked());
    ASSERT_TRUE(Answer([](CPreferencesDlg* p) {
        EXPECT_EQ(p->m_cbGridStep->currentText(), "Custom");
        EXPECT_EQ(p->m_editCustomStep->text(), "15");
    }));
}

TEST_F(Preferences, TheValuesComeBackInTheDialogAndInANewEditor)
{
    CTestPictureSet other;
    other.AddFullSet();
    // Filling in and checking are kept apart so that the same check can run twice, first in the
    // same editor and then in a new one.
    const auto set = [&](CPreferencesDlg* p) {
        p->m_editGameFolder->setText(other.Dir().absolutePath());
        p->m_editIdle->setText("12");
        p->m_editMax->setText("120");
        ChooseGrid(p, -1, "7");
        p->m_radioReplaces->setChecked(true);
        Press(p, QDialogButtonBox::Ok);
    };
    const auto expect = [&](CPreferencesDlg* p) {
        EXPECT_EQ(p->m_editGameFolder->text(), other.Dir().absolutePath());
        EXPECT_EQ(p->m_editIdle->text(), "12");
        EXPECT_EQ(p->m_editMax->text(), "120");
        EXPECT_EQ(p->m_cbGridStep->currentText(), "Custom");
        EXPECT_EQ(p->m_editCustomStep->text(), "7");
        EXPECT_TRUE(p->m_radioReplaces->isChecked());
        EXPECT_FALSE(p->m_radioAdds->isChecked());
    };
    ASSERT_TRUE(Answer(set));
    ASSERT_TRUE(Answer(expect));
    // A new editor reads them from the store: here started on the folder it was given.
    m_pFrame = std::make_unique<CMainFrame>(other.Dir());
    // The assignment has destroyed the fixture's first main window, and Answer and NewWindow work
    // on the new one from here. The test keeps no pointer into the old window.
    m_pFrame->show();
    ASSERT_TRUE(Answer(expect));
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->PlainClickReplaces());
    EXPECT_EQ(pView->Grid().Step(), 7);
    // Twelve seconds in the dialog are 12000 milliseconds in the autosaver.
    EXPECT_EQ(pView->Document().Autosaver()->IdleMilliseconds(), 12000);
    EXPECT_EQ(pView->Document().Autosaver()->MaxMilliseconds(), 120000);
}

TEST_F(Preferences, CancelStoresAndChangesNothing)
{
    CQuarvexEditorView* pView = NewView(5);
    ASSERT_NE(pView, nullptr);
    CTestPictureSet other;
    other.AddFullSet();
    // Taken after the view is open, so that only what the dialog does can make a difference.
    const auto before = Store();
    ASSERT_TRUE(Answer([&](CPreferencesDlg* p) {
        // All the settings are changed to values that OK would accept, so Cancel alone is the
        // reason that nothing is kept.
        p->m_editGameFolder->setText(other.Dir().absolutePath());
        p->m_editIdle->setText("9");
        p->m_editMax->setText("99");
        ChooseGrid(p, 20);
        p->m_radioReplaces->setChecked(true);
        Press(p, QDialogButtonBox::Cancel);
        EXPECT_FALSE(p->isVisible());
    }));
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(m_pFrame->GameFolder().absolutePath(), m_set.Dir().absolutePath());
    EXPECT_TRUE(m_pFrame->Action(kGridOff)->isChecked());
    EXPECT_EQ(pView->Grid().Step(), 0);
    EXPECT_FALSE(pView->PlainClickReplaces());
    // 3000 milliseconds is the default wait, not the 9 seconds typed.
    EXPECT_EQ(pView->Document().Autosaver()->IdleMilliseconds(), 3000);
}

// Objects A and C selected, B not, each 40 x 40 on tile 0; the click rule chosen in the dialog.
class ClickRule : public Preferences {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the main window that NewView needs.
        Preferences::SetUp();
        m_pView = NewView(5);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_pView without checking it.
        ASSERT_NE(m_pView, nullptr);
        // Room enough that the objects never move, so the pointers kept stay valid.
        m_pView->GameMap()->m_vecTiles[0].reserve(8);
        // All three have the same height on the map and lie 200 apart: A spans 100 to 139 across,
        // B 300 to 339 and C 500 to 539, which leaves room for a band around B alone.
        m_pA = Add(100, 100);
        m_pB = Add(300, 100);
        m_pC = Add(500, 100);
    }
    // Writes straight into the map and not through the document, so the set-up does not count as
    // an edit. The pointer returned stays valid only while tile 0 holds no more than the 8 objects
    // reserved for it.
    CGameObject* Add(int x, int y)
    {
        CGameObject o;
        o.m_nTile = 0;
        o.m_cType = 'b';
        o.m_nSubtype = 30;
        o.m_nX = x;
        o.m_nY = y;
        o.m_nWidth = o.m_nHeight = 40;
        o.m_nFlag = 1;
        return &m_pView->GameMap()->m_vecTiles[0].emplace_back(o);
    }
    // Sets the rule through the dialog, so these tests also cover the way from the dialog to an
    // open view. An ASSERT that fails here leaves only this helper; the test calling it goes on.
    void Choose(bool bReplaces)
    {
        ASSERT_TRUE(Answer([bReplaces](CPreferencesDlg* p) {
            (bReplaces ? p->m_radioReplaces : p->m_radioAdds)->setChecked(true);
            Press(p, QDialogButtonBox::Ok);
        }));
        ASSERT_EQ(m_pView->PlainClickReplaces(), bReplaces);
    }
    // Mouse events use the viewport's coordinates. With the view scrolled by (20, 0), the map's
    // point (120, 120) is at (100, 120).
    QPoint OnScreen(QPoint ptMap) const { return ptMap - m_pView->ScrollPosition(); }
    static QPoint Middle(const CGameObject* p) { return {p->m_nX + 20, p->m_nY + 20}; }
    // Builds the event as Qt would. A press has the left button both as its cause and as held, a
    // move has no cause but the button held, and a release has the left button as its cause and
    // none held. It goes to the viewport, where a scroll area receives its mouse events.
    void Mouse(QEvent::Type type, QPoint ptMap, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(OnScreen(ptMap));
        const bool bMove = type == QEvent::MouseMove;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at), bMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, modifiers);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    // Names of the selected objects, in selection order.
    std::string Selected() const
    {
        // An object that is none of the three shows as '?', so a stray selection fails the
        // comparison and is visible in the message.
        std::string names;
        for (const CGameObject* p : m_pView->SelectedObjects())
            names += p == m_pA ? 'A' : p == m_pB ? 'B' : p == m_pC ? 'C' : '?';
        return names;
    }

    CQuarvexEditorView* m_pView = nullptr;
    // These point into tile 0's vector, which owns the objects; nothing here deletes them.
    CGameObject* m_pA = nullptr;
    CGameObject* m_pB = nullptr;
    CGameObject* m_pC = nullptr;
};

TEST_F(ClickRule, AClickSelectsByTheRuleChosenAndItsKeys)
{
    // Below all three objects, which end at 139 down the map, so a click here hits none of them.
    const QPoint empty(300, 250);
    // Each click starts with A and C selected. The expected text is in selection order, so "ACB"
    // means that B was added last.
    const struct {
        bool bReplaces;
        Qt::KeyboardModifiers modifiers;
        char cTarget; // 'A' selected, 'B' not, ' ' empty space
        const char* pszAfter;
    } cases[] = {
        // The editor's own way, whatever key is held.
        {false, Qt::NoModifier, 'B', "ACB"},
        {false, Qt::NoModifier, 'A', "AC"},
        {false, Qt::ControlModifier, 'A', "AC"},
        {false, Qt::ShiftModifier, 'B', "ACB"},
        {false, Qt::NoModifier, ' ', ""},
        {false, Qt::ControlModifier, ' ', ""},
        // Most editors' way.
        {true, Qt::NoModifier, 'B', "B"},
        {true, Qt::NoModifier, 'A', "AC"}, // kept, so that a drag moves them all
        {true, Qt::ControlModifier, 'B', "ACB"},
        {true, Qt::ControlModifier, 'A', "C"},
        {true, Qt::ShiftModifier, 'B', "ACB"},
        {true, Qt::ShiftModifier, 'A', "AC"},
        {true, Qt::NoModifier, ' ', ""},
        {true, Qt::ShiftModifier, ' ', "AC"},
        {true, Qt::ControlModifier, ' ', "AC"},
    };
    for (bool bReplaces : {false, true}) {
        Choose(bReplaces);
        for (const auto& c : cases) {
            // The cases are run rule by rule, so the dialog is opened twice and not once for each
            // case.
            if (c.bReplaces != bReplaces)
                continue;
            m_pView->SelectObjects({m_pA, m_pC});
            const QPoint at = c.cTarget == 'A' ? Middle(m_pA) : c.cTarget == 'B' ? Middle(m_pB) : empty;
            QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, c.modifiers, OnScreen(at));
            EXPECT_EQ(Selected(), c.pszAfter)
                << (bReplaces ? "replaces" : "adds") << ", modifiers " << c.modifiers.toInt() << ", on " << c.cTarget;
        }
    }
    // Nothing moved and nothing was recorded: a click is no edit.
    EXPECT_FALSE(m_pView->IsModified());
}

TEST_F(ClickRule, ABandAddsWithShiftOrCtrlWhereAPlainClickReplaces)
{
    // Without the replace rule a band selects only what it encloses, even with Shift held; with
    // it, Shift or Ctrl adds to A and C.
    const struct {
        bool bReplaces;
        Qt::KeyboardModifiers modifiers;
        const char* pszAfter;
    } cases[] = {
        {false, Qt::NoModifier, "B"},     {false, Qt::ShiftModifier, "B"},    {true, Qt::NoModifier, "B"},
        {true, Qt::ShiftModifier, "ACB"}, {true, Qt::ControlModifier, "ACB"},
    };
    for (const auto& c : cases) {
        Choose(c.bReplaces);
        m_pView->SelectObjects({m_pA, m_pC});
        // Around B alone.
        Mouse(QEvent::MouseButtonPress, {280, 80}, c.modifiers);
        // The band covers 280 to 360 across and 80 to 160 down. B, from (300, 100) to (339, 139),
        // is wholly inside, while A ends at 139 across and C starts at 500.
        Mouse(QEvent::MouseMove, {360, 160}, c.modifiers);
        Mouse(QEvent::MouseButtonRelease, {360, 160}, c.modifiers);
        EXPECT_EQ(Selected(), c.pszAfter) << (c.bReplaces ? "replaces" : "adds") << ", " << c.modifiers.toInt();
    }
}

TEST_F(ClickRule, DraggingASelectedObjectMovesTheWholeSelectionWhereAPlainClickReplaces)
{
    Choose(true);
    // A is pressed without a key while it is already selected. Replacing the selection at that
    // moment would drop C, and the drag would then move A alone.
    m_pView->SelectObjects({m_pA, m_pC});
    Mouse(QEvent::MouseButtonPress, Middle(m_pA), Qt::NoModifier);
    Mouse(QEvent::MouseMove, Middle(m_pA) + QPoint(30, 50), Qt::NoModifier);
    Mouse(QEvent::MouseButtonRelease, Middle(m_pA) + QPoint(30, 50), Qt::NoModifier);
    EXPECT_EQ(QPoint(m_pA->m_nX, m_pA->m_nY), QPoint(130, 150));
    // C moves by the same (30, 50) as A, from (500, 100) to (530, 150), and B, which is not
    // selected, stays.
    EXPECT_EQ(QPoint(m_pC->m_nX, m_pC->m_nY), QPoint(530, 150));
    EXPECT_EQ(QPoint(m_pB->m_nX, m_pB->m_nY), QPoint(300, 100));
    EXPECT_EQ(Selected(), "AC");

    // Ctrl+click takes A out: what stays selected does not follow the pointer.
    Mouse(QEvent::MouseButtonPress, Middle(m_pA), Qt::ControlModifier);
    // Middle follows A to its new place at (130, 150), so the point pressed is (150, 170) and
    // still hits it.
    Mouse(QEvent::MouseMove, Middle(m_pA) + QPoint(30, 0), Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, Middle(m_pA) + QPoint(30, 0), Qt::ControlModifier);
    EXPECT_EQ(Selected(), "C");
    EXPECT_EQ(QPoint(m_pC->m_nX, m_pC->m_nY), QPoint(530, 150));
    EXPECT_EQ(QPoint(m_pA->m_nX, m_pA->m_nY), QPoint(130, 150));
}

TEST_F(Preferences, APageAddedToTheDialogCanRefuseAndThenNothingIsStored)
{
    int nApplied = 0;
    bool bPageAccepts = false;
    int nPageAsked = 0;
    CEditorSettings settings = CEditorSettings::Load();
    // The store was emptied in SetUp and the general page refuses an empty folder, so a valid one
    // is filled in; otherwise the added page would never be asked.
    settings.m_strGameFolder = m_set.Dir().absolutePath();
    // Built directly and not through the menu, so that a page can be added and the calls of the
    // apply function counted.
    CPreferencesDlg dlg(
        settings, [&nApplied](const CEditorSettings&) { ++nApplied; }, m_pFrame.get());
    // Not deleted here: the page becomes a child of the dialog's tabs and goes with them, and the
    // box goes with the page.
    auto* pPage = new QWidget;
    auto* pBox = new QLineEdit(pPage);
    pBox->setAccessibleName("Test box");
    // The function is the page's say on OK and Apply: false stops the dialog from storing
    // anything. It captures by reference, so the flag changed further down takes effect at the
    // next press.
    dlg.AddPage(pPage, "Test Page", [&] {
        ++nPageAsked;
        if (!bPageAccepts)
            pBox->setFocus();
        return bPageAccepts;
    });
    ASSERT_EQ(dlg.m_tabs->count(), 2);
    EXPECT_EQ(dlg.m_tabs->tabText(1), "Test Page");
    dlg.show();
    const auto before = Store();
    dlg.m_radioReplaces->setChecked(true);

    // The general page refuses first: the page is not asked.
    dlg.m_editIdle->setText("0");
    Press(&dlg, QDialogButtonBox::Ok);
    EXPECT_EQ(nPageAsked, 0);
    EXPECT_TRUE(dlg.isVisible());
    // Valid again, so from here only the added page can refuse.
    dlg.m_editIdle->setText("3");

    // The page refuses: it is shown, its box has the keyboard, and nothing is stored or applied.
    for (QDialogButtonBox::StandardButton eButton : {QDialogButtonBox::Ok, QDialogButtonBox::Apply}) {
        Press(&dlg, eButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.m_tabs->currentWidget(), pPage);
        EXPECT_EQ(dlg.focusWidget(), pBox);
        EXPECT_EQ(nApplied, 0);
        EXPECT_EQ(Store(), before);
    }
    // Once for each of the two presses; the press that the general page refused did not count.
    EXPECT_EQ(nPageAsked, 2);

    bPageAccepts = true;
    Press(&dlg, QDialogButtonBox::Ok);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Applied once, for the one press that was accepted. The function given to the dialog only
    // counts, so the stored value checked next was written by the dialog's side and not by that
    // function.
    EXPECT_EQ(nApplied, 1);
    EXPECT_TRUE(QSettings().value(CEditorSettings::kPlainClickReplacesKey).toBool());
}

TEST_F(Preferences, TheKeyboardReachesEveryControlInReadingOrder)
{
    ASSERT_TRUE(Answer([](CPreferencesDlg* p) {
        ChooseGrid(p, -1, "15"); // the custom step's box takes the keyboard only for a step of one's own
        EXPECT_EQ(p->focusWidget(), p->m_editGameFolder);
        std::vector<QWidget*> chain;
        // Follows Qt's focus chain, which is a ring through all the widgets of the window. It ends
        // on coming back to the first box, and the limit of 64 keeps a chain that never returns
        // there from looping for ever.
        for (QWidget* w = p->m_editGameFolder; chain.size() < 64; w = w->nextInFocusChain()) {
            // The ring also holds labels, containers and disabled controls, which Tab passes over;
            // only what Tab would stop at is kept.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == p)
                chain.push_back(w);
            if (w->nextInFocusChain() == p->m_editGameFolder)
                break;
        }
        const std::vector<QWidget*> order = {p->m_editGameFolder, p->m_btnBrowse,    p->m_editIdle,
                                             p->m_editMax,        p->m_cbGridStep,   p->m_editCustomStep,
                                             p->m_radioAdds,      p->m_radioReplaces};
        // Checked first because the next line reads that many entries from the start of the chain.
        ASSERT_GE(chain.size(), order.size());
        EXPECT_EQ(std::vector<QWidget*>(chain.begin(), chain.begin() + static_cast<long>(order.size())), order);
        // Then the buttons and the pages' tabs, before it comes round again.
        for (QDialogButtonBox::StandardButton e :
             {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Apply})
            EXPECT_NE(std::find(chain.begin(), chain.end(), p->m_buttons->button(e)), chain.end());
    }));
}
