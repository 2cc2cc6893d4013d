/*
 * Runs one test process at a time and reports it through signals: Started, Output as text arrives,
 * then Ended with the reason and the time taken. WriteCopy makes a temporary map file; Start takes
 * ownership of it and End deletes it once the process is over. A process that finished and one
 * that could not start both lead to End, which resets the state for the next run. m_bStopping
 * carries a requested stop over to OnFinished, where it decides which end is reported.
 */
#include "CTestRun.h"

#include "mapfile/CMapTextWriter.h"
#include "mapfile/CSafeFileWriter.h"
#include "model/CGameMap.h"

#include <QDir>
#include <QTemporaryFile>

CTestRun::CTestRun(QObject* pParent) : QObject(pParent)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setInputChannelMode(QProcess::ManagedInputChannel);
    m_grace.setSingleShot(true);
    m_grace.setInterval(kGraceMilliseconds);
    // Stop starts this timer; a program that ignores terminate is killed when it runs out.
    connect(&m_grace, &QTimer::timeout, &m_process, &QProcess::kill);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { Read(QProcess::StandardOutput, false); });
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] { Read(QProcess::StandardError, false); });
    connect(&m_process, &QProcess::finished, this, &CTestRun::OnFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &CTestRun::OnError);
}

CTestRun::~CTestRun()
{
    // Disconnected first, so that the kill below does not run handlers of an object being
    // destroyed.
    m_process.disconnect(this);
    if (IsRunning()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

std::unique_ptr<QTemporaryFile> CTestRun::WriteCopy(const CGameMap& map, const QString& strFolder,
                                                    const QString& strBase, QString& strWhy)
{
    QByteArray text;
    std::string error;
    // Formatted in memory first, so a map that cannot be formatted leaves no file behind.
    if (!CMapTextWriter().Format(map, text, error)) {
        strWhy = "The map cannot be written to a file: " + QString::fromLocal8Bit(error);
        return nullptr;
    }
    auto pCopy = std::make_unique<QTemporaryFile>(QDir(strFolder).filePath(strBase + ".test-XXXXXX.txt"));
    if (!pCopy->open()) {
        strWhy = QString("The test copy of the map could not be made in %1: %2")
                     .arg(QDir::toNativeSeparators(strFolder), pCopy->errorString());
        return nullptr;
    }
    // flush makes a late write error show here; error is then empty and the file's own message is
    // used. The early return destroys the temporary file object, which deletes the file.
    if (!CSafeFileWriter::WriteAll(*pCopy, text, error) || !pCopy->flush()) {
        strWhy = QString("The test copy of the map could not be written to %1: %2")
                     .arg(QDir::toNativeSeparators(pCopy->fileName()),
                          error.empty() ? pCopy->errorString() : QString::fromLocal8Bit(error));
        return nullptr;
    }
    // Closed, the file keeps its name until the copy is destroyed.
    pCopy->close();
    return pCopy;
}

void CTestRun::Start(const CTestCommand::SInvocation& invocation, const QString& strFolder,
                     std::unique_ptr<QTemporaryFile> pCopy)
{
    if (IsRunning())
        return;
    m_pCopy = std::move(pCopy);
    m_bStopping = false;
    for (QByteArray& pending : m_arrPending)
        pending.clear();
    m_process.setWorkingDirectory(strFolder);
    // Announced before the start, so that it precedes both output and a failure to start.
    emit Started(CTestCommand::CommandLine(invocation.strProgram, invocation.arguments));
    m_clock.start();
    m_process.start(invocation.strProgram, invocation.arguments);
    // The game reads nothing from the editor.
    m_process.closeWriteChannel();
    // start() may fail at once and have gone through End already.
    if (IsRunning())
        emit RunningChanged(true);
}

void CTestRun::Stop()
{
    if (!IsRunning() || m_bStopping)
        return;
    m_bStopping = true;
    m_process.terminate();
    m_grace.start();
}

void CTestRun::StopAndWait()
{
    if (!IsRunning())
        return;
    m_bStopping = true;
    m_process.terminate();
    // waitForFinished delivers finished() itself, so OnFinished and End have run by the time it
    // returns true.
    if (!m_process.waitForFinished(kGraceMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void CTestRun::Read(QProcess::ProcessChannel eChannel, bool bFinal)
{
    m_process.setReadChannel(eChannel);
    QByteArray& pending = m_arrPending[eChannel == QProcess::StandardError ? 1 : 0];
    pending += m_process.readAll();
    qsizetype nStart = 0;
    // With "ab\r\ncd" pending, "ab" is emitted and "cd" waits for the next read.
    for (qsizetype nEnd; (nEnd = pending.indexOf('\n', nStart)) >= 0; nStart = nEnd + 1) {
        QByteArray line = pending.mid(nStart, nEnd - nStart);
        if (line.endsWith('\r'))
            line.chop(1);
        emit Output(QString::fromLocal8Bit(line), eChannel == QProcess::StandardError);
    }
    pending.remove(0, nStart);
    // Bounds what is held for a program that does not end its line; what remains is shorter than
    // kMaxLineBytes.
    for (; pending.size() >= kMaxLineBytes; pending.remove(0, kMaxLineBytes))
        emit Output(QString::fromLocal8Bit(pending.first(kMaxLineBytes)), eChannel == QProcess::StandardError);
    // The last words of a program that did not end its line.
    if (bFinal && !pending.isEmpty()) {
        emit Output(QString::fromLocal8Bit(pending), eChannel == QProcess::StandardError);
        pending.clear();
    }
}

void CTestRun::OnFinished(int nStatus, QProcess::ExitStatus eStatus)
{
    // The remaining output is read before End, so it comes ahead of Ended. m_bStopping is looked
    // at before the exit status because a terminated or killed program can count as a crash.
    Read(QProcess::StandardOutput, true);
    Read(QProcess::StandardError, true);
    if (m_bStopping)
        End(EEnd::Stopped, nStatus, {});
    else
        End(eStatus == QProcess::CrashExit ? EEnd::Crashed : EEnd::Exited, nStatus, {});
}

void CTestRun::OnError(QProcess::ProcessError eError)
{
    // Every other error ends in finished(), which tells how.
    if (eError == QProcess::FailedToStart)
        End(EEnd::NotStarted, -1, m_process.errorString());
}

void CTestRun::End(EEnd eEnd, int nStatus, const QString& strWhy)
{
    // A timer left running could kill the next run.
    m_grace.stop();
    m_bStopping = false;
    m_pCopy.reset();
    emit Ended(eEnd, nStatus, m_clock.elapsed(), strWhy);
    emit RunningChanged(false);
}
