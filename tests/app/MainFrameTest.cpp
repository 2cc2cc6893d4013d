#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CElidedLabel.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <map>
#include <set>

using namespace CommandIds;

namespace {

const int kViewCommandIds[] = {kSetBackgroundTile, kShowTileBoundaries, kShowTileNumbers, kFilePrint};
const int kAlwaysEnabled[] = {kFileNew, kFileOpen, kAppExit, kAppAbout, kShowPalette, kEditPreferences};
const int kNeverEnabled[] = {kCloseGameMap, kPlaceKeyMarkers};

class MainFrame : public CEditorFixture {};

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* p : actions)
        texts << (p->isSeparator() ? "-" : p->text());
    return texts;
}

} // namespace

TEST_F(MainFrame, CommandStatesWithAndWithoutAMapWindow)
{
    for (bool bWindow : {false, true}) {
        if (bWindow) {
            ASSERT_NE(NewWindow(), nullptr);
        }
        for (int id : kViewCommandIds)
            EXPECT_EQ(m_pFrame->Action(id)->isEnabled(), bWindow) << id;
        for (int id : kAlwaysEnabled)
            EXPECT_TRUE(m_pFrame->Action(id)->isEnabled()) << id;
        for (int id : kNeverEnabled)
            EXPECT_FALSE(m_pFrame->Action(id)->isEnabled()) << id;
    }
    m_pFrame->MdiArea()->closeAllSubWindows();
    EXPECT_FALSE(m_pFrame->Action(kFilePrint)->isEnabled());
    EXPECT_EQ(m_pFrame->windowTitle(), "QuarvexEditor");
}

TEST_F(MainFrame, MenusToolBarAndStatusBarCarryTheirTexts)
{
    const QList<QAction*> menus = m_pFrame->menuBar()->actions();
    ASSERT_EQ(Texts(menus), (QStringList{"&File", "&Edit", "&Map", "&View", "&Window", "&Help"}));
    EXPECT_EQ(Texts(menus[0]->menu()->actions()),
              (QStringList{"&New Game Map...", "&Open Game Map...\tCtrl-O", "&Close Game Map", "-", "&Save",
                           "Save &As...", "-", "Recent &Files", "-", "E&xit"}));
    EXPECT_EQ(Texts(menus[1]->menu()->actions()),
              (QStringList{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Paste in P&lace", "Dupl&icate", "&Delete",
                           "-", "Select &All", "Select Same T&ype", "Select &None", "-", "Pr&eferences..."}));
    EXPECT_FALSE(m_pFrame->Action(kEditUndo)->isEnabled());
    EXPECT_EQ(Texts(menus[2]->menu()->actions()),
              (QStringList{"Set &Background Tile...", "Current Object &Properties...", "Place &Key Marker Warnings...",
                           "&Go to tile...", "-", "&Copy", "Pa&ste", "-", "&Align", "&Replace with Current Item", "-",
                           "&Test Level", "St&op Test"}));
    EXPECT_EQ(Texts(menus[3]->menu()->actions()),
              (QStringList{"Show Tile &Boundaries", "Show Tile &Numbers", "Show Game Object &Palette", "&Grid", "-",
                           "Show &Kinds", "&Lock Kinds", "-", "&Tabbed Map Windows", "Show &Overview", "Show Obje&cts",
                           "Show &Issues", "Show Kinds Pan&el", "Con&sole"}));
    EXPECT_EQ(Texts(menus[4]->menu()->actions()),
              (QStringList{"&Tile", "&Cascade", "Ne&xt Window", "&Previous Window"}));
    EXPECT_EQ(m_pFrame->Action(kFileNew)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_TRUE(m_pFrame->Action(kOpenGameMap)->shortcut().isEmpty());

    auto* pToolBar = m_pFrame->findChild<QToolBar*>("ToolBar");
    ASSERT_NE(pToolBar, nullptr);
    QStringList tips;
    for (QAction* p : pToolBar->actions())
        tips << (p->isSeparator() ? "-" : p->toolTip());
    EXPECT_EQ(tips, (QStringList{"New", "Open", "Save", "-", "Print", "-", "Test Level"}));
    EXPECT_EQ(m_pFrame->Action(kFileSave)->statusTip(), "Save this game map to file");
    EXPECT_EQ(m_pFrame->findChild<QLabel*>("ReadyLabel")->text(), "Ready");
    for (const char* name : {"IndicatorCAP", "IndicatorNUM", "IndicatorSCRL"})
        EXPECT_NE(m_pFrame->findChild<QLabel*>(name), nullptr) << name;
}

TEST_F(MainFrame, HoveringAButtonShowsItsPromptThenReadyReturns)
{
    ASSERT_NE(NewWindow(), nullptr);
    QWidget* pButton = m_pFrame->findChild<QToolBar*>("ToolBar")->widgetForAction(m_pFrame->Action(kFilePrint));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->toolTip(), "Print");
    const QPointF at(2, 2);
    QEnterEvent enter(at, at, pButton->mapToGlobal(at));
    QApplication::sendEvent(pButton, &enter);
    EXPECT_EQ(m_pFrame->statusBar()->currentMessage(), "Print the active document");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pButton, &leave);
    EXPECT_TRUE(m_pFrame->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(m_pFrame->findChild<QLabel*>("ReadyLabel")->isVisible());
}

// Before, Ctrl+C, Ctrl+V and Ctrl+X were taken and dropped.
TEST_F(MainFrame, TheStandardEditKeysReachTheirCommandsFromTheMap)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    pView->setFocus();
    CGameObject o;
    o.m_nTile = 0;
    o.m_cType = 'k';
    o.m_nSubtype = 1;
    o.m_nX = o.m_nY = 100;
    o.m_nWidth = o.m_nHeight = 20;
    const std::pair<int, const char*> keys[] = {
        {kEditCopy, "Ctrl+C"},
        {kEditCopy, "Ctrl+Ins"},
        {kEditPaste, "Ctrl+V"},
        {kEditPaste, "Shift+Ins"},
        {kEditPasteInPlace, "Ctrl+Shift+V"},
        {kEditDuplicate, "Ctrl+D"},
        {kEditSelectAll, "Ctrl+A"},
        {kSelectNone, "Ctrl+Shift+A"},
        {kEditCut, "Ctrl+X"},
        {kEditCut, "Shift+Del"},
        {kEditClear, "Del"},
    };
    for (auto [id, key] : keys) {
        // Something to act on, each time.
        pView->Document().PlaceObject(o);
        pView->SelectObjects({&pView->GameMap()->m_vecTiles[0].back()});
        QSignalSpy spy(m_pFrame->Action(id), &QAction::triggered);
        QTest::keySequence(pView, QKeySequence(key));
        EXPECT_EQ(spy.count(), 1) << key;
    }
    // The keys between panes are the window's, wherever the keyboard is.
    for (auto [id, key] : {std::pair{kNextPane, "F6"}, std::pair{kPrevPane, "Shift+F6"}}) {
        QAction* pTaker = m_pFrame->Action(id);
        ASSERT_NE(pTaker, nullptr) << key;
        EXPECT_EQ(pTaker->shortcut(), QKeySequence(key));
        EXPECT_TRUE(pTaker->isEnabled());
        QSignalSpy spy(pTaker, &QAction::triggered);
        QTest::keySequence(pView, QKeySequence(key));
        EXPECT_EQ(spy.count(), 1) << key;
    }
}

TEST_F(MainFrame, EachWindowHasItsOwnPaletteRemovedWithIt)
{
    CChildFrame* pFirst = NewWindow();
    CChildFrame* pSecond = NewWindow();
    ASSERT_TRUE(pFirst && pSecond);
    QPointer<CTilePaletteDialog> pPalette = pFirst->View()->Palette();
    EXPECT_NE(pPalette, pSecond->View()->Palette());
    EXPECT_EQ(pFirst->DisplayTitle(), "New Map");
    EXPECT_EQ(pSecond->DisplayTitle(), "New Map");
    pFirst->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pPalette.isNull());
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList().size(), 1);
}

TEST_F(MainFrame, SwitchCheckMarksAreSharedWhileTheFlagsAreEachViews)
{
    CQuarvexEditorView* pFirst = NewView(2);
    m_pFrame->Action(kShowTileBoundaries)->trigger();
    EXPECT_FALSE(pFirst->ShowsTileBoundaries());
    EXPECT_FALSE(m_pFrame->Action(kShowTileBoundaries)->isChecked());
    CQuarvexEditorView* pSecond = NewView(2);
    EXPECT_TRUE(m_pFrame->Action(kShowTileBoundaries)->isChecked());
    EXPECT_TRUE(pSecond->ShowsTileBoundaries());
    EXPECT_FALSE(pFirst->ShowsTileBoundaries());
}

// Two maps, two picks: the dock shows the active window's palette, and each window places what
// was picked for it. Before, every window had a floating palette at the same spot, and the
// hidden one under the visible one decided what was placed.
TEST_F(MainFrame, ThePaletteDockActsForTheActiveWindow)
{
    CChildFrame* pFirst = NewWindow();
    CChildFrame* pSecond = NewWindow();
    ASSERT_TRUE(pFirst && pSecond);
    auto* pDock = m_pFrame->findChild<QDockWidget*>("PaletteDock");
    ASSERT_NE(pDock, nullptr);
    EXPECT_EQ(pDock->windowTitle(), "Game Object Palette");
    const auto pick = [](CQuarvexEditorView* pView, const char* pLabel) {
        QComboBox* pList = pView->Palette()->m_cbObjects;
        const int k = pList->findText(pLabel);
        pList->setCurrentIndex(k);
        emit pList->activated(k);
        return k;
    };
    m_pFrame->MdiArea()->setActiveSubWindow(pFirst);
    EXPECT_EQ(pDock->widget(), pFirst->View()->Palette());
    const int kA = pick(pFirst->View(), "key_a");
    m_pFrame->MdiArea()->setActiveSubWindow(pSecond);
    EXPECT_EQ(pDock->widget(), pSecond->View()->Palette());
    const int kB = pick(pSecond->View(), "key_b");
    for (auto [pFrame, k] : {std::pair{pFirst, kA}, std::pair{pSecond, kB}}) {
        m_pFrame->MdiArea()->setActiveSubWindow(pFrame);
        CQuarvexEditorView* pView = pFrame->View();
        const QPointF at(400, 100);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, pView->viewport()->mapToGlobal(at), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(pView->viewport(), &dbl);
        ASSERT_EQ(pView->GameMap()->ObjectCount(), 1);
        EXPECT_EQ(pView->GameMap()->m_vecTiles[0].front().m_nImageIndex, k);
    }
}

TEST_F(MainFrame, ThePaletteTickTellsTheTruthAndAPickGivesTheKeyboardBack)
{
    CQuarvexEditorView* pView = NewView(2);
    auto* pDock = m_pFrame->findChild<QDockWidget*>("PaletteDock");
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    EXPECT_TRUE(m_pFrame->Action(kShowPalette)->isChecked());
    pDock->close(); // its own close box
    EXPECT_FALSE(m_pFrame->Action(kShowPalette)->isChecked());
    m_pFrame->Action(kShowPalette)->trigger();
    EXPECT_TRUE(pDock->isVisible());
    EXPECT_TRUE(m_pFrame->Action(kShowPalette)->isChecked());

    QComboBox* pList = pView->Palette()->m_cbObjects;
    pList->setFocus();
    emit pList->activated(2);
    EXPECT_TRUE(pView->hasFocus());
    const int nBefore = pList->currentIndex();
    QWheelEvent wheel(QPointF(5, 5), pList->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pList, &wheel);
    EXPECT_EQ(pList->currentIndex(), nBefore); // the list has no focus: the wheel is not for it
}

// Set Background Tile changes the active map, opens on that map's background, and closes when
// another map window becomes active (before, it went on changing the window it was opened from).
TEST_F(MainFrame, SetBackgroundTileActsOnTheActiveMap)
{
    CChildFrame* pFirst = NewWindow();
    CChildFrame* pSecond = NewWindow();
    ASSERT_TRUE(pFirst && pSecond);
    CSetBackgroundTileDialog* pFirstDlg = pFirst->View()->SetBackgroundDialog();
    CSetBackgroundTileDialog* pSecondDlg = pSecond->View()->SetBackgroundDialog();
    m_pFrame->MdiArea()->setActiveSubWindow(pSecond);
    m_pFrame->Action(kSetBackgroundTile)->trigger();
    ASSERT_TRUE(pSecondDlg->isVisible());
    EXPECT_FALSE(pFirstDlg->isVisible());
    pSecondDlg->m_cbBackground->setCurrentIndex(1);
    pSecondDlg->accept();
    EXPECT_EQ(pSecond->View()->GameMap()->m_strBackgroundName, "starfield.bmp");
    EXPECT_EQ(pFirst->View()->GameMap()->m_strBackgroundName, "nebula.bmp");

    m_pFrame->MdiArea()->setActiveSubWindow(pFirst);
    m_pFrame->Action(kSetBackgroundTile)->trigger();
    ASSERT_TRUE(pFirstDlg->isVisible());
    EXPECT_EQ(pFirstDlg->m_cbBackground->currentIndex(), 0);
    m_pFrame->MdiArea()->setActiveSubWindow(pSecond);
    EXPECT_FALSE(pFirstDlg->isVisible());
    m_pFrame->Action(kSetBackgroundTile)->trigger();
    EXPECT_EQ(pSecondDlg->m_cbBackground->currentIndex(), 1);
    pSecondDlg->m_cbBackground->setCurrentIndex(0);
    pSecondDlg->accept();
    EXPECT_EQ(pSecond->View()->GameMap()->m_strBackgroundName, "nebula.bmp");
    EXPECT_EQ(pFirst->View()->GameMap()->m_strBackgroundName, "nebula.bmp");
    EXPECT_FALSE(pFirst->View()->IsModified());
}

TEST_F(MainFrame, OneTitleInEveryWindowState)
{
    CChildFrame* pFrame = NewWindow();
    ASSERT_NE(pFrame, nullptr);
    pFrame->showMaximized();
    pFrame->View()->SetModified(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pFrame->windowTitle(), "QuarvexEditor - New Map*");
    pFrame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pFrame->windowTitle(), "QuarvexEditor - New Map*");
}

// Before, the main window opened at 1024 x 768 whatever the screen, and a map window beside the
// palette dock was cut at about 720 of the map's 800 pixels.
TEST_F(MainFrame, WindowsFitTheScreenAndTheMapsWidth)
{
    const QRect available = m_pFrame->screen()->availableGeometry();
    EXPECT_GE(m_pFrame->width(), available.width() * 8 / 10);
    EXPECT_GE(m_pFrame->height(), available.height() * 8 / 10);
    m_pFrame->resize(1600, 1200); // room for the palette dock and a whole map's width
    CChildFrame* pChild = NewWindow();
    ASSERT_NE(pChild, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GE(pChild->View()->viewport()->width(), CGameMap::kTileWidth);
    EXPECT_EQ(pChild->View()->horizontalScrollBar()->maximum(), 0);

    // Size and tabs come back on the next start.
    m_pFrame->Action(kTabbedWindows)->setChecked(true);
    m_pFrame->showNormal();
    m_pFrame->resize(700, 500);          // within the offscreen screen, where nothing is moved to fit
    const QSize size = m_pFrame->size(); // as tall as the docks need
    ASSERT_TRUE(m_pFrame->close());
    CMainFrame next(m_set.Dir());
    EXPECT_EQ(next.size(), size);
    EXPECT_EQ(next.MdiArea()->viewMode(), QMdiArea::TabbedView);
    next.Action(kTabbedWindows)->setChecked(false);
}

// Tabbed map windows have no title bars; a tab's own close button closes its window, asking first
// when its map has unsaved changes.
TEST_F(MainFrame, ATabsCloseButtonClosesItsMapWindow)
{
    m_pFrame->Action(kTabbedWindows)->setChecked(true);
    CChildFrame* pKept = NewWindow();
    CChildFrame* pClosed = NewWindow();
    ASSERT_TRUE(pKept && pClosed);
    CGameObject key;
    key.m_nTile = 0;
    key.m_cType = 'k';
    key.m_nSubtype = 1;
    key.m_nX = 100;
    key.m_nY = 100;
    pClosed->View()->Document().PlaceObject(key);
    QCoreApplication::processEvents();
    auto* pTabs = m_pFrame->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->count(), 2);
    QWidget* pButton = pTabs->tabButton(1, QTabBar::RightSide);
    ASSERT_NE(pButton, nullptr);
    m_eAnswer = QMessageBox::Discard;
    QTest::mouseClick(pButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{pKept});
    EXPECT_EQ(m_vecMessages.size(), 1u); // the save question
    m_pFrame->Action(kTabbedWindows)->setChecked(false);
}

namespace {

// The keyboard letter of a menu text, lower case; none for a text without one.
QChar Mnemonic(const QString& strText)
{
    const QString text = strText.section('\t', 0, 0);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower();
        ++i; // "&&" is an ampersand
    }
    return {};
}

// Each item of the menu (and of its submenus, opened as the user would) has a letter no other
// item of the same menu has.
void ExpectLettersOfTheirOwn(QMenu* pMenu, const QString& strPath)
{
    emit pMenu->aboutToShow(); // lists made as the menu opens
    std::map<QChar, QString> taken;
    for (QAction* pAction : pMenu->actions()) {
        // A greyed "(no recent files)" row says the list is empty; it is nothing to choose.
        if (pAction->isSeparator() || !pAction->isVisible() || pAction->text().startsWith('('))
            continue;
        const QString where = strPath + " > " + pAction->text();
        EXPECT_FALSE(pAction->text().trimmed().isEmpty()) << where.toStdString();
        const QChar c = Mnemonic(pAction->text());
        EXPECT_FALSE(c.isNull()) << where.toStdString() << " has no keyboard letter";
        if (!c.isNull()) {
            const auto [it, bNew] = taken.emplace(c, pAction->text());
            EXPECT_TRUE(bNew) << where.toStdString() << " shares its letter with " << it->second.toStdString();
        }
        if (pAction->menu())
            ExpectLettersOfTheirOwn(pAction->menu(), where);
    }
}

} // namespace

// Before, the Map and View items had no letter, Map > Paste clashed with Properties, and the View
// menu ended in an empty grey row.
TEST_F(MainFrame, EveryMenuItemHasAKeyboardLetterOfItsOwn)
{
    ASSERT_NE(NewWindow(), nullptr);
    ASSERT_NE(NewWindow(), nullptr); // listed in the Window menu
    std::set<QChar> titles;
    for (QAction* pMenu : m_pFrame->menuBar()->actions()) {
        const QChar c = Mnemonic(pMenu->text());
        EXPECT_FALSE(c.isNull()) << pMenu->text().toStdString();
        EXPECT_TRUE(titles.insert(c).second) << pMenu->text().toStdString();
        ExpectLettersOfTheirOwn(pMenu->menu(), pMenu->text());
    }
    // Alt and a menu's letter anywhere in the window opens that menu, not a dock's control.
    for (QWidget* pWidget : m_pFrame->findChildren<QWidget*>()) {
        QString text;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            text = pButton->text();
        else if (auto* pLabel = qobject_cast<QLabel*>(pWidget); pLabel && pLabel->buddy())
            text = pLabel->text();
        const QChar c = Mnemonic(text);
        EXPECT_TRUE(c.isNull() || !titles.count(c)) << text.toStdString() << " takes Alt+" << QString(c).toStdString();
    }

    // Alt+M opens the Map menu from the map, every time.
    QMenu* pMap = m_pFrame->menuBar()->actions()[2]->menu();
    for (int i = 0; i < 3; ++i) {
        // As a click on the map would (the offscreen platform gives the window back to no one when
        // a menu closes).
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        m_pFrame->ActiveView()->setFocus();
        QTest::keyClick(m_pFrame->ActiveView(), Qt::Key_M, Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), pMap) << "try " << i;
        QTest::keyClick(pMap, Qt::Key_Escape);
    }
}

// Before, the position kept the old place after PgDn or a wheel notch until the mouse moved, and
// the count of the window left behind stayed over the next one.
TEST_F(MainFrame, TheStatusBarFollowsTheMapUnderThePointerAndTheActiveWindow)
{
    QLabel* pLabel = m_pFrame->findChild<QLabel*>("PositionLabel");
    CQuarvexEditorView* pFirst = NewView(10);
    ASSERT_NE(pFirst, nullptr);
    CChildFrame* pFirstFrame = m_pFrame->ActiveChild();
    for (int x : {100, 200, 300})
        pFirst->Document().PlaceObject(PicturedObject(pFirst->ImageStore(), 'k', 1, 0, x, 50));
    m_pFrame->Action(kEditSelectAll)->trigger();
    const QPointF at(250, 100);
    QMouseEvent move(QEvent::MouseMove, at, pFirst->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pFirst->viewport(), &move);
    // The first selected object, by its picture's label and place, and how many are selected.
    const QString selected =
        pFirst->ImageStore().GetLabel(pFirst->GameMap()->m_vecTiles[0][0].m_nImageIndex) + ", tile 0, x 100, y 50";
    EXPECT_EQ(pLabel->text(), "x 250, y 100 (tile 0, y 100)    " + selected + "; 1 of 3 selected");

    const auto expected = [pFirst, selected] {
        const int y = pFirst->ScrollPosition().y() + 100;
        return QString("x 250, y %1 (tile %2, y %3)    %4; 1 of 3 selected")
            .arg(y)
            .arg(y / 360)
            .arg(y % 360)
            .arg(selected);
    };
    QTest::keyClick(pFirst, Qt::Key_PageDown);
    ASSERT_GT(pFirst->ScrollPosition().y(), 0);
    EXPECT_EQ(pLabel->text(), expected());
    QWheelEvent wheel(at, pFirst->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    const int nBefore = pFirst->ScrollPosition().y();
    QApplication::sendEvent(pFirst->viewport(), &wheel);
    ASSERT_GT(pFirst->ScrollPosition().y(), nBefore);
    EXPECT_EQ(pLabel->text(), expected());

    // Another window: its own counts, and nothing of the first one's meanwhile.
    CQuarvexEditorView* pSecond = NewView(3);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pLabel->text(), "");
    pFirst->Document().Selection().Set({pFirst->Document().Selection().Refs().front()});
    EXPECT_EQ(pLabel->text(), "");
    m_pFrame->MdiArea()->setActiveSubWindow(pFirstFrame);
    EXPECT_TRUE(pLabel->text().endsWith("    " + selected)) << pLabel->text().toStdString();
    m_eAnswer = QMessageBox::Discard;
    m_pFrame->MdiArea()->closeAllSubWindows();
    EXPECT_EQ(pLabel->text(), "");
}

// Before, a long Current Object line ("goodie_double_laser_speed (1 of 240000 selected)") widened
// the dock and pushed the map window's right side under it.
TEST_F(MainFrame, ThePaletteDockKeepsItsWidthWhateverItShows)
{
    m_pFrame->resize(1280, 800);
    m_set.Add("images/game/background_objects/platform.bmp", QSize(600, 40));   // wider than any dock
    m_set.Add("images/game/background_objects/alien_beam.bmp", QSize(20, 400)); // taller than the preview
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    auto* pDock = m_pFrame->findChild<QDockWidget*>("PaletteDock");
    QCoreApplication::processEvents();
    const int nDock = pDock->width();
    const int nGrid = pView->Palette()->m_listPictures->mapTo(pDock, QPoint()).y();
    const int nArea = m_pFrame->MdiArea()->width();
    CTilePaletteDialog* pPalette = pView->Palette();
    for (int x = 0; x < 600; x += 50)
        pView->Document().PlaceObject(PicturedObject(pView->ImageStore(), 'g', 19, 1, x, 100));
    m_pFrame->Action(kEditSelectAll)->trigger();
    const QString name = "goodie_double_laser_speed (1 of 12 selected)";
    // The widest picture of the set as the current item.
    QComboBox* pList = pPalette->m_cbObjects;
    const int k = pList->findText("platform");
    ASSERT_GE(k, 0);
    pList->setCurrentIndex(k);
    emit pList->activated(k);
    QTest::qWait(50); // the layouts of the palette, the dock and the window, one after another
    EXPECT_EQ(pDock->width(), nDock);
    EXPECT_EQ(m_pFrame->MdiArea()->width(), nArea);
    auto* pName = qobject_cast<CElidedLabel*>(pPalette->m_staticObjectName);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->text(), name);
    EXPECT_EQ(pName->toolTip(), name); // the whole text, where the line is cut
    EXPECT_TRUE(pName->ShownText().contains(QChar(0x2026))) << pName->ShownText().toStdString();
    EXPECT_TRUE(pName->ShownText().endsWith("selected)"));
    EXPECT_LE(pPalette->m_ctlPicture->pixmap().width(), pPalette->m_ctlPicture->width());
    // The grid below stays where it is whatever the picture's height.
    const int kBeam = pList->findText("alien_beam");
    ASSERT_GE(kBeam, 0);
    pList->setCurrentIndex(kBeam);
    emit pList->activated(kBeam);
    QTest::qWait(50);
    EXPECT_EQ(pPalette->m_listPictures->mapTo(pDock, QPoint()).y(), nGrid);
    EXPECT_LE(pPalette->m_ctlPicture->pixmap().height(), pPalette->m_ctlPicture->height());
}
