#pragma once

#include "document/CTestRun.h"

#include <QDockWidget>
#include <QPointer>
#include <QTextCharFormat>

class QPlainTextEdit;
class QPushButton;

// The main window's "Console" dock: each test run's start, its command line as run, what the
// program writes (its error output marked and in the theme's error colour) and how it ended. Stop
// ends the run; Clear empties the console. Holds the last kMaxLines lines, however much a game
// writes.
class CConsoleDock : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5000;
    // What begins a line of the program's error output, which a screen reader reads out too.
    static const QString kErrorMark;

    explicit CConsoleDock(QWidget* pParent);

    // Shows the runs of this test run from now on.
    void Watch(CTestRun* pRun);
    // A line of the editor's own: why a test did not run.
    void Note(const QString& strText, bool bError);
    // The end of a run in words: "exited with status 3", "crashed", ...
    static QString EndText(CTestRun::EEnd eEnd, int nStatus, const QString& strWhy);

    QPlainTextEdit* Text() const { return m_pText; }
    QPushButton* StopButton() const { return m_pStop; }
    QPushButton* ClearButton() const { return m_pClear; }

private:
    void Append(const QString& strLine, const QTextCharFormat& format);
    void OnEnded(CTestRun::EEnd eEnd, int nStatus, qint64 nMilliseconds, const QString& strWhy);

    QPlainTextEdit* m_pText;
    QPushButton* m_pStop;
    QPushButton* m_pClear;
    QPointer<CTestRun> m_pRun;
    QTextCharFormat m_plain;
    QTextCharFormat m_error;
    QTextCharFormat m_heading;
};
