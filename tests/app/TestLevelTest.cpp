// Map > Test Level on the real main window, playing the fake game: what the game is given and
// where it runs, that the map's own file and history stay as they were, what the console shows,
// Stop, a command that cannot run, closing while a test runs; and the test commands page.
#include "app/CChildFrame.h"
#include "app/CKeyboardShortcutsDlg.h"
#include "app/CMainFrame.h"
#include "app/CTestLevel.h"
#include "dialogs/CPreferencesDlg.h"
#include "dialogs/CTestCommandsPage.h"
#include "docks/CConsoleDock.h"
#include "document/CTestCommandList.h"
#include "document/CTestRun.h"
#include "mapfile/CMapTextWriter.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>

using namespace CommandIds;

namespace {

const char* const kEnvironment[] = {"QUARVEX_FAKE_GAME_LOG", "QUARVEX_FAKE_GAME_KEEP", "QUARVEX_FAKE_GAME_SLEEP",
                                    "QUARVEX_FAKE_GAME_STATUS", "QUARVEX_FAKE_GAME_LONG"};
const QString kEveryPlaceholder = "./quarvex-alpha {map} {file} {tile-top} {tile-centre-0} {game-dir} {{x}}";

class TestLevel : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        ASSERT_TRUE(m_maps.isValid());
        // The game, in the game folder where the suggested command looks for it.
        ASSERT_TRUE(QFile::copy(QUARVEX_FAKE_GAME_EXE, GameDir() + "/quarvex-alpha"));
        QSettings().remove("TestLevel");
        UseCommand(kEveryPlaceholder);
    }
    void TearDown() override
    {
        for (const char* name : kEnvironment)
            qunsetenv(name);
        CEditorFixture::TearDown();
        QSettings().remove("TestLevel");
    }
    QString GameDir() const { return m_set.Dir().absolutePath(); }
    static void UseCommand(const QString& strLine, bool bSaveFirst = false)
    {
        CTestCommandList list;
        list.SetCommands({{"Fake game", strLine}}, 0);
        list.SetSavesFirst(bSaveFirst);
        QSettings settings;
        list.Save(settings);
    }
    CTestRun& Run() const { return m_pFrame->TestLevel().TestRun(); }
    CConsoleDock* Console() const { return m_pFrame->findChild<CConsoleDock*>("ConsoleDock"); }
    QString ConsoleText() const { return Console()->Text()->toPlainText(); }
    QString StatusText() const { return m_pFrame->statusBar()->currentMessage(); }
    // The tab in front of the docks that share strDock's place.
    QString FrontTab(const QString& strDock) const
    {
        for (const QTabBar* pBar : m_pFrame->findChildren<QTabBar*>()) {
            for (int i = 0; i < pBar->count(); ++i) {
                if (pBar->tabText(i) == strDock)
                    return pBar->tabText(pBar->currentIndex());
            }
        }
        return {};
    }
    // A window of 20 tiles whose map has been saved to strName in a folder of maps, then edited.
    CQuarvexEditorView* EditedMapWithFile(const QString& strName)
    {
        CQuarvexEditorView* pView = NewView(20);
        if (!pView || !pView->SaveMapTo(m_maps.filePath(strName)))
            return nullptr;
        CGameObject o = PicturedObject(pView->ImageStore(), 'k', 1, 3, 200, 100);
        pView->Document().PlaceObject(o);
        return pView;
    }
    static QByteArray Read(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QStringList Lines(const QString& strPath)
    {
        QStringList lines = QString::fromLocal8Bit(Read(strPath)).split('\n');
        lines.removeLast();
        return lines;
    }
    QStringList TestCopiesIn(const QString& strFolder) const
    {
        return QDir(strFolder).entryList({"*.test-*"}, QDir::Files);
    }
    // F5, where the map window has the keyboard, as a designer presses it.
    void PressF5(CQuarvexEditorView* pView)
    {
        m_pFrame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        pView->setFocus();
        QTest::keyClick(pView, Qt::Key_F5);
    }
    // Test Level with a game that plays until it is stopped; returns once it is playing.
    bool StartPlaying()
    {
        qputenv("QUARVEX_FAKE_GAME_SLEEP", "300");
        QSignalSpy output(&Run(), &CTestRun::Output);
        m_pFrame->Action(kTestLevel)->trigger();
        return QTest::qWaitFor([&output] { return output.size() >= 2; }, 30000);
    }

    QTemporaryDir m_maps;
};

TEST_F(TestLevel, TheGamePlaysACopyOfTheEditedMapInTheGameFolderAndTheMapsFileStaysAsItWas)
{
    // A name a shell would split, unquote and take for an option.
    const QString name = "-level \"one\" b.txt";
    CQuarvexEditorView* pView = EditedMapWithFile(name);
    ASSERT_NE(pView, nullptr);
    const QString file = m_maps.filePath(name);
    const QByteArray saved = Read(file);
    CQuarvexEditorDoc& document = pView->Document();
    ASSERT_TRUE(document.IsModified());
    const int nSteps = document.UndoStack().count();
    // Tile 5 (numbered 6 in the file) at the top of the window.
    pView->ScrollToPosition({0, 5 * CGameMap::kTileHeight});
    const int nCentre = (5 * CGameMap::kTileHeight + pView->viewport()->height() / 2) / CGameMap::kTileHeight;
    const QString log = m_maps.filePath("log");
    qputenv("QUARVEX_FAKE_GAME_LOG", log.toLocal8Bit());
    qputenv("QUARVEX_FAKE_GAME_KEEP", m_maps.filePath("played").toLocal8Bit());
    QSignalSpy ended(&Run(), &CTestRun::Ended);
    EXPECT_TRUE(Console()->isHidden());

    PressF5(pView);
    ASSERT_TRUE(ended.wait(30000));

    const QStringList got = Lines(log);
    ASSERT_EQ(got.size(), 7) << got.join('|').toStdString();
    EXPECT_EQ(got[0], QDir(GameDir()).canonicalPath()); // where it ran
    const QFileInfo copy(got[1]);
    EXPECT_EQ(copy.absolutePath(), QFileInfo(file).absolutePath());
    EXPECT_TRUE(QRegularExpression("^-level \"one\" b\\.test-\\w{6}\\.txt$").match(copy.fileName()).hasMatch())
        << got[1].toStdString();
    EXPECT_EQ(got.mid(2), (QStringList{file, "6", QString::number(nCentre), GameDir(), "{x}"}));
    // It played the map as it is on screen, edits included, from a copy that is gone now.
    QByteArray expected;
    std::string error;
    ASSERT_TRUE(CMapTextWriter().Format(document.Map(), expected, error));
    EXPECT_EQ(Read(m_maps.filePath("played")), expected);
    EXPECT_NE(expected, saved);
    EXPECT_FALSE(copy.exists());
    EXPECT_EQ(TestCopiesIn(m_maps.path()), QStringList{});
    // The map's own file, its history and its changed mark are as they were.
    EXPECT_EQ(Read(file), saved);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.UndoStack().count(), nSteps);
    EXPECT_EQ(document.GetPathName(), file);

    // The console came into sight with the run: its command line, both channels, the end.
    EXPECT_TRUE(Console()->isVisible());
    const QString text = ConsoleText();
    EXPECT_TRUE(text.contains(
        "Running: " + CTestCommand::CommandLine(GameDir() + "/quarvex-alpha", QStringList{got[1]} + got.mid(2))))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nfake game: level loaded\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n" + CConsoleDock::kErrorMark + "fake game: no sound card\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("The test command exited with status 0 after \\d+\\.\\d s\\.$")))
        << text.toStdString();
}

TEST_F(TestLevel, TheErrorOutputLooksApartAndAFailureIsSaidInTheConsoleAndTheStatusBar)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    qputenv("QUARVEX_FAKE_GAME_STATUS", "4");
    QSignalSpy ended(&Run(), &CTestRun::Ended);
    m_pFrame->Action(kTestLevel)->trigger();
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_EQ(StatusText(), "The test command exited with status 4.");
    std::map<QString, QColor> colours; // of the first line that begins so
    for (QTextBlock block = Console()->Text()->document()->begin(); block.isValid(); block = block.next()) {
        for (const char* start : {"fake game: level", "stderr: fake game", "The test command"}) {
            if (block.text().contains(start) && !colours.count(start))
                colours[start] = block.begin().fragment().charFormat().foreground().color();
        }
    }
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_NE(colours["stderr: fake game"], colours["fake game: level"]);
    EXPECT_EQ(colours["The test command"], colours["stderr: fake game"]);
    EXPECT_TRUE(ConsoleText().contains("exited with status 4 after"));
}

TEST_F(TestLevel, StopEndsAPlayingGameAndF5StartsNoSecondOne)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(m_pFrame->Action(kStopTest)->isEnabled());
    ASSERT_TRUE(StartPlaying());
    EXPECT_TRUE(m_pFrame->Action(kStopTest)->isEnabled());
    EXPECT_TRUE(Console()->StopButton()->isEnabled());
    QSignalSpy started(&Run(), &CTestRun::Started);
    PressF5(pView);
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(StatusText(), "A test is running: stop it (Shift+F5) before testing again.");
    QSignalSpy ended(&Run(), &CTestRun::Ended);
    QTest::mouseClick(Console()->StopButton(), Qt::LeftButton);
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_EQ(ended[0][0].value<CTestRun::EEnd>(), CTestRun::EEnd::Stopped);
    EXPECT_TRUE(ConsoleText().contains(QRegularExpression("The test command stopped after \\d+\\.\\d s\\.$")))
        << ConsoleText().toStdString();
    EXPECT_FALSE(m_pFrame->Action(kStopTest)->isEnabled());
    EXPECT_FALSE(Console()->StopButton()->isEnabled());
    EXPECT_EQ(TestCopiesIn(GameDir()), QStringList{});
    // Clear empties the console.
    QTest::mouseClick(Console()->ClearButton(), Qt::LeftButton);
    EXPECT_EQ(ConsoleText(), "");
}

// However much a game writes, the console holds its last lines only.
TEST_F(TestLevel, TheConsoleKeepsTheLastLinesOnly)
{
    CTestRun run;
    CConsoleDock console(nullptr);
    console.Watch(&run);
    for (int i = 0; i < CConsoleDock::kMaxLines + 100; ++i)
        emit run.Output(QString("line %1").arg(i), i % 2 == 1);
    QTextDocument* pText = console.Text()->document();
    EXPECT_EQ(pText->blockCount(), CConsoleDock::kMaxLines);
    EXPECT_EQ(pText->lastBlock().text(),
              CConsoleDock::kErrorMark + QString("line %1").arg(CConsoleDock::kMaxLines + 99));
    EXPECT_EQ(pText->firstBlock().text(), "line 100");
}

TEST_F(TestLevel, ACommandThatCannotRunIsSaidAndRunsNothing)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    // A file marked executable that the system cannot start.
    QFile broken(GameDir() + "/broken-game");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a program");
    broken.close();
    broken.setPermissions(broken.permissions() | QFileDevice::ExeOwner);
    const struct {
        QString strLine;
        QString strSaid; // in the console and the status bar
        bool bStarts;
    } cases[] = {
        {"./gone {map}", "The program \"./gone\" was not found", false},
        {"./quarvex-alpha {level}", "{level}, which is not a placeholder", false},
        {"./broken-game {map}", "The test command could not be started", true},
    };
    for (const auto& c : cases) {
        UseCommand(c.strLine);
        QSignalSpy started(&Run(), &CTestRun::Started);
        QSignalSpy ended(&Run(), &CTestRun::Ended);
        m_pFrame->Action(kTestLevel)->trigger();
        if (c.bStarts && ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(30000)) << c.strLine.toStdString();
        }
        EXPECT_EQ(started.size(), c.bStarts ? 1 : 0) << c.strLine.toStdString();
        EXPECT_TRUE(StatusText().contains(c.strSaid)) << StatusText().toStdString();
        EXPECT_TRUE(ConsoleText().contains(c.strSaid)) << ConsoleText().toStdString();
        EXPECT_TRUE(Console()->isVisible());
        // In front of the Issues and Kinds tabs it shares, where the reason is read.
        EXPECT_EQ(FrontTab("Console"), "Console");
        EXPECT_EQ(TestCopiesIn(GameDir()), QStringList{}) << c.strLine.toStdString();
    }
}

// Before, the Console shown by a first Test Level made the main window taller, its status bar
// below the screen's edge.
TEST_F(TestLevel, AConsoleShownNeverLeavesTheMainWindowBelowTheScreensEdge)
{
    ASSERT_NE(NewView(3), nullptr);
    UseCommand("./gone {map}");
    const QRect available = m_pFrame->screen()->availableGeometry();
    m_pFrame->move(available.topLeft());
    m_pFrame->resize(m_pFrame->width(), available.height() + 200);
    QCoreApplication::processEvents();
    ASSERT_GT(m_pFrame->frameGeometry().bottom(), available.bottom());
    ASSERT_TRUE(Console()->isHidden());
    m_pFrame->Action(kTestLevel)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Console()->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    // Up to the screen's edge, or as short as the window can be.
    EXPECT_TRUE(m_pFrame->frameGeometry().bottom() <= available.bottom() ||
                m_pFrame->height() == m_pFrame->minimumHeight())
        << m_pFrame->height() << " in " << available.height();
}

TEST_F(TestLevel, TheProgramRemovedSinceItWasCheckedIsSaid)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    UseCommand("./quarvex-alpha {map}");
    ASSERT_TRUE(QFile::remove(GameDir() + "/quarvex-alpha"));
    QSignalSpy started(&Run(), &CTestRun::Started);
    PressF5(pView);
    EXPECT_EQ(started.size(), 0);
    EXPECT_TRUE(StatusText().contains("\"./quarvex-alpha\" was not found in the game folder"))
        << StatusText().toStdString();
    EXPECT_TRUE(ConsoleText().contains("Test Level did not run. The program \"./quarvex-alpha\""));
}

TEST_F(TestLevel, SavingFirstPlaysTheSavedFileAndACancelledSaveRunsNothing)
{
    UseCommand("./quarvex-alpha {map} {file}", true);
    const QString log = m_maps.filePath("log");
    qputenv("QUARVEX_FAKE_GAME_LOG", log.toLocal8Bit());
    // A map without a file: Save asks for one, and Cancel runs nothing.
    CQuarvexEditorView* pNew = NewView(3);
    ASSERT_NE(pNew, nullptr);
    QSignalSpy started(&Run(), &CTestRun::Started);
    AnswerNextDialog<QFileDialog>([](QFileDialog* p) { p->reject(); });
    m_pFrame->Action(kTestLevel)->trigger();
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(StatusText(), "Test Level did not run: the map was not saved.");
    // A map with a file and edits: saved, then its file played.
    CQuarvexEditorView* pView = EditedMapWithFile("level 2.txt");
    ASSERT_NE(pView, nullptr);
    QSignalSpy ended(&Run(), &CTestRun::Ended);
    m_pFrame->Action(kTestLevel)->trigger();
    ASSERT_TRUE(ended.wait(30000));
    const QString file = m_maps.filePath("level 2.txt");
    EXPECT_EQ(Lines(log).mid(1), (QStringList{file, file}));
    EXPECT_FALSE(pView->Document().IsModified());
    QByteArray expected;
    std::string error;
    ASSERT_TRUE(CMapTextWriter().Format(pView->Document().Map(), expected, error));
    EXPECT_EQ(Read(file), expected);
    EXPECT_EQ(TestCopiesIn(m_maps.path()), QStringList{});
}

TEST_F(TestLevel, AMapWithoutAFileIsCopiedIntoTheGameFolder)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    qputenv("QUARVEX_FAKE_GAME_SLEEP", "300");
    const QString log = m_maps.filePath("log");
    qputenv("QUARVEX_FAKE_GAME_LOG", log.toLocal8Bit());
    ASSERT_TRUE(StartPlaying());
    const QStringList got = Lines(log);
    ASSERT_GE(got.size(), 3);
    EXPECT_EQ(QFileInfo(got[1]).absolutePath(), GameDir());
    EXPECT_EQ(TestCopiesIn(GameDir()), QStringList{QFileInfo(got[1]).fileName()});
    EXPECT_EQ(got[2], ""); // {file}: none yet
    // Closing its window leaves the game playing its copy.
    ASSERT_TRUE(m_pFrame->MdiArea()->activeSubWindow()->close());
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_TRUE(QFile::exists(got[1]));
    QSignalSpy ended(&Run(), &CTestRun::Ended);
    m_pFrame->Action(kStopTest)->trigger();
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_FALSE(QFile::exists(got[1]));
}

TEST_F(TestLevel, ClosingTheEditorWhileATestRunsAsksFirst)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(StartPlaying());
    m_eAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(m_pFrame->close());
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strText, "A test command is still running. Stop it and exit?");
    EXPECT_EQ(m_vecMessages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(m_vecMessages[0].eEscape, QMessageBox::Cancel);
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList().size(), 1);
    m_eAnswer = QMessageBox::Ok;
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_EQ(TestCopiesIn(GameDir()), QStringList{});
}

// Before, a game that ended while the question was asked left it asking about nothing.
TEST_F(TestLevel, AGameThatEndsWhileTheExitQuestionIsAskedSettlesItAndTheEditorExits)
{
    CQuarvexEditorView* pView = NewView(3);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(StartPlaying());
    int nAsked = 0;
    CMessageBox::SetHook([this, &nAsked](const CMessageBox::SMessage&) {
        ++nAsked;
        Run().Stop(); // the game ends underneath the question
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Run().IsRunning(); }, 30000));
        return QMessageBox::Cancel; // what the designer would have pressed, had the question stayed
    });
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_EQ(nAsked, 1);
}

TEST_F(TestLevel, TestLevelIsOnTheMapMenuF5AndTheToolBarWithAMapWindowOnly)
{
    QAction* pTest = m_pFrame->Action(kTestLevel);
    EXPECT_FALSE(pTest->isEnabled());
    EXPECT_EQ(pTest->text(), "&Test Level");
    EXPECT_EQ(pTest->shortcut(), QKeySequence("F5"));
    EXPECT_FALSE(pTest->statusTip().isEmpty());
    // Drawn: a picture, not an empty square.
    const QImage icon = pTest->icon().pixmap(16, 15).toImage();
    int nDrawn = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
            nDrawn += qAlpha(icon.pixel(x, y)) > 0;
    }
    EXPECT_GT(nDrawn, 30);
    EXPECT_TRUE(m_pFrame->findChild<QToolBar*>("ToolBar")->actions().contains(pTest));
    // Help > Keyboard Shortcuts names it with its key.
    m_pFrame->Action(kHelpKeyboardShortcuts)->trigger();
    auto* pShortcuts = m_pFrame->findChild<CKeyboardShortcutsDlg*>();
    ASSERT_NE(pShortcuts, nullptr);
    const QList<QTreeWidgetItem*> rows = pShortcuts->Tree()->findItems("Map > Test Level", Qt::MatchRecursive);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text(1), QKeySequence("F5").toString(QKeySequence::NativeText));
    pShortcuts->close();
    ASSERT_NE(NewView(3), nullptr);
    EXPECT_TRUE(pTest->isEnabled());
    m_pFrame->MdiArea()->closeAllSubWindows();
    EXPECT_FALSE(pTest->isEnabled());
}

class TestCommandsPage : public TestLevel {
protected:
    static void SetRow(QTableWidget* pTable, int nRow, const QString& strName, const QString& strLine)
    {
        pTable->item(nRow, 1)->setText(strName);
        pTable->item(nRow, 2)->setText(strLine);
    }
    static CTestCommandList Stored()
    {
        CTestCommandList list;
        list.Load(QSettings());
        return list;
    }
};

// Before, pressing Make Default committed the edit open in the table, which took the refusal away
// and moved the buttons from under the pointer: the release missed the button and nothing happened.
TEST_F(TestCommandsPage, MakeDefaultWorksTheFirstTimeWhileAnEditIsOpen)
{
    CTestCommandsPage page(m_set.Dir());
    page.resize(700, 500);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTableWidget* pTable = page.Table();
    auto* pMakeDefault = page.findChild<QPushButton*>("TestCommandMakeDefault");
    QTest::mouseClick(page.findChild<QPushButton*>("TestCommandAdd"), Qt::LeftButton);
    ASSERT_EQ(pTable->rowCount(), 2);
    EXPECT_FALSE(page.Apply()); // the new row has no command line yet: a reason is shown
    ASSERT_FALSE(page.WhyLabel()->text().isEmpty());
    pTable->setCurrentCell(1, 1);
    pTable->editItem(pTable->item(1, 1));
    auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText("Windowed");
    // Pressed and released at one place of the screen, as a designer clicks.
    const QPoint ptScreen = pMakeDefault->mapToGlobal(pMakeDefault->rect().center());
    QTest::mousePress(pMakeDefault, Qt::LeftButton, {}, pMakeDefault->mapFromGlobal(ptScreen));
    QCoreApplication::sendPostedEvents(); // the layout follows what the press changed
    QCoreApplication::processEvents();
    QTest::mouseRelease(pMakeDefault, Qt::LeftButton, {}, pMakeDefault->mapFromGlobal(ptScreen));
    EXPECT_EQ(pTable->item(1, 1)->text(), "Windowed");
    EXPECT_EQ(pTable->item(1, 0)->text(), "Default");
}

TEST_F(TestCommandsPage, ApplyRefusesABadCommandSayingWhyAndStoresNothingUntilAllAreGood)
{
    const CTestCommandList before = Stored();
    CTestCommandsPage page(m_set.Dir());
    page.show();
    QTableWidget* pTable = page.Table();
    ASSERT_EQ(pTable->rowCount(), 1);
    QTest::mouseClick(page.findChild<QPushButton*>("TestCommandAdd"), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton*>("TestCommandAdd"), Qt::LeftButton);
    ASSERT_EQ(pTable->rowCount(), 3);
    SetRow(pTable, 1, "Windowed", "./quarvex-alpha --window {mapp}");
    SetRow(pTable, 2, "Top", "./quarvex-alpha {map} {tile-top}");
    pTable->setCurrentCell(2, 1);
    QTest::mouseClick(page.findChild<QPushButton*>("TestCommandMakeDefault"), Qt::LeftButton);
    page.findChild<QRadioButton*>("TestSaveFirst")->setChecked(true);

    EXPECT_FALSE(page.Apply());
    EXPECT_TRUE(page.WhyLabel()->text().startsWith("Windowed: The command holds {mapp}"))
        << page.WhyLabel()->text().toStdString();
    EXPECT_EQ(pTable->currentRow(), 1);
    EXPECT_EQ(Stored().Commands(), before.Commands());
    EXPECT_FALSE(Stored().SavesFirst());

    SetRow(pTable, 1, "Windowed", "./quarvex-alpha --window {map}");
    EXPECT_TRUE(page.WhyLabel()->text().isEmpty()); // an edit puts the reason away
    EXPECT_TRUE(page.Apply());
    const CTestCommandList after = Stored();
    EXPECT_EQ(after.Commands(), (std::vector<CTestCommand>{{"Fake game", kEveryPlaceholder},
                                                           {"Windowed", "./quarvex-alpha --window {map}"},
                                                           {"Top", "./quarvex-alpha {map} {tile-top}"}}));
    EXPECT_EQ(after.DefaultIndex(), 2);
    EXPECT_TRUE(after.SavesFirst());

    // Removing the default makes the first the default.
    pTable->setCurrentCell(2, 1);
    QTest::mouseClick(page.findChild<QPushButton*>("TestCommandRemove"), Qt::LeftButton);
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(Stored().Commands().size(), 2u);
    EXPECT_EQ(Stored().DefaultIndex(), 0);
}

TEST_F(TestCommandsPage, PreferencesStaysOpenUntilItsCommandsCanRun)
{
    UseCommand("./gone {map}"); // a game taken once and removed since is not in the way
    bool bStayedOpen = false;
    QString why;
    AnswerNextDialog<CPreferencesDlg>([&](CPreferencesDlg* pDialog) {
        auto* pPage = pDialog->findChild<CTestCommandsPage*>();
        if (!pPage) {
            pDialog->reject();
            return;
        }
        QPushButton* pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        QTest::mouseClick(pOk, Qt::LeftButton);
        EXPECT_TRUE(pPage->WhyLabel()->text().isEmpty());
        SetRow(pPage->Table(), 0, "Gone", "./gone-too {map}");
        pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(pOk, Qt::LeftButton);
        bStayedOpen = pDialog->isVisible();
        why = pPage->WhyLabel()->text();
        SetRow(pPage->Table(), 0, "Fixed", "./quarvex-alpha {map}");
        QTest::mouseClick(pOk, Qt::LeftButton);
    });
    m_pFrame->Action(kEditPreferences)->trigger();
    EXPECT_TRUE(bStayedOpen);
    EXPECT_TRUE(why.contains("\"./gone-too\"")) << why.toStdString();
    EXPECT_EQ(Stored().Commands(), (std::vector<CTestCommand>{{"Fixed", "./quarvex-alpha {map}"}}));
}

TEST_F(TestCommandsPage, ThePageNamesThePlaceholders)
{
    CTestCommandsPage page(m_set.Dir());
    const QString text = page.findChild<QLabel*>("TestCommandPlaceholders")->text();
    for (const QString& placeholder : CTestCommand::Placeholders())
        EXPECT_TRUE(text.contains(placeholder)) << placeholder.toStdString();
    EXPECT_TRUE(text.contains("{{"));
}

} // namespace
