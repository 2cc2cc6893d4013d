#pragma once

#include <QDir>
#include <QStringList>

#include <memory>

class CMainFrame;

// Starts the editor: settings store, main window built hidden, the first map window (its New
// Map dialog runs while the main window is still hidden), then the main window shown.
class CQuarvexEditorApp {
public:
    static constexpr const char* kOrganisation = "Local AppWizard-Generated Applications";
    static constexpr const char* kApplication = "QuarvexEditor";

    // dirGame: the folder that holds images/game/, fixed for the whole run.
    explicit CQuarvexEditorApp(const QDir& dirGame);
    ~CQuarvexEditorApp();

    // Carries out the command line (no file: New; a file: open it). False when the editor
    // cannot start; the reason has been shown.
    bool InitInstance(const QStringList& files);
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // Selects the settings store; the application object does this first.
    static void SelectSettingsStore();

private:
    QDir m_dirGame;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    bool m_bFatal = false;
    bool m_bStarted = false;
};
