/*
 * Shows the output of a test run as lines of text under a Stop and a Clear button. Watch ties the
 * dock to one run object, whose signals arrive here and are turned into lines, each with a plain,
 * error or heading format. Note adds lines from outside a run. Whatever the source, a line goes
 * through Append, which writes it at the end of the text and decides whether the view follows. The
 * run is held by a guarded pointer, so it may be destroyed while the dock still stands.
 */
#include "CConsoleDock.h"

#include "dialogs/CContrast.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

const QString CConsoleDock::kErrorMark = "stderr: ";

CConsoleDock::CConsoleDock(QWidget* pParent)
    : QDockWidget("Console", pParent), m_pText(new QPlainTextEdit), m_pStop(new QPushButton("&Stop")),
      m_pClear(new QPushButton("C&lear"))
{
    // QMainWindow's saveState and restoreState find a dock by its object name, so changing it
    // loses the place a saved layout gives the dock.
    setObjectName("ConsoleDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText("Con&sole"); // C is Show Objects' letter
    toggleViewAction()->setStatusTip("Show what the test command writes while it plays the map.");
    m_pText->setObjectName("ConsoleText");
    m_pText->setAccessibleName("Console");
    m_pText->setAccessibleDescription("What the test command wrote, a line each; lines it wrote to its error "
                                      "output begin with \"" +
                                      kErrorMark.trimmed() + "\".");
    m_pText->setReadOnly(true);
    // Read, and copied from, with the keys as well.
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt drops blocks from the top once the limit is passed, so Append adds lines without
    // trimming.
    m_pText->setMaximumBlockCount(kMaxLines);
    m_pText->setTabChangesFocus(true);
    // Games line their logs up in columns.
    m_pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // No taller at least than the docks it shares the bottom with: showing it never makes the
    // main window grow (past the screen's edge, on a small screen).
    m_pText->setMinimumHeight(m_pText->fontMetrics().lineSpacing() * 3);
    m_pStop->setObjectName("ConsoleStop");
    m_pStop->setToolTip("Stop the test command");
    m_pStop->setEnabled(false);
    m_pClear->setObjectName("ConsoleClear");
    m_pClear->setToolTip("Empty the console");
    // A dark red, or a light one where the theme is dark, that stays readable on the console.
    const QPalette palette = m_pText->palette();
    m_error.setForeground(CContrast::Readable(QColor(0xb0, 0, 0), palette.color(QPalette::Base)));
    m_heading.setFontWeight(QFont::Bold);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pStop);
    pButtons->addWidget(m_pClear);
    pButtons->addStretch(1);
    auto* pBody = new QWidget;
    auto* pLayout = new QVBoxLayout(pBody);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pText);
    setWidget(pBody);
    connect(m_pClear, &QPushButton::clicked, m_pText, &QPlainTextEdit::clear);
    // The run is looked up at the click, not when connecting, so this one connection serves
    // whichever run Watch was given last and does nothing when there is none.
    connect(m_pStop, &QPushButton::clicked, this, [this] {
        if (m_pRun)
            m_pRun->Stop();
    });
}

void CConsoleDock::Watch(CTestRun* pRun)
{
    // Without this, watching the same run twice would append its lines twice.
    if (m_pRun)
        m_pRun->disconnect(this);
    m_pRun = pRun;
    // RunningChanged tells only of later changes, so the button's state at this moment is asked
    // for here.
    m_pStop->setEnabled(pRun && pRun->IsRunning());
    if (!pRun)
        return;
    // Passing this as the context is what lets disconnect(this) above find and drop the lambda.
    connect(pRun, &CTestRun::Started, this, [this](const QString& strCommandLine) {
        Append(QTime::currentTime().toString("hh:mm:ss") + " Running: " + strCommandLine, m_heading);
    });
    // The mark is part of the text, not just a format, so it survives copying into plain text.
    connect(pRun, &CTestRun::Output, this, [this](const QString& strLine, bool bError) {
        Append(bError ? kErrorMark + strLine : strLine, bError ? m_error : m_plain);
    });
    connect(pRun, &CTestRun::Ended, this, &CConsoleDock::OnEnded);
    connect(pRun, &CTestRun::RunningChanged, m_pStop, &QWidget::setEnabled);
}

void CConsoleDock::Note(const QString& strText, bool bError)
{
    Append(QTime::currentTime().toString("hh:mm:ss") + " " + strText, bError ? m_error : m_heading);
}

QString CConsoleDock::EndText(CTestRun::EEnd eEnd, int nStatus, const QString& strWhy)
{
    switch (eEnd) {
    case CTestRun::EEnd::Exited: return QString("exited with status %1").arg(nStatus);
    case CTestRun::EEnd::Crashed: return "crashed";
    case CTestRun::EEnd::Stopped: return "stopped";
    case CTestRun::EEnd::NotStarted: return "could not be started: " + strWhy;
    }
    return {};
}

void CConsoleDock::OnEnded(CTestRun::EEnd eEnd, int nStatus, qint64 nMilliseconds, const QString& strWhy)
{
    const bool bFailed = eEnd == CTestRun::EEnd::Crashed || eEnd == CTestRun::EEnd::NotStarted ||
                         (eEnd == CTestRun::EEnd::Exited && nStatus != 0);
    QString text = QTime::currentTime().toString("hh:mm:ss") + " The test command " + EndText(eEnd, nStatus, strWhy);
    // A run that never started has no duration worth telling. Otherwise 1234 ms with status 3 ends
    // the line "exited with status 3 after 1.2 s.", in the error format because the status is not
    // 0. A stopped run is not a failure and gets the heading format.
    if (eEnd != CTestRun::EEnd::NotStarted)
        text += QString(" after %1 s").arg(static_cast<double>(nMilliseconds) / 1000.0, 0, 'f', 1);
    Append(text + ".", bFailed ? m_error : m_heading);
}

void CConsoleDock::Append(const QString& strLine, const QTextCharFormat& format)
{
    // The newest line stays in sight, unless the designer has scrolled up to read.
    QScrollBar* pBar = m_pText->verticalScrollBar();
    // Asked before the insertion, which raises the maximum: a bar at 40 of 40 would stand at 40 of
    // 41 afterwards and seem scrolled up.
    const bool bAtEnd = pBar->value() == pBar->maximum();
    // A cursor separate from the widget's own, so a caret or selection further up stays where it
    // is.
    QTextCursor cursor(m_pText->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, which the first line fills; starting a new one
    // would leave a blank line on top.
    if (!m_pText->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(strLine, format);
    if (bAtEnd)
        pBar->setValue(pBar->maximum());
}
