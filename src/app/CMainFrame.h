#pragma once

#include "CRecentFileList.h"
#include "dialogs/CUserGuide.h"
#include "document/CEditActions.h"
#include "document/CRecoveryStore.h"

#include <QDir>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class CChildFrame;
class CEditorSettings;
class CConsoleDock;
class CGridMenu;
class CKeyboardShortcutsDlg;
class CKindsDock;
class CKindsMenu;
class CMapWindowArranger;
class CPaneCycle;
class CSpokenStatus;
class CTestLevel;
class CUserGuideWindow;
class CIssuesDock;
class CObjectsDock;
class COverviewDock;
class CPaletteDock;
class QMenu;
class QDockWidget;
class QLabel;
class CQuarvexEditorView;
class QMdiArea;
class QMdiSubWindow;

// The main window: menu, tool bar, status bar and the map windows. It builds the actions and
// routes the view's commands to the active map window; map behaviour lives in the view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(const QDir& dirGame);
    ~CMainFrame() override;

    QAction* Action(int nCommand) const;
    CQuarvexEditorView* ActiveView() const;
    CChildFrame* ActiveChild() const;
    QMdiArea* MdiArea() const { return m_pMdiArea; }
    CRecentFileList& RecentFiles() { return m_recentFiles; }
    // Where Help > User Guide looks; tests point it elsewhere.
    CUserGuide& UserGuide() { return m_userGuide; }

    // New: a map window built from the New Map dialog. Null when the picture set cannot be
    // loaded, which has then been reported.
    CChildFrame* NewMapWindow();
    // The generic Open: a map window holding the map read from the file, or the window that
    // already shows it. Null after reporting a file that cannot be read.
    CChildFrame* OpenMapFile(const QString& strFile);
    // The map window that stands for this file (an absolute path), other than pExcept, or null.
    CChildFrame* WindowFor(const QString& strPath, const CChildFrame* pExcept = nullptr) const;
    // Offers the maps that an editor which did not end normally left unsaved: Recover opens each in
    // a window of its own, marked changed; Discard removes them. True when any was recovered.
    bool OfferRecovery();
    CRecoveryStore& Recovery() { return *m_pRecovery; }
    // The folder new map windows load their pictures from.
    const QDir& GameFolder() const { return m_dirGame; }
    CTestLevel& TestLevel() { return *m_pTestLevel; }
    // The one place that decides which commands are enabled.
    void UpdateActions();

signals:
    // The picture set cannot be loaded: the editor cannot go on.
    void FatalError();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    // Brings the window's bottom back onto its screen, where a dock shown has pushed it below.
    void KeepOnScreen();
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* AddAction(int nCommand, const QString& strText, const QString& strPrompt);
    void ConnectViewCommands();
    void CreatePaletteDock();
    // The console and Map > Test Level, which runs the game on the active map.
    void CreateTestLevel();
    // F6 and Shift+F6 between the map view and the docks.
    void CreatePanes();
    CChildFrame* CreateChildFrame();
    bool FinishChildFrame(CChildFrame* pFrame);
    void ShowChildFrame(CChildFrame* pFrame);
    void OnFileOpen();
    // changed: for each copy, whether its file changed on disk after the copy was made.
    bool OnRecoveryAnswer(const std::vector<CRecoveryStore::SCopy>& copies, const std::vector<bool>& changed);
    bool Recover(const CRecoveryStore::SCopy& copy, bool bChanged);
    static bool FileChangedSinceCopy(const CRecoveryStore::SCopy& copy);
    void OnAppAbout();
    void OnUserGuide();
    void OnKeyboardShortcuts();
    void OnPreferences();
    // Makes stored preferences the editor's own: every map window follows at once, but for the
    // game folder, whose pictures only the windows opened from now on load.
    void ApplySettings(const CEditorSettings& settings);
    void OnSubWindowActivated(QMdiSubWindow* pWindow);

    QDir m_dirGame;
    QMdiArea* m_pMdiArea;
    CMapWindowArranger* m_pArranger;
    CPaletteDock* m_pPaletteDock = nullptr;
    COverviewDock* m_pOverviewDock = nullptr;
    CObjectsDock* m_pObjectsDock = nullptr;
    CIssuesDock* m_pIssuesDock = nullptr;
    CKindsDock* m_pKindsDock = nullptr;
    CConsoleDock* m_pConsoleDock = nullptr;
    CTestLevel* m_pTestLevel = nullptr;
    CPaneCycle* m_pPanes = nullptr;
    CKindsMenu* m_pKindsMenu = nullptr;
    QLabel* m_pKindsLabel = nullptr;
    QLabel* m_pIssuesLabel = nullptr;
    QMenu* m_pViewMenu = nullptr;
    CGridMenu* m_pGridMenu = nullptr;
    QLabel* m_pPositionLabel = nullptr;
    // The status bar's notes, told to screen readers too.
    CSpokenStatus* m_pSpoken = nullptr;
    QString m_strTitle;
    std::map<int, QAction*> m_mapActions;
    CRecentFileList m_recentFiles;
    CUserGuide m_userGuide;
    QPointer<CUserGuideWindow> m_pUserGuideWindow;
    QPointer<CKeyboardShortcutsDlg> m_pShortcutsDlg;
    std::unique_ptr<CRecoveryStore> m_pRecovery;
    CEditActions m_editActions;
    int m_nNextWindow = 1;
    bool m_bPlainClickReplaces = false;
    bool m_bShown = false;
};
