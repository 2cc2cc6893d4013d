#pragma once

#include "document/CTestRun.h"

#include <QDir>
#include <QObject>

#include <utility>

class CConsoleDock;
class CQuarvexEditorView;

// Map > Test Level: plays the active map window's map in the game with the default test command,
// as the map is now (a test copy beside its file) or saved first, as the settings say, and shows
// the run in the console. One run at a time.
class CTestLevel : public QObject {
    Q_OBJECT
public:
    // dirGame: the main window's, which Preferences may change while the editor runs.
    CTestLevel(const QDir& dirGame, CConsoleDock* pConsole, QObject* pParent);

    void Run(CQuarvexEditorView& view);
    CTestRun& TestRun() { return m_run; }
    // The tiles at the top and at the centre of what the view shows, from 0.
    static std::pair<int, int> TilesInSight(const CQuarvexEditorView& view);

signals:
    // A short note for the status bar.
    void StatusMessage(const QString& strText);

private:
    // Says why the test did not run, in the console and the status bar.
    void Refuse(const QString& strWhy);
    void OnEnded(CTestRun::EEnd eEnd, int nStatus, const QString& strWhy);

    const QDir& m_dirGame;
    CConsoleDock* m_pConsole;
    CTestRun m_run;
};
