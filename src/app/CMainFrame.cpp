#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CChildFrame.h"
#include "CGameFolder.h"
#include "CGridMenu.h"
#include "CKeyboardShortcutsDlg.h"
#include "CKindsMenu.h"
#include "CMapWindowArranger.h"
#include "CPaneCycle.h"
#include "CRecentFilesMenu.h"
#include "CSpokenStatus.h"
#include "CTestLevel.h"
#include "CToolBarIcons.h"
#include "CWindowMenu.h"
#include "dialogs/CFileDialogs.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/CPreferencesDlg.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTestCommandsPage.h"
#include "dialogs/CTilePaletteDialog.h"
#include "dialogs/CUserGuideWindow.h"
#include "docks/CConsoleDock.h"
#include "docks/CIssuesDock.h"
#include "docks/CKindsDock.h"
#include "docks/CObjectsDock.h"
#include "docks/COverviewDock.h"
#include "docks/COverviewWidget.h"
#include "docks/CPaletteDock.h"
#include "document/CAutosaver.h"
#include "document/CEditActions.h"
#include "document/CEditorSettings.h"
#include "document/CRecoveryStore.h"
#include "resources/CommandIds.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <tuple>

using namespace CommandIds;

namespace {

const QString kAppName = "QuarvexEditor";
// The docks' places as saved: a layout saved before the overview had the left column to itself is
// not restored, so that the overview shows a long level again.
constexpr int kDockLayout = 1;
constexpr int kOverviewWidth = 200;

// The commands the active map view carries out.
const std::pair<int, std::function<void(CQuarvexEditorView&)>> kViewCommands[] = {
    {kSetBackgroundTile, &CQuarvexEditorView::OnSetBackgroundTile},
    {kShowTileBoundaries, &CQuarvexEditorView::OnShowTileBoundaries},
    {kShowTileNumbers, &CQuarvexEditorView::OnShowTileNumbers},
    {kFilePrint, &CQuarvexEditorView::OnFilePrint},
    {kOpenGameMap, &CQuarvexEditorView::OnOpenGameMap},
    {kFileSave, [](CQuarvexEditorView& v) { v.OnSaveGameMap(); }},
    {kFileSaveAs, [](CQuarvexEditorView& v) { v.OnSaveAs(); }},
    {kObjectProperties, &CQuarvexEditorView::OnObjectProperties},
    {kGoToTile, &CQuarvexEditorView::OnGoToTile},
    {kCopyObjects, &CQuarvexEditorView::OnCopyObjects},
    {kPasteObjects, &CQuarvexEditorView::OnPasteObjects},
    {kEditUndo, &CQuarvexEditorView::OnUndo},
    {kEditRedo, &CQuarvexEditorView::OnRedo},
};

// The palette's item that the view places, or -1.
int CurrentItem(const CQuarvexEditorView& view)
{
    const CTilePaletteDialog* pPalette = view.Palette();
    return pPalette && pPalette->HasCurrentItem() ? pPalette->m_nCurrentObject : -1;
}

// The Edit menu's commands, which the edit actions carry out on the active document. Paste asks
// the active view where the pointer is.
const std::pair<int, std::function<void(CEditActions&, CQuarvexEditorView&)>> kEditCommands[] = {
    {kEditCut, [](CEditActions& a, CQuarvexEditorView&) { a.Cut(); }},
    {kEditCopy, [](CEditActions& a, CQuarvexEditorView&) { a.Copy(); }},
    {kEditPaste, [](CEditActions& a, CQuarvexEditorView& v) { a.PasteAt(v.PastePoint()); }},
    {kEditPasteInPlace, [](CEditActions& a, CQuarvexEditorView&) { a.PasteInPlace(); }},
    {kEditDuplicate, [](CEditActions& a, CQuarvexEditorView&) { a.Duplicate(); }},
    {kEditClear, [](CEditActions& a, CQuarvexEditorView&) { a.Delete(); }},
    {kEditSelectAll, [](CEditActions& a, CQuarvexEditorView&) { a.SelectAll(); }},
    {kSelectSameType, [](CEditActions& a, CQuarvexEditorView&) { a.SelectSameType(); }},
    {kSelectNone, [](CEditActions& a, CQuarvexEditorView&) { a.SelectNone(); }},
    {kAlignLeft, [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::Left); }},
    {kAlignHorizontalCentres,
     [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::HorizontalCentres); }},
    {kAlignRight, [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::Right); }},
    {kAlignTop, [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::Top); }},
    {kAlignVerticalCentres,
     [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::VerticalCentres); }},
    {kAlignBottom, [](CEditActions& a, CQuarvexEditorView&) { a.Align(CArrangement::EAlign::Bottom); }},
    {kDistributeHorizontally,
     [](CEditActions& a, CQuarvexEditorView&) { a.Distribute(CArrangement::EAxis::Horizontal); }},
    {kDistributeVertically, [](CEditActions& a, CQuarvexEditorView&) { a.Distribute(CArrangement::EAxis::Vertical); }},
    {kReplaceWithItem, [](CEditActions& a, CQuarvexEditorView& v) { a.ReplaceWith(CurrentItem(v)); }},
};

// Aligning needs two selected objects, distributing three: the outermost stay where they are.
const int kAlignCommands[] = {kAlignLeft, kAlignHorizontalCentres, kAlignRight,
                              kAlignTop,  kAlignVerticalCentres,   kAlignBottom};
const int kDistributeCommands[] = {kDistributeHorizontally, kDistributeVertically};

// Commands that need selected objects, and those that need something on the clipboard.
const int kSelectionCommands[] = {kEditCut, kEditCopy, kEditDuplicate, kEditClear, kSelectSameType, kSelectNone};
const int kClipboardCommands[] = {kEditPaste, kEditPasteInPlace};

// Commands that work whatever window is active.
const int kAppCommands[] = {kFileNew,     kFileOpen,      kAppAbout,      kAppExit,
                            kShowPalette, kTabbedWindows, kHelpUserGuide, kHelpKeyboardShortcuts,
                            kNextPane,    kPrevPane};
// The grid is the whole editor's, with or without a map window.
const int kGridCommands[] = {kGridOff, kGrid5, kGrid10, kGrid20, kGrid40, kGridCustom, kGridToggle};

} // namespace

CMainFrame::CMainFrame(const QDir& dirGame)
    : m_dirGame(dirGame), m_pMdiArea(new QMdiArea(this)), m_pArranger(new CMapWindowArranger(m_pMdiArea)),
      m_pRecovery(std::make_unique<CRecoveryStore>(CRecoveryStore::DefaultFolder()))
{
    setWindowIcon(CToolBarIcons::Program());
    m_strTitle = kAppName;
    setWindowTitle(kAppName);
    setCentralWidget(m_pMdiArea);
    // The last size, place and maximised state, where they fit the screens now; at first most of
    // the screen.
    if (!restoreGeometry(QSettings().value("Settings/WindowGeometry").toByteArray())) {
        const QRect available = screen()->availableGeometry();
        resize(available.size() * 9 / 10);
        move(available.center() - rect().center());
    }
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreatePaletteDock();
    CreateTestLevel();
    CreatePanes();
    ConnectViewCommands();
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateActions);
    // A maximised map window adds " - [its title]" to this window's title; the title already
    // names the map, so it is put back.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& strTitle) {
        if (strTitle != m_strTitle)
            setWindowTitle(m_strTitle);
    });
    m_recentFiles.Load();
    m_bPlainClickReplaces = CEditorSettings::Load().m_bPlainClickReplaces;
    Action(kTabbedWindows)->setChecked(QSettings().value("Settings/TabbedWindows", false).toBool());
    UpdateActions();
}

CMainFrame::~CMainFrame()
{
    // The guide has a window of its own, not a child of this one: it goes with the editor (closed
    // first, so that it keeps where it was left).
    if (m_pUserGuideWindow) {
        m_pUserGuideWindow->close();
        delete m_pUserGuideWindow;
    }
    // Close the map windows while this window is whole, routing nothing more to it.
    delete m_pArranger;
    m_pMdiArea->disconnect(this);
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        pWindow->disconnect(this);
        if (auto* pFrame = qobject_cast<CChildFrame*>(pWindow))
            pFrame->Document()->UndoStack().disconnect(this);
    }
    delete m_pMdiArea;
}

QAction* CMainFrame::AddAction(int nCommand, const QString& strText, const QString& strPrompt)
{
    auto* pAction = new QAction(strText, this);
    pAction->setData(nCommand);
    pAction->setStatusTip(strPrompt);
    m_mapActions[nCommand] = pAction;
    return pAction;
}

void CMainFrame::CreateActions()
{
    AddAction(kFileNew, "&New Game Map...", "Create a new Quarvex Alpha game map")->setShortcut(QKeySequence("Ctrl+N"));
    AddAction(kFileOpen, "Open", "Open an existing game map")->setShortcut(QKeySequence("Ctrl+O"));
    // The menu item shows Ctrl-O, but the key belongs to the generic Open above.
    AddAction(kOpenGameMap, "&Open Game Map...\tCtrl-O", "Open an existing game map");
    AddAction(kCloseGameMap, "&Close Game Map", "Close your current game map");
    AddAction(kFileSave, "&Save", "Save this game map to file")->setShortcut(QKeySequence("Ctrl+S"));
    AddAction(kFileSaveAs, "Save &As...", "Save this game map to a file you choose")
        ->setShortcut(QKeySequence("Ctrl+Shift+S"));
    AddAction(kAppExit, "E&xit", "Quit the application; prompts to save documents");
    AddAction(kFilePrint, "Print", "Print the active document")->setShortcut(QKeySequence("Ctrl+P"));
    AddAction(kSetBackgroundTile, "Set &Background Tile...", "Reset the background tile for the game map.");
    AddAction(kObjectProperties, "Current Object &Properties...", "Modify the properties of the selected object.");
    AddAction(kPlaceKeyMarkers, "Place &Key Marker Warnings...",
              "Place the key marker warning labels on specific tiles on the map.");
    AddAction(kGoToTile, "&Go to tile...", "Go to a tile in the game map");
    AddAction(kCopyObjects, "&Copy", "Copy Selected Items");
    AddAction(kPasteObjects, "Pa&ste", "Paste Selected Items");
    AddAction(kShowTileBoundaries, "Show Tile &Boundaries", "Toggle the tile boundaries.");
    AddAction(kShowTileNumbers, "Show Tile &Numbers", "Show the number of each tile on the map.");
    AddAction(kShowPalette, "Show Game Object &Palette",
              "Show the palette for selecting the current game object to add to the map.");
    AddAction(kAppAbout, "&About QuarvexEditor...", "Display program information, version number and copyright");
    AddAction(kHelpUserGuide, "&User Guide", "Read the QuarvexEditor user guide")->setShortcut(QKeySequence("F1"));
    AddAction(kHelpKeyboardShortcuts, "&Keyboard Shortcuts", "List every key QuarvexEditor takes");
    AddAction(kEditUndo, "&Undo", "Undo the last action")
        ->setShortcuts({QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")});
    AddAction(kEditRedo, "&Redo", "Redo the previously undone action")
        ->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    AddAction(kEditCut, "Cu&t", "Cut the selected objects to the clipboard")
        ->setShortcuts({QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")});
    AddAction(kEditCopy, "&Copy", "Copy the selected objects to the clipboard")
        ->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
    AddAction(kEditPaste, "&Paste", "Paste the clipboard's objects at the pointer")
        ->setShortcuts({QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")});
    AddAction(kEditPasteInPlace, "Paste in P&lace", "Paste the clipboard's objects where they were copied from")
        ->setShortcut(QKeySequence("Ctrl+Shift+V"));
    AddAction(kEditDuplicate, "Dupl&icate", "Copy the selected objects beside themselves")
        ->setShortcut(QKeySequence("Ctrl+D"));
    AddAction(kEditClear, "&Delete", "Delete the selected objects")->setShortcut(QKeySequence(QKeySequence::Delete));
    AddAction(kEditSelectAll, "Select &All", "Select every object of the map")->setShortcut(QKeySequence("Ctrl+A"));
    AddAction(kSelectSameType, "Select Same T&ype", "Select every object with the picture of a selected one");
    AddAction(kSelectNone, "Select &None", "Select nothing")->setShortcut(QKeySequence("Ctrl+Shift+A"));
    const std::tuple<int, const char*, const char*, const char*> arrange[] = {
        {kAlignLeft, "Align &Left", "Ctrl+Shift+L", "Line the selected objects' left edges up with the leftmost"},
        {kAlignHorizontalCentres, "Align Horizontal &Centres", "Ctrl+Shift+H",
         "Centre the selected objects across the middle of the space they take"},
        {kAlignRight, "Align &Right", "Ctrl+Shift+R", "Line the selected objects' right edges up with the rightmost"},
        {kAlignTop, "Align &Top", "Ctrl+Shift+T", "Line the selected objects' top edges up with the highest"},
        {kAlignVerticalCentres, "Align &Vertical Centres", "Ctrl+Shift+E",
         "Centre the selected objects on the middle of the height they take"},
        {kAlignBottom, "Align &Bottom", "Ctrl+Shift+B", "Line the selected objects' bottom edges up with the lowest"},
        {kDistributeHorizontally, "Distribute &Horizontally", "Ctrl+Shift+J",
         "Space the selected objects evenly between the leftmost and the rightmost"},
        {kDistributeVertically, "Distribute V&ertically", "Ctrl+Shift+K",
         "Space the selected objects evenly between the highest and the lowest"},
        {kReplaceWithItem, "&Replace with Current Item", "Ctrl+R",
         "Put the palette's current item in place of each selected object"},
    };
    for (auto [id, pszText, pszKey, pszPrompt] : arrange)
        AddAction(id, pszText, pszPrompt)->setShortcut(QKeySequence(pszKey));
    // The desktop's own key for preferences where it has one; else Ctrl+, as in most programs.
    QList<QKeySequence> preferences = QKeySequence::keyBindings(QKeySequence::Preferences);
    if (preferences.isEmpty())
        preferences = {QKeySequence("Ctrl+,")};
    AddAction(kEditPreferences, "Pr&eferences...", "Change the editor's settings")->setShortcuts(preferences);
    AddAction(kTabbedWindows, "&Tabbed Map Windows", "Show the map windows as tabs")->setCheckable(true);
    AddAction(kWindowTile, "&Tile", "Arrange the map windows side by side");
    AddAction(kWindowCascade, "&Cascade", "Arrange the map windows so that they overlap");
    AddAction(kWindowNext, "Ne&xt Window", "Activate the next map window")->setShortcut(QKeySequence("Ctrl+F6"));
    AddAction(kWindowPrevious, "&Previous Window", "Activate the previous map window")
        ->setShortcut(QKeySequence("Ctrl+Shift+F6"));
    AddAction(kGridOff, "&Off", "Place and move objects to the pixel, without a grid");
    AddAction(kGrid5, "&5 Pixels", "Snap objects to a grid of 5 pixels");
    AddAction(kGrid10, "1&0 Pixels", "Snap objects to a grid of 10 pixels");
    AddAction(kGrid20, "&20 Pixels", "Snap objects to a grid of 20 pixels");
    AddAction(kGrid40, "&40 Pixels", "Snap objects to a grid of 40 pixels");
    AddAction(kGridCustom, "&Custom...", "Snap objects to a grid of a step you choose");
    AddAction(kGridToggle, "&Show Grid", "Turn the grid off, or back on at its last step")
        ->setShortcut(QKeySequence("Ctrl+'"));
    AddAction(kTestLevel, "&Test Level", "Play the map as it is now in the game, with the default test command")
        ->setShortcut(QKeySequence("F5"));
    AddAction(kStopTest, "St&op Test", "Stop the test command that is running")->setShortcut(QKeySequence("Shift+F5"));
    for (int id : {kShowTileBoundaries, kShowTileNumbers, kShowPalette}) {
        Action(id)->setCheckable(true);
        Action(id)->setChecked(true);
    }
    Action(kFileNew)->setToolTip("New");
    Action(kFileOpen)->setToolTip("Open");
    Action(kFileSave)->setToolTip("Save");
    Action(kFilePrint)->setToolTip("Print");
    Action(kTestLevel)->setToolTip("Test Level");
    Action(kFileNew)->setIcon(CToolBarIcons::NewPage());
    Action(kFileOpen)->setIcon(CToolBarIcons::OpenFolder());
    Action(kFileSave)->setIcon(CToolBarIcons::Diskette());
    Action(kFilePrint)->setIcon(CToolBarIcons::Printer());
    Action(kTestLevel)->setIcon(CToolBarIcons::Play());

    AddAction(kNextPane, "Next Pane", "Move the keyboard to the next pane")->setShortcut(QKeySequence("F6"));
    AddAction(kPrevPane, "Previous Pane", "Move the keyboard to the previous pane")
        ->setShortcut(QKeySequence("Shift+F6"));
    addAction(Action(kNextPane)); // keys without a menu item
    addAction(Action(kPrevPane));
    addAction(Action(kFileOpen)); // the generic Open has no menu item, only a key and a button
    addAction(Action(kFilePrint));

    connect(Action(kFileNew), &QAction::triggered, this, [this] { NewMapWindow(); });
    connect(Action(kFileOpen), &QAction::triggered, this, &CMainFrame::OnFileOpen);
    connect(Action(kAppAbout), &QAction::triggered, this, &CMainFrame::OnAppAbout);
    connect(Action(kHelpUserGuide), &QAction::triggered, this, &CMainFrame::OnUserGuide);
    connect(Action(kHelpKeyboardShortcuts), &QAction::triggered, this, &CMainFrame::OnKeyboardShortcuts);
    connect(Action(kEditPreferences), &QAction::triggered, this, &CMainFrame::OnPreferences);
    connect(Action(kAppExit), &QAction::triggered, this, &QWidget::close);
    connect(Action(kWindowTile), &QAction::triggered, m_pMdiArea, &QMdiArea::tileSubWindows);
    connect(Action(kWindowCascade), &QAction::triggered, m_pArranger, &CMapWindowArranger::Cascade);
    connect(Action(kWindowNext), &QAction::triggered, m_pMdiArea, &QMdiArea::activateNextSubWindow);
    connect(Action(kWindowPrevious), &QAction::triggered, m_pMdiArea, &QMdiArea::activatePreviousSubWindow);
    connect(Action(kTabbedWindows), &QAction::toggled, this, [this](bool bTabs) {
        m_pMdiArea->setViewMode(bTabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
        m_pMdiArea->setTabsMovable(true);
        // Tabs have no title bars: their own close buttons are the way to close a map window.
        m_pMdiArea->setTabsClosable(true);
        // Windows that came while they were tabs have never been placed.
        if (!bTabs)
            QTimer::singleShot(0, m_pArranger, &CMapWindowArranger::BringInside);
        QSettings().setValue("Settings/TabbedWindows", bTabs);
        UpdateActions();
    });
}

void CMainFrame::CreateMenus()
{
    QMenu* pFile = menuBar()->addMenu("&File");
    pFile->addAction(Action(kFileNew));
    pFile->addAction(Action(kOpenGameMap));
    pFile->addAction(Action(kCloseGameMap));
    pFile->addSeparator();
    pFile->addAction(Action(kFileSave));
    pFile->addAction(Action(kFileSaveAs));
    pFile->addSeparator();
    auto* pRecent = new CRecentFilesMenu(m_recentFiles, pFile);
    connect(pRecent, &CRecentFilesMenu::OpenRequested, this, &CMainFrame::OpenMapFile);
    pFile->addMenu(pRecent);
    pFile->addSeparator();
    pFile->addAction(Action(kAppExit));

    QMenu* pEdit = menuBar()->addMenu("&Edit");
    pEdit->addAction(Action(kEditUndo));
    pEdit->addAction(Action(kEditRedo));
    pEdit->addSeparator();
    for (int id : {kEditCut, kEditCopy, kEditPaste, kEditPasteInPlace, kEditDuplicate, kEditClear})
        pEdit->addAction(Action(id));
    pEdit->addSeparator();
    for (int id : {kEditSelectAll, kSelectSameType, kSelectNone})
        pEdit->addAction(Action(id));
    pEdit->addSeparator();
    pEdit->addAction(Action(kEditPreferences));

    QMenu* pMap = menuBar()->addMenu("&Map");
    pMap->addAction(Action(kSetBackgroundTile));
    pMap->addAction(Action(kObjectProperties));
    pMap->addAction(Action(kPlaceKeyMarkers));
    pMap->addAction(Action(kGoToTile));
    pMap->addSeparator();
    pMap->addAction(Action(kCopyObjects));
    pMap->addAction(Action(kPasteObjects));
    pMap->addSeparator();
    QMenu* pAlign = pMap->addMenu("&Align");
    for (int id : kAlignCommands)
        pAlign->addAction(Action(id));
    pAlign->addSeparator();
    for (int id : kDistributeCommands)
        pAlign->addAction(Action(id));
    pMap->addAction(Action(kReplaceWithItem));
    pMap->addSeparator();
    pMap->addAction(Action(kTestLevel));
    pMap->addAction(Action(kStopTest));

    QMenu* pView = m_pViewMenu = menuBar()->addMenu("&View");
    pView->addAction(Action(kShowTileBoundaries));
    pView->addAction(Action(kShowTileNumbers));
    pView->addAction(Action(kShowPalette));
    // One grid for the whole editor: every map window follows it at once.
    m_pGridMenu = new CGridMenu([this](int id) { return Action(id); }, this);
    pView->addMenu(m_pGridMenu);
    connect(m_pGridMenu, &CGridMenu::StepChanged, this, [this](int nStep) {
        for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
            if (auto* pFrame = qobject_cast<CChildFrame*>(pWindow))
                pFrame->View()->SetGridStep(nStep);
        }
    });
    pView->addSeparator();
    m_pKindsMenu = new CKindsMenu(pView);
    pView->addSeparator();
    pView->addAction(Action(kTabbedWindows));

    QMenu* pWindow = menuBar()->addMenu("&Window");
    for (int id : {kWindowTile, kWindowCascade, kWindowNext, kWindowPrevious})
        pWindow->addAction(Action(id));
    new CWindowMenu(pWindow, m_pMdiArea);

    QMenu* pHelp = menuBar()->addMenu("&Help");
    pHelp->addAction(Action(kHelpUserGuide));
    pHelp->addAction(Action(kHelpKeyboardShortcuts));
    pHelp->addSeparator();
    pHelp->addAction(Action(kAppAbout));
}

void CMainFrame::CreateToolBar()
{
    QToolBar* pBar = addToolBar("Standard");
    pBar->setObjectName("ToolBar");
    pBar->setIconSize(QSize(16, 15));
    pBar->addAction(Action(kFileNew));
    pBar->addAction(Action(kFileOpen));
    pBar->addAction(Action(kFileSave));
    pBar->addSeparator();
    pBar->addAction(Action(kFilePrint));
    pBar->addSeparator();
    pBar->addAction(Action(kTestLevel));
}

void CMainFrame::CreateStatusBar()
{
    // A normal widget: command prompts cover it while shown and it comes back afterwards.
    auto* pReady = new QLabel("Ready");
    pReady->setObjectName("ReadyLabel");
    statusBar()->addWidget(pReady, 1);
    m_pSpoken = new CSpokenStatus(statusBar(), pReady);
    m_pPositionLabel = new QLabel;
    m_pPositionLabel->setObjectName("PositionLabel");
    statusBar()->addPermanentWidget(m_pPositionLabel);
    // Says that some objects are not shown, or cannot be picked, so that none seems lost.
    m_pKindsLabel = new QLabel;
    m_pKindsLabel->setObjectName("KindsLabel");
    statusBar()->addPermanentWidget(m_pKindsLabel);
    connect(m_pKindsMenu, &CKindsMenu::SummaryChanged, m_pKindsLabel, &QLabel::setText);
    connect(m_pKindsMenu, &CKindsMenu::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
    m_pIssuesLabel = new QLabel;
    m_pIssuesLabel->setObjectName("IssuesLabel");
    statusBar()->addPermanentWidget(m_pIssuesLabel);
    for (const char* text : {"CAP", "NUM", "SCRL"}) {
        auto* pIndicator = new QLabel(text);
        pIndicator->setObjectName(QString("Indicator") + text);
        pIndicator->setEnabled(false);
        statusBar()->addPermanentWidget(pIndicator);
    }
}

void CMainFrame::CreatePaletteDock()
{
    m_pPaletteDock = new CPaletteDock(this);
    addDockWidget(Qt::RightDockWidgetArea, m_pPaletteDock);
    // The menu's tick follows the dock, however it was shown or closed.
    connect(Action(kShowPalette), &QAction::triggered, m_pPaletteDock, &QWidget::setVisible);
    connect(m_pPaletteDock->toggleViewAction(), &QAction::toggled, Action(kShowPalette), &QAction::setChecked);
    m_pOverviewDock = new COverviewDock(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_pOverviewDock);
    m_pViewMenu->addAction(m_pOverviewDock->toggleViewAction());
    m_pObjectsDock = new CObjectsDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pObjectsDock);
    m_pViewMenu->addAction(m_pObjectsDock->toggleViewAction());
    m_pIssuesDock = new CIssuesDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pIssuesDock);
    m_pViewMenu->addAction(m_pIssuesDock->toggleViewAction());
    connect(m_pIssuesDock, &CIssuesDock::CountsChanged, m_pIssuesLabel, &QLabel::setText);
    connect(m_pObjectsDock, &CObjectsDock::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
    connect(m_pIssuesDock, &CIssuesDock::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
    // Tabs beside the Issues: the overview keeps the whole left column, to show a long level, and a
    // third column at the bottom would leave the Issues too narrow to read a line.
    m_pKindsDock = new CKindsDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pKindsDock);
    tabifyDockWidget(m_pIssuesDock, m_pKindsDock);
    m_pViewMenu->addAction(m_pKindsDock->toggleViewAction());
    m_pConsoleDock = new CConsoleDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pConsoleDock);
    tabifyDockWidget(m_pIssuesDock, m_pConsoleDock);
    m_pViewMenu->addAction(m_pConsoleDock->toggleViewAction());
    m_pIssuesDock->raise();
    // At first, an overview narrow enough to show eight tiles of a long level at 1600 x 1200, and
    // the width it gives up to the map windows.
    if (!restoreState(QSettings().value("Settings/WindowState").toByteArray(), kDockLayout))
        resizeDocks({m_pOverviewDock}, {kOverviewWidth}, Qt::Horizontal);
    Action(kShowPalette)->setChecked(!m_pPaletteDock->isHidden());
    // Empty until a test runs, which shows it.
    m_pConsoleDock->hide();
    // A dock shown with room for more than the window had lets the window grow: never past the
    // screen, where the status bar would be lost below its edge.
    for (QDockWidget* pDock : findChildren<QDockWidget*>()) {
        connect(pDock, &QDockWidget::visibilityChanged, this, [this](bool bVisible) {
            if (bVisible)
                QTimer::singleShot(0, this, &CMainFrame::KeepOnScreen);
        });
    }
}

void CMainFrame::KeepOnScreen()
{
    if (!isVisible() || isMaximized() || isFullScreen() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int nOver = frame.bottom() - available.bottom();
    if (nOver > 0)
        resize(width(), std::max(minimumHeight(), height() - nOver));
}

void CMainFrame::CreateTestLevel()
{
    m_pTestLevel = new CTestLevel(m_dirGame, m_pConsoleDock, this);
    connect(m_pTestLevel, &CTestLevel::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
    connect(&m_pTestLevel->TestRun(), &CTestRun::RunningChanged, this, &CMainFrame::UpdateActions);
    connect(Action(kTestLevel), &QAction::triggered, this, [this] {
        if (CQuarvexEditorView* pView = ActiveView())
            m_pTestLevel->Run(*pView);
    });
    connect(Action(kStopTest), &QAction::triggered, &m_pTestLevel->TestRun(), &CTestRun::Stop);
}

void CMainFrame::CreatePanes()
{
    // The controls that take the keyboard in each dock.
    auto palette = [this]() -> QWidget* {
        auto* pPalette = qobject_cast<CTilePaletteDialog*>(m_pPaletteDock->widget());
        return pPalette ? pPalette->m_listPictures : nullptr;
    };
    auto overview = [this]() -> QWidget* { return m_pOverviewDock->Overview(); };
    auto objects = [this]() -> QWidget* { return m_pObjectsDock->Table(); };
    auto issues = [this]() -> QWidget* { return m_pIssuesDock->List(); };
    auto kinds = [this]() -> QWidget* { return m_pKindsDock->ShownBox(0); };
    auto console = [this]() -> QWidget* { return m_pConsoleDock->Text(); };
    m_pPanes = new CPaneCycle([this]() -> QWidget* { return ActiveView(); },
                              {{m_pPaletteDock, palette},
                               {m_pOverviewDock, overview},
                               {m_pObjectsDock, objects},
                               {m_pIssuesDock, issues},
                               {m_pKindsDock, kinds},
                               {m_pConsoleDock, console}},
                              this);
    connect(Action(kNextPane), &QAction::triggered, m_pPanes, &CPaneCycle::Next);
    connect(Action(kPrevPane), &QAction::triggered, m_pPanes, &CPaneCycle::Previous);
    // Showing a dock from the View menu takes the keyboard there, after the dock has shown itself.
    connect(Action(kShowPalette), &QAction::triggered, this, [this](bool bShow) {
        if (bShow)
            m_pPanes->Enter(m_pPaletteDock);
    });
    for (QDockWidget* pDock : std::initializer_list<QDockWidget*>{m_pOverviewDock, m_pObjectsDock, m_pIssuesDock,
                                                                  m_pKindsDock, m_pConsoleDock}) {
        connect(pDock->toggleViewAction(), &QAction::triggered, this, [this, pDock](bool bShow) {
            if (bShow)
                m_pPanes->Enter(pDock);
        });
    }
}

void CMainFrame::ConnectViewCommands()
{
    for (auto [id, handler] : kViewCommands) {
        connect(Action(id), &QAction::triggered, this, [this, handler = handler] {
            if (CQuarvexEditorView* pView = ActiveView())
                handler(*pView);
        });
    }
    for (auto [id, handler] : kEditCommands) {
        connect(Action(id), &QAction::triggered, this, [this, handler = handler] {
            if (CQuarvexEditorView* pView = ActiveView())
                handler(m_editActions, *pView);
        });
    }
    connect(&m_editActions, &CEditActions::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
}

QAction* CMainFrame::Action(int nCommand) const
{
    auto it = m_mapActions.find(nCommand);
    return it == m_mapActions.end() ? nullptr : it->second;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    return qobject_cast<CChildFrame*>(m_pMdiArea->activeSubWindow());
}

CQuarvexEditorView* CMainFrame::ActiveView() const
{
    CChildFrame* pFrame = ActiveChild();
    return pFrame ? pFrame->View() : nullptr;
}

void CMainFrame::UpdateActions()
{
    const bool bView = ActiveView() != nullptr;
    for (auto& [id, pAction] : m_mapActions)
        pAction->setEnabled(false);
    for (int id : kAppCommands)
        Action(id)->setEnabled(true);
    for (int id : kGridCommands)
        Action(id)->setEnabled(true);
    Action(kEditPreferences)->setEnabled(true); // the editor's, with or without a map window
    for (auto [id, handler] : kViewCommands)
        Action(id)->setEnabled(bView);
    for (auto [id, handler] : kEditCommands)
        Action(id)->setEnabled(bView);
    // Undo and Redo name the step they would take, and only when there is one.
    CChildFrame* pFrame = ActiveChild();
    const QUndoStack* pStack = pFrame ? &pFrame->Document()->UndoStack() : nullptr;
    const auto name = [](const QString& strVerb, const QString& strStep) {
        return strStep.isEmpty() ? strVerb : strVerb + " " + strStep;
    };
    Action(kEditUndo)->setEnabled(pStack && pStack->canUndo());
    Action(kEditUndo)->setText(name("&Undo", pStack ? pStack->undoText() : QString()));
    Action(kEditRedo)->setEnabled(pStack && pStack->canRedo());
    Action(kEditRedo)->setText(name("&Redo", pStack ? pStack->redoText() : QString()));
    const bool bSelection = pFrame && !pFrame->Document()->Selection().Refs().empty();
    for (int id : kSelectionCommands)
        Action(id)->setEnabled(bSelection);
    const size_t nSelected = pFrame ? pFrame->Document()->Selection().Size() : 0;
    for (int id : kAlignCommands)
        Action(id)->setEnabled(nSelected >= 2);
    for (int id : kDistributeCommands)
        Action(id)->setEnabled(nSelected >= 3);
    Action(kReplaceWithItem)->setEnabled(bSelection && CurrentItem(*pFrame->View()) >= 0);
    const bool bClipboard = pFrame && CEditActions::ClipboardMayHoldObjects();
    for (int id : kClipboardCommands)
        Action(id)->setEnabled(bClipboard);
    // Tabs arrange themselves; moving between windows needs two.
    const qsizetype nWindows = m_pMdiArea->subWindowList().size();
    for (int id : {kWindowTile, kWindowCascade})
        Action(id)->setEnabled(nWindows > 0 && m_pMdiArea->viewMode() == QMdiArea::SubWindowView);
    for (int id : {kWindowNext, kWindowPrevious})
        Action(id)->setEnabled(nWindows > 1);
    Action(kTestLevel)->setEnabled(bView);
    Action(kStopTest)->setEnabled(m_pTestLevel && m_pTestLevel->TestRun().IsRunning());
}

CChildFrame* CMainFrame::CreateChildFrame()
{
    auto* pFrame = new CChildFrame(std::make_unique<CQuarvexEditorDoc>(), m_dirGame, this);
    pFrame->StartAutosave(*m_pRecovery, m_nNextWindow++);
    connect(pFrame, &CChildFrame::StatusMessage, m_pSpoken, &CSpokenStatus::Say);
    CQuarvexEditorView* pView = pFrame->View();
    pView->SetGridStep(m_pGridMenu->Step());
    pView->SetPlainClickReplaces(m_bPlainClickReplaces);
    pView->SetFileOwner([this, pFrame](const QString& strPath) {
        CChildFrame* pOther = WindowFor(strPath, pFrame);
        return pOther ? pOther->Document() : nullptr;
    });
    connect(pView, &CQuarvexEditorView::CheckMark, this, [this](int id, bool b) { Action(id)->setChecked(b); });
    connect(pView, &CQuarvexEditorView::StatusMessage, pFrame, &CChildFrame::StatusMessage);
    connect(&pFrame->Document()->Selection(), &CSelection::Changed, this, [this, pFrame] {
        if (pFrame == ActiveChild())
            UpdateActions();
    });
    // The status bar speaks for the active window only.
    connect(pView, &CQuarvexEditorView::PositionText, this, [this, pFrame](const QString& strText) {
        if (pFrame == ActiveChild())
            m_pPositionLabel->setText(strText);
    });
    auto retitle = [this] { OnSubWindowActivated(m_pMdiArea->activeSubWindow()); };
    connect(pFrame, &QWidget::windowTitleChanged, this, retitle);
    connect(pView, &CQuarvexEditorView::ModifiedChanged, this, retitle);
    connect(&pFrame->Document()->UndoStack(), &QUndoStack::indexChanged, this, &CMainFrame::UpdateActions);
    // Every file a window comes to stand for, opened or saved, is offered again next time.
    connect(pFrame->Document(), &CQuarvexEditorDoc::TitleChanged, this, [this, pDocument = pFrame->Document()] {
        if (pDocument->GetPathName().isEmpty())
            return;
        m_recentFiles.Add(pDocument->GetPathName());
        m_recentFiles.Save();
    });
    // Every new view starts with both switches on, whatever the other views show.
    for (int id : {kShowTileBoundaries, kShowTileNumbers})
        Action(id)->setChecked(true);
    return pFrame;
}

bool CMainFrame::FinishChildFrame(CChildFrame* pFrame)
{
    QString error;
    if (!pFrame->View()->CreateToolWindows(&error)) {
        delete pFrame;
        CMessageBox::Show(this,
                          "A picture of the game's picture set could not be loaded:\n" + error +
                              "\n\nQuarvexEditor cannot run without it.",
                          "Error", CMessageBox::EIcon::Critical);
        emit FatalError();
        return false;
    }
    return true;
}

CChildFrame* CMainFrame::NewMapWindow()
{
    CChildFrame* pFrame = CreateChildFrame();
    if (!pFrame->View()->BuildMapFromNewMapDialog()) {
        delete pFrame; // cancelled: no window
        return nullptr;
    }
    if (!FinishChildFrame(pFrame))
        return nullptr;
    ShowChildFrame(pFrame);
    return pFrame;
}

CChildFrame* CMainFrame::WindowFor(const QString& strPath, const CChildFrame* pExcept) const
{
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
        if (pFrame && pFrame != pExcept && pFrame->Document()->GetPathName() == strPath)
            return pFrame;
    }
    return nullptr;
}

CChildFrame* CMainFrame::OpenMapFile(const QString& strFile)
{
    const QString path = QFileInfo(strFile).absoluteFilePath();
    if (CChildFrame* pOpen = WindowFor(path)) {
        m_pMdiArea->setActiveSubWindow(pOpen);
        return pOpen;
    }
    CChildFrame* pFrame = CreateChildFrame();
    if (!FinishChildFrame(pFrame))
        return nullptr;
    if (const CFileResult result = pFrame->View()->LoadMap(path); !result.IsDone()) {
        delete pFrame;
        if (result.IsFailed())
            CMessageBox::Show(this, result.Why(), "Error", CMessageBox::EIcon::Warning);
        return nullptr;
    }
    ShowChildFrame(pFrame);
    return pFrame;
}

bool CMainFrame::OnRecoveryAnswer(const std::vector<CRecoveryStore::SCopy>& copies, const std::vector<bool>& changed)
{
    QString text = "QuarvexEditor did not end normally last time. These maps had changes that were not saved:\n";
    for (size_t i = 0; i < copies.size(); ++i) {
        const CRecoveryStore::SCopy& c = copies[i];
        text += QString("\n%1 (%2), %3")
                    .arg(c.strTitle, c.strFile.isEmpty() ? "not saved yet" : c.strFile,
                         c.time.toString("yyyy-MM-dd hh:mm:ss"));
        if (changed[i])
            text += "\n    " + QFileInfo(c.strFile).fileName() + " was changed on disk after this copy was made";
    }
    // Enter and Escape both keep the copies: Discard must be chosen.
    return CMessageBox::Ask(this, text + "\n\nRecover them?", "Recover Maps", QMessageBox::Yes | QMessageBox::Discard,
                            {{QMessageBox::Yes, "&Recover"}, {QMessageBox::Discard, "&Discard"}}, {}, QMessageBox::Yes,
                            QMessageBox::Yes) == QMessageBox::Yes;
}

bool CMainFrame::FileChangedSinceCopy(const CRecoveryStore::SCopy& copy)
{
    return !copy.strFile.isEmpty() && !copy.fileState.IsCurrent(copy.strFile);
}

bool CMainFrame::OfferRecovery()
{
    const std::vector<CRecoveryStore::SCopy> copies = m_pRecovery->TakeOrphans();
    if (copies.empty())
        return false;
    // Each file looked at once (its bytes are read): for the question, then for its window.
    std::vector<bool> changed;
    for (const CRecoveryStore::SCopy& c : copies)
        changed.push_back(FileChangedSinceCopy(c));
    if (!OnRecoveryAnswer(copies, changed)) {
        for (const CRecoveryStore::SCopy& c : copies)
            m_pRecovery->Forget(c);
        return false;
    }
    bool bAny = false;
    for (size_t i = 0; i < copies.size(); ++i)
        bAny |= Recover(copies[i], changed[i]);
    return bAny;
}

bool CMainFrame::Recover(const CRecoveryStore::SCopy& copy, bool bChanged)
{
    CChildFrame* pFrame = CreateChildFrame();
    if (!FinishChildFrame(pFrame))
        return false;
    // The copy is not the map's file: the window does not follow it.
    if (const CFileResult result = pFrame->View()->LoadMap(copy.strCopy, false); !result.IsDone()) {
        // Kept on disk: it is offered again next time, never deleted unread.
        delete pFrame;
        if (result.IsFailed())
            CMessageBox::Show(this, result.Why(), "Error", CMessageBox::EIcon::Warning);
        return false;
    }
    // The window stands for the map's own file again, and Save writes there.
    CQuarvexEditorDoc* pDocument = pFrame->Document();
    pDocument->SetMapName(copy.strTitle.toLocal8Bit().toStdString());
    // Followed from what it was when the map was last read or written: a file changed since then
    // is someone else's work, and Save asks before it overwrites it.
    // The recovery question has said so already: the change is not asked about as if new.
    if (!copy.strFile.isEmpty())
        pDocument->SetPathName(copy.strFile, copy.fileState, bChanged);
    pDocument->SetModified(true);
    // Once the editor is on screen: a message shown before would be drawn over by the status
    // bar's own widgets when they appear.
    if (bChanged) {
        const QString text = QFileInfo(copy.strFile).fileName() +
                             " changed on disk after the recovery copy was made; Save asks before overwriting it.";
        QTimer::singleShot(0, this, [this, text] { m_pSpoken->Say(text); });
    }
    // This session's own copy first, then the old one can go.
    if (pFrame->Document()->Autosaver()->WriteAndWait())
        m_pRecovery->Forget(copy);
    ShowChildFrame(pFrame);
    return true;
}

void CMainFrame::ShowChildFrame(CChildFrame* pFrame)
{
    m_pMdiArea->addSubWindow(pFrame);
    pFrame->show();
    // Before the main window is shown (a map named on the command line, a recovered map) the area
    // has no size yet: the arranger places the window once it has.
    m_pArranger->Place(pFrame);
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    if (std::exchange(m_bShown, true))
        return;
    // The map windows opened before it was shown, once the area has its size.
    QTimer::singleShot(0, m_pArranger, &CMapWindowArranger::Start);
}

void CMainFrame::OnFileOpen()
{
    const CChildFrame* pActive = ActiveChild();
    const QString map = pActive ? pActive->Document()->GetPathName() : QString();
    const QString file = CFileDialogs::AskAnyFile(this, CFileDialogs::StartFolder(map, m_dirGame));
    if (!file.isEmpty())
        OpenMapFile(file);
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnUserGuide()
{
    // One window: a second request brings it forward. A closed one is gone, and the guide is
    // looked for and read afresh next time.
    if (!m_pUserGuideWindow) {
        const QString file = m_userGuide.Find();
        if (file.isEmpty()) {
            CMessageBox::Show(this,
                              "The user guide could not be found. QuarvexEditor looked for it here:\n\n" +
                                  m_userGuide.Places().join('\n'),
                              "User Guide", CMessageBox::EIcon::Warning);
            return;
        }
        m_pUserGuideWindow = new CUserGuideWindow(file);
        m_pUserGuideWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_pUserGuideWindow->setWindowIcon(windowIcon());
    }
    m_pUserGuideWindow->show();
    m_pUserGuideWindow->raise();
    m_pUserGuideWindow->activateWindow();
}

void CMainFrame::OnKeyboardShortcuts()
{
    if (!m_pShortcutsDlg)
        m_pShortcutsDlg = new CKeyboardShortcutsDlg(this);
    else
        m_pShortcutsDlg->Refill(); // the keys as they are now
    m_pShortcutsDlg->show();
    m_pShortcutsDlg->raise();
    m_pShortcutsDlg->activateWindow();
}

void CMainFrame::OnPreferences()
{
    // As the editor runs now: the folder its pictures came from and the grid View > Grid shows.
    CEditorSettings settings = CEditorSettings::Load();
    settings.m_strGameFolder = m_dirGame.absolutePath();
    settings.m_nGridStep = m_pGridMenu->Step();
    settings.m_nCustomGridStep = m_pGridMenu->CustomStep();
    settings.m_bPlainClickReplaces = m_bPlainClickReplaces;
    CPreferencesDlg dlg(
        settings, [this](const CEditorSettings& s) { ApplySettings(s); }, this);
    dlg.SetBrowse([&dlg](const QString& strFrom) { return CGameFolder::Browse(&dlg, strFrom); });
    auto* pCommands = new CTestCommandsPage(m_dirGame, &dlg);
    dlg.AddPage(pCommands, "Test Commands", [pCommands] { return pCommands->Apply(); });
    dlg.exec();
}

void CMainFrame::ApplySettings(const CEditorSettings& settings)
{
    m_dirGame = QDir(settings.m_strGameFolder);
    if (settings.m_nGridStep > 0 && settings.m_nGridStep == settings.m_nCustomGridStep)
        m_pGridMenu->SetCustomStep(settings.m_nGridStep);
    else
        m_pGridMenu->SetStep(settings.m_nGridStep);
    m_bPlainClickReplaces = settings.m_bPlainClickReplaces;
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
        if (!pFrame)
            continue;
        pFrame->View()->SetPlainClickReplaces(m_bPlainClickReplaces);
        if (CAutosaver* pAutosaver = pFrame->Document()->Autosaver())
            pAutosaver->SetIntervals(settings.m_nIdleMilliseconds, settings.m_nMaxMilliseconds);
    }
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* pWindow)
{
    // Set Background Tile acts on the window that opened it: it closes when another map window
    // becomes active (none is active while the editor itself is not, say while that window is).
    for (QMdiSubWindow* pOther : m_pMdiArea->subWindowList()) {
        auto* pFrame = qobject_cast<CChildFrame*>(pOther);
        if (pWindow && pFrame && pOther != pWindow && pFrame->View()->SetBackgroundDialog())
            pFrame->View()->SetBackgroundDialog()->hide();
    }
    auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
    m_pPaletteDock->ShowPalette(pFrame ? pFrame->View()->Palette() : nullptr);
    if (pFrame || m_pMdiArea->subWindowList().isEmpty())
        m_editActions.SetDocument(pFrame ? pFrame->Document() : nullptr);
    // A moment without an active map window (another window has the focus) keeps what is shown.
    if (pFrame || m_pMdiArea->subWindowList().isEmpty()) {
        m_pOverviewDock->SetDocument(pFrame ? pFrame->Document() : nullptr);
        m_pObjectsDock->SetDocument(pFrame ? pFrame->Document() : nullptr);
        m_pIssuesDock->SetDocument(pFrame ? pFrame->Document() : nullptr);
        m_pKindsDock->SetDocument(pFrame ? pFrame->Document() : nullptr);
        m_pKindsMenu->SetDocument(pFrame ? pFrame->Document() : nullptr);
        if (pFrame) {
            // Now and once the window has come to the top, where the pointer may rest over it.
            pFrame->View()->FollowPointer();
            QTimer::singleShot(0, pFrame->View(), &CQuarvexEditorView::FollowPointer);
        }
        m_pPositionLabel->setText(pFrame ? pFrame->View()->StatusText() : QString());
    }
    m_strTitle = pFrame ? kAppName + " - " + pFrame->DisplayTitle() : kAppName;
    setWindowTitle(m_strTitle);
    UpdateActions();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Asked first: a Cancel here leaves every map window as it was.
    CTestRun& run = m_pTestLevel->TestRun();
    if (run.IsRunning()) {
        // A game that ends while this is asked leaves nothing to stop: the question goes, and the
        // editor exits as asked.
        QMetaObject::Connection ended;
        const auto whenEnded = [&](const CMessageBox::Answer& answer) {
            ended = connect(&run, &CTestRun::RunningChanged, this, [&run, answer] {
                if (!run.IsRunning())
                    answer(QMessageBox::Ok);
            });
        };
        const QMessageBox::StandardButton eAnswer = CMessageBox::Ask(
            this, "A test command is still running. Stop it and exit?", kAppName, QMessageBox::Ok | QMessageBox::Cancel,
            {{QMessageBox::Ok, "&Stop and Exit"}}, {}, QMessageBox::Ok, QMessageBox::Cancel, whenEnded);
        disconnect(ended);
        if (eAnswer != QMessageBox::Ok) {
            pEvent->ignore();
            return;
        }
    }
    // One by one, each asking about its unsaved edits; the first that says no keeps the editor open.
    for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList()) {
        if (!pWindow->close()) {
            pEvent->ignore();
            return;
        }
    }
    run.StopAndWait();
    m_recentFiles.Save();
    QSettings().setValue("Settings/WindowState", saveState(kDockLayout));
    QSettings().setValue("Settings/WindowGeometry", saveGeometry());
    // A window of its own, which would otherwise keep the editor running.
    if (m_pUserGuideWindow)
        m_pUserGuideWindow->close();
    pEvent->accept();
}
