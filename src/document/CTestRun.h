#pragma once

#include "CTestCommand.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>

class CGameMap;
class QTemporaryFile;

// One test command running: the program started in the game folder with its arguments (never
// through a shell), what it writes, a line at a time from each channel apart, and how it ended.
// It holds the map's test copy, if it plays one, and removes it when the program ends. One run at
// a time.
class CTestRun : public QObject {
    Q_OBJECT
public:
    enum class EEnd { Exited, Crashed, Stopped, NotStarted };
    Q_ENUM(EEnd)
    // How long Stop lets the program end by itself before it is killed.
    static constexpr int kGraceMilliseconds = 3000;
    // A line longer than this is passed on in pieces of this length: a program that never ends its
    // line is not held in memory whole.
    static constexpr qsizetype kMaxLineBytes = 16384;

    explicit CTestRun(QObject* pParent = nullptr);
    // A program still running is killed, and its copy removed.
    ~CTestRun() override;

    // A copy of the map as it is now, written with the editor's own writer to a new file in
    // strFolder named plainly as a test copy ("<base>.test-XXXXXX.txt"); null with why not.
    static std::unique_ptr<QTemporaryFile> WriteCopy(const CGameMap& map, const QString& strFolder,
                                                     const QString& strBase, QString& strWhy);

    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Starts the program in strFolder; pCopy goes when it ends. Ignored while a run is going on.
    void Start(const CTestCommand::SInvocation& invocation, const QString& strFolder,
               std::unique_ptr<QTemporaryFile> pCopy = {});
    // Asks the program to end, and kills it if it has not after the grace.
    void Stop();
    // Stops the program and waits until it has ended (the editor is closing).
    void StopAndWait();

signals:
    void Started(const QString& strCommandLine);
    // A line the program wrote, without its end; bError: on its standard error.
    void Output(const QString& strLine, bool bError);
    // nStatus: the exit status (Exited); strWhy: why it could not start (NotStarted).
    void Ended(CTestRun::EEnd eEnd, int nStatus, qint64 nMilliseconds, const QString& strWhy);
    void RunningChanged(bool bRunning);

private:
    void Read(QProcess::ProcessChannel eChannel, bool bFinal);
    void OnFinished(int nStatus, QProcess::ExitStatus eStatus);
    void OnError(QProcess::ProcessError eError);
    void End(EEnd eEnd, int nStatus, const QString& strWhy);

    QProcess m_process;
    QTimer m_grace;
    QElapsedTimer m_clock;
    std::unique_ptr<QTemporaryFile> m_pCopy;
    // A line's start that has not seen its end yet, a channel each.
    QByteArray m_arrPending[2];
    bool m_bStopping = false;
};
