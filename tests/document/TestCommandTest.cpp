// The test commands without a window: how a command line becomes a program and its arguments, why
// a command is refused, how the commands are kept, and a run of the fake game from start to end.
#include "document/CTestCommand.h"
#include "document/CTestCommandList.h"
#include "document/CTestRun.h"
#include "mapfile/CMapTextWriter.h"
#include "model/CGameMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A map name that a shell would split, unquote and take for an option, holding what looks like a
// placeholder: it must reach the game as it is, one argument.
const QString kOddMap = "-my \"odd\" map {tile-top}.txt";
// Holds characters a shell would act on. The path is only compared as text in these tests, so no
// such file needs to exist.
const QString kOddFile = "/maps/it's $(not run); `this`.txt";

// Gives each test a scratch game folder with a runnable program named "game" and a file, data.txt,
// that cannot be run. TestRun builds on it to start that program for real.
class TestCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, and
        // the one made here is never deleted, so these have to outlive the fixture.
        static int argc = 1;
        static char name[] = "document_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) // another fixture of this program may have made it
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(m_dir.isValid());
        // QFile::copy carries the permissions over, so the copy can be run like the program it was
        // made from.
        ASSERT_TRUE(QFile::copy(QUARVEX_FAKE_GAME_EXE, Game()));
        QFile data(m_dir.filePath("data.txt"));
        // Opening for writing creates the file, without permission to execute. The refusal of
        // ./data.txt and the run that cannot start both depend on that.
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        m_values.strMap = kOddMap;
        m_values.strFile = kOddFile;
        // Tiles count from 0 here. {tile-top} and {tile-centre} add one, giving 5 and 7, while the
        // forms ending in -0 give 4 and 6 unchanged.
        m_values.nTileTop = 4;
        m_values.nTileCentre = 6;
        m_values.strGameDir = GameDir();
    }
    QString GameDir() const { return m_dir.path(); }
    QString Game() const { return m_dir.filePath("game"); }

    QTemporaryDir m_dir;
    CTestCommand::SValues m_values;
};

// The line is split into arguments before any value goes in, so the spaces and quotes of kOddMap
// cannot split it. Its own {tile-top} must also stay as it is, which shows that a filled-in value
// is not searched again for placeholders.
TEST_F(TestCommand, PlaceholdersAreFilledInAfterTheSplitEachValueOneArgument)
{
    // Doubled braces stand for one literal brace. In {{{tile-top}}} the first two give "{", the
    // placeholder gives 5 and the last two give "}", so the argument is {5}. Three quotes in a row
    // give one literal quote, as QProcess::splitCommand reads them.
    const struct {
        const char* pszLine;
        QStringList arguments;
    } cases[] = {
        {"./game {map}", {kOddMap}},
        {"./game --level={map} --tile {tile-top}", {"--level=" + kOddMap, "--tile", "5"}},
        {"./game {tile-top-0} {tile-centre} {tile-centre-0}", {"4", "7", "6"}},
        {"./game \"{file}\" {{literal}} {{{tile-top}}}", {kOddFile, "{literal}", "{5}"}},
        {"./game {file}{map}", {kOddFile + kOddMap}},
        {"\"./game\" \"two words\" {game-dir}/levels", {"two words", GameDir() + "/levels"}},
        {"./game \"\"\"quoted\"\"\" }}", {"\"quoted\"", "}"}},
        {"game {map}", {kOddMap}}, // a bare name is looked for in the game folder first
        {"  ./game  ", {}},
    };
    for (const auto& c : cases) {
        CTestCommand::SInvocation invocation;
        QString why;
        ASSERT_TRUE(CTestCommand("", c.pszLine).Expand(m_values, invocation, why))
            << c.pszLine << ": " << why.toStdString();
        // However the program is written, as ./game, in quotes, as a bare name or with spaces
        // around it, it must come out as the full path in the game folder.
        EXPECT_EQ(invocation.strProgram, Game()) << c.pszLine;
        EXPECT_EQ(invocation.arguments, c.arguments) << c.pszLine;
        // Check needs only the game folder, not the values of a map, so a command can be judged
        // before there is anything to play. An empty text means no problem.
        EXPECT_EQ(CTestCommand("", c.pszLine).Check(GameDir()), "") << c.pszLine;
    }
}

// An empty value still takes its place in the list. If it were dropped, the map name would move up
// and the game would read it as the file.
TEST_F(TestCommand, AMapWithoutAFileGivesAnEmptyArgument)
{
    m_values.strFile.clear();
    CTestCommand::SInvocation invocation;
    QString why;
    ASSERT_TRUE(CTestCommand("", "./game {file} {map}").Expand(m_values, invocation, why));
    EXPECT_EQ(invocation.arguments, (QStringList{"", kOddMap}));
}

// Expand and Check must refuse the same lines for the same reason. Placeholder names are matched
// by case, so {Map} is unknown. In {{{map the first two braces make a literal one, and the third
// opens a placeholder that never closes.
TEST_F(TestCommand, ACommandThatCannotRunIsRefusedSayingWhy)
{
    const QString known = "{map}, {file}, {tile-top}, {tile-centre}, {tile-top-0}, {tile-centre-0} and {game-dir}";
    const struct {
        const char* pszLine;
        // Only parts of the reason are compared, so its wording can change as long as it still
        // quotes the faulty piece and names the cause.
        QStringList fragments; // each in the reason
    } cases[] = {
        {"", {"The command is empty"}},
        {"   ", {"The command is empty"}},
        {"\"\"", {"The command is empty"}},
        {"./missing {map}", {"\"./missing\"", "not found in the game folder"}},
        {"no-such-program-of-quarvex {map}", {"\"no-such-program-of-quarvex\"", "or on the PATH"}},
        {"./data.txt {map}", {"\"./data.txt\"", "not marked executable"}},
        {"./game {mapp}", {"{mapp}", "not a placeholder", known}},
        {"./game {Map}", {"{Map}", known}},
        {"./game {}", {"{}", "not a placeholder"}},
        {"{program} {map}", {"{program}"}},
        {"./game {map", {"\"{\" without its \"}\"", "\"{map\""}},
        {"./game {ma{p}", {"\"{\" without its \"}\"", "\"{ma{p}\""}},
        {"./game map}", {"\"}\" without its \"{\"", "\"map}\""}},
        {"./game {{{map", {"\"{\" without its \"}\""}},
    };
    for (const auto& c : cases) {
        CTestCommand::SInvocation invocation;
        QString why;
        EXPECT_FALSE(CTestCommand("", c.pszLine).Expand(m_values, invocation, why)) << c.pszLine;
        for (const QString& fragment : c.fragments)
            EXPECT_TRUE(why.contains(fragment)) << c.pszLine << ": " << why.toStdString();
        EXPECT_TRUE(why.endsWith('.')) << why.toStdString();
        // Compares the whole reason, not fragments: a user must be told the same thing when
        // checking a command as when running it.
        EXPECT_EQ(CTestCommand("", c.pszLine).Check(GameDir()), why) << c.pszLine;
    }
}

// The order matters when both places have the name: with an empty game folder sh comes from the
// PATH, and once a program of that name is copied into the game folder, that one wins.
TEST_F(TestCommand, ABareNameIsLookedForInTheGameFolderThenOnThePath)
{
    // The expected path is asked of the system rather than written down, as sh is not in the same
    // folder everywhere. The test needs a system that has one.
    const QString shell = QStandardPaths::findExecutable("sh");
    ASSERT_FALSE(shell.isEmpty());
    QTemporaryDir empty;
    EXPECT_EQ(CTestCommand::FindProgram("sh", empty.path()), shell);
    ASSERT_TRUE(QFile::copy(QUARVEX_FAKE_GAME_EXE, m_dir.filePath("sh")));
    EXPECT_EQ(CTestCommand::FindProgram("sh", GameDir()), m_dir.filePath("sh"));
    // A name with a folder is the game folder's alone, as from a shell there.
    EXPECT_EQ(CTestCommand::FindProgram("bin/sh", empty.path()), "");
    // A full path is taken as it is, whichever folder is given as the game's.
    EXPECT_EQ(CTestCommand::FindProgram(Game(), empty.path()), Game());
}

// CommandLine has to be the exact reverse of QProcess::splitCommand, so that the line shown for a
// run can be copied and used as a command again. The arguments are those most easily damaged:
// quotes at either end, quotes alone, a tab and outer spaces.
TEST_F(TestCommand, TheCommandLineAsRunSplitsBackIntoTheSameArguments)
{
    const QStringList arguments = {"plain", "two words", "\"quoted\"", "a\"b",      "\"",    "-dash",
                                   "end\"", "\"\"\"",    "{x}",        "tab\there", " lead", "trail "};
    const QString line = CTestCommand::CommandLine("/games/quarvex alpha", arguments);
    EXPECT_EQ(QProcess::splitCommand(line), QStringList{"/games/quarvex alpha"} + arguments) << line.toStdString();
    // Quotes are added only where they are needed. The empty argument must be written as "" or it
    // would vanish when the line is split.
    EXPECT_EQ(CTestCommand::CommandLine("/g/game", {"-x", "a b", ""}), "/g/game -x \"a b\" \"\"");
}

// Keeps the commands in an ini file of its own, handed to Load and Save, so the application's
// default store plays no part in these tests.
class TestCommandList : public testing::Test {
protected:
    // Has to stay above m_settings, whose initialiser asks it for a path. Members are destroyed in
    // reverse order, so the settings also write their last changes while the folder still exists.
    QTemporaryDir m_dir;
    QSettings m_settings{m_dir.filePath("settings.ini"), QSettings::IniFormat};
};

TEST_F(TestCommandList, AFirstStartSuggestsOneCommandAndPlaysACopy)
{
    CTestCommandList list;
    // Both values start as the opposite of what is expected, so the test fails if Load leaves
    // anything untouched when the store is empty.
    list.SetCommands({}, 0);
    list.SetSavesFirst(true);
    list.Load(m_settings);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0], CTestCommand("Quarvex Alpha", "./quarvex-alpha {map}"));
    ASSERT_NE(list.Default(), nullptr);
    EXPECT_EQ(*list.Default(), list.Commands()[0]);
    EXPECT_FALSE(list.SavesFirst());
}

// One list saves and a separate one reads, so what is compared has really passed through the
// settings. Quotes and placeholders must come back as typed, as a command is expanded only when it
// is used.
TEST_F(TestCommandList, TheCommandsTheDefaultAndTheChoiceAreKept)
{
    const std::vector<CTestCommand> commands = {{"Alpha", "./quarvex-alpha {map}"},
                                                {"Windowed", "./quarvex-alpha --window \"{map}\""},
                                                {"Tile", "x {tile-top}"}};
    CTestCommandList list;
    list.SetCommands(commands, 2);
    list.SetSavesFirst(true);
    list.Save(m_settings);
    // The stored size is what tells a list that was emptied on purpose from a first start: with it
    // present, even as 0, Load must not bring the suggested command back.
    EXPECT_TRUE(m_settings.contains("TestLevel/Commands/size"));
    CTestCommandList read;
    read.Load(m_settings);
    EXPECT_EQ(read.Commands(), commands);
    EXPECT_EQ(read.DefaultIndex(), 2);
    EXPECT_TRUE(read.SavesFirst());
    // Fewer commands leave none of the old behind; none at all is not a first start.
    for (const std::vector<CTestCommand>& fewer :
         {std::vector<CTestCommand>{commands[1]}, std::vector<CTestCommand>{}}) {
        // The same store shrinks from three commands to one and then to none, so entries left over
        // from the longer list would show up in what is read.
        list.SetCommands(fewer, 0);
        list.Save(m_settings);
        read.Load(m_settings);
        EXPECT_EQ(read.Commands(), fewer);
        // Default returns null for an empty list, so an empty command takes its place on both
        // sides of the comparison.
        EXPECT_EQ(read.Default() ? *read.Default() : CTestCommand(), fewer.empty() ? CTestCommand() : fewer[0]);
    }
}

// With two commands the valid indexes are 0 and 1, so 7 falls back to 0 instead of being kept and
// used to reach past the end.
TEST_F(TestCommandList, ADefaultOutOfRangeIsTheFirst)
{
    CTestCommandList list;
    list.SetCommands({{"a", "a"}, {"b", "b"}}, 7);
    EXPECT_EQ(list.DefaultIndex(), 0);
}

// Both the second and the third command are bad. The answer must be index 1 with the reason for
// that one, and -1 when each command can run.
TEST_F(TestCommandList, TheFirstCommandThatCannotRunIsFoundWithItsReason)
{
    QTemporaryDir game;
    ASSERT_TRUE(QFile::copy(QUARVEX_FAKE_GAME_EXE, game.filePath("game")));
    CTestCommandList list;
    list.SetCommands({{"good", "./game {map}"}, {"typo", "./game {mapp}"}, {"gone", "./gone"}}, 0);
    QString why;
    EXPECT_EQ(list.FirstBad(game.path(), why), 1);
    EXPECT_TRUE(why.contains("{mapp}")) << why.toStdString();
    list.SetCommands({{"good", "./game {map}"}}, 0);
    EXPECT_EQ(list.FirstBad(game.path(), why), -1);
}

// Runs the fake game as a real process. Its behaviour is chosen through environment variables,
// which it inherits, so they must be set before Start. Results come as signals, so a test has to
// let events run, as QSignalSpy::wait does, before it looks at them.
class TestRun : public TestCommand {
protected:
    // The variables belong to the whole test program, not to a fixture. One left set, such as the
    // exit status, would change how the game behaves in the next test.
    void TearDown() override
    {
        for (const char* name : {"QUARVEX_FAKE_GAME_LOG", "QUARVEX_FAKE_GAME_KEEP", "QUARVEX_FAKE_GAME_SLEEP",
                                 "QUARVEX_FAKE_GAME_STATUS", "QUARVEX_FAKE_GAME_LONG"})
            qunsetenv(name);
    }
    // A file that cannot be read gives a marker line, so a comparison fails with something
    // readable. The text is expected to end with a line break, which leaves one empty piece after
    // the split; that piece is removed.
    static QStringList Lines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {"<missing>"};
        QStringList lines = QString::fromLocal8Bit(file.readAll()).split('\n');
        lines.removeLast();
        return lines;
    }
    // The tiles must be made before TileList(1) is asked for. The object's y counts from the top
    // of the map: with tiles 360 pixels high, 400 is 40 pixels into tile 1, in step with m_nTile.
    static CGameMap SmallMap()
    {
        CGameMap map;
        map.m_strName = "Test";
        map.m_strBackgroundName = "nebula.bmp";
        map.SetTileCount(3);
        CGameObject o;
        o.m_cType = 'k';
        o.m_nSubtype = 2;
        o.m_nTile = 1;
        o.m_nX = 100;
        o.m_nY = 400;
        map.TileList(1)->push_back(o);
        return map;
    }
};

// An exit status of 3 is not a failure of the run: it is reported as Exited, with the number
// beside it.
TEST_F(TestRun, TheGameRunsInItsFolderWithItsArgumentsAndItsChannelsApart)
{
    const QString log = m_dir.filePath("log");
    qputenv("QUARVEX_FAKE_GAME_LOG", log.toLocal8Bit());
    qputenv("QUARVEX_FAKE_GAME_STATUS", "3");
    CTestRun run;
    QSignalSpy started(&run, &CTestRun::Started);
    QSignalSpy output(&run, &CTestRun::Output);
    QSignalSpy ended(&run, &CTestRun::Ended);
    run.Start({Game(), {kOddMap, "-x"}}, GameDir());
    // Holds as soon as Start returns, before any event has been handled, so callers can rely on it
    // at once to refuse a second start.
    EXPECT_TRUE(run.IsRunning());
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_FALSE(run.IsRunning());
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0][0].toString(), CTestCommand::CommandLine(Game(), {kOddMap, "-x"}));
    // The game logs its working folder first and then one argument per line. The canonical path is
    // compared because the scratch folder may be reached through a symbolic link.
    EXPECT_EQ(Lines(log), (QStringList{QDir(GameDir()).canonicalPath(), kOddMap, "-x"}));
    QList<std::pair<QString, bool>> lines;
    // The flag beside each line tells the two output channels apart. Lines are looked up by
    // content, not position, as the order between two channels is not fixed.
    for (const QList<QVariant>& args : output)
        lines << std::pair{args[0].toString(), args[1].toBool()};
    EXPECT_TRUE(lines.contains(std::pair{QString("fake game: level loaded"), false}));
    EXPECT_TRUE(lines.contains(std::pair{QString("fake game: no sound card"), true}));
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(ended[0][0].value<CTestRun::EEnd>(), CTestRun::EEnd::Exited);
    EXPECT_EQ(ended[0][1].toInt(), 3);
}

// A game that writes without ever ending its line is passed on in pieces, none of it lost.
TEST_F(TestRun, ALineThatNeverEndsComesInPiecesOfBoundedLength)
{
    // Two and a half times the limit, so the text must come as two full pieces and a half one:
    // with a limit of 1000 that would be 1000, 1000 and 500.
    const qsizetype nBytes = 5 * CTestRun::kMaxLineBytes / 2;
    qputenv("QUARVEX_FAKE_GAME_LONG", QByteArray::number(nBytes));
    CTestRun run;
    QSignalSpy output(&run, &CTestRun::Output);
    QSignalSpy ended(&run, &CTestRun::Ended);
    run.Start({Game(), {}}, GameDir());
    ASSERT_TRUE(ended.wait(30000));
    qsizetype nTotal = 0;
    for (const QList<QVariant>& args : output) {
        const QString line = args[0].toString();
        if (line.startsWith("fake game:"))
            continue;
        EXPECT_LE(line.size(), CTestRun::kMaxLineBytes);
        EXPECT_EQ(line, QString(line.size(), 'x'));
        nTotal += line.size();
    }
    // The total shows that nothing is lost where the text is cut. The count of signals is the
    // game's two usual lines and the three pieces.
    EXPECT_EQ(nTotal, nBytes);
    EXPECT_EQ(output.size(), 2 + 3);
}

// Follows a copy through its life: written to the game folder, owned by the run while the game
// plays, and deleted when the game ends.
TEST_F(TestRun, TheCopyIsTheMapAsWrittenNamedAsATestCopyAndGoesWhenTheGameEnds)
{
    const CGameMap map = SmallMap();
    QString why;
    std::unique_ptr<QTemporaryFile> pCopy = CTestRun::WriteCopy(map, GameDir(), "-my \"odd\" map", why);
    ASSERT_NE(pCopy, nullptr) << why.toStdString();
    // The path is taken now because pCopy is moved into Start below and is null from then on.
    const QString path = pCopy->fileName();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(GameDir()).absoluteFilePath());
    EXPECT_TRUE(
        QRegularExpression("^-my \"odd\" map\\.test-\\w{6}\\.txt$").match(QFileInfo(path).fileName()).hasMatch())
        << path.toStdString();
    QByteArray expected;
    std::string error;
    ASSERT_TRUE(CMapTextWriter().Format(map, expected, error));
    // The copy is gone by the time Ended arrives, so the game itself has to keep what it was given
    // for the bytes to be compared.
    qputenv("QUARVEX_FAKE_GAME_KEEP", m_dir.filePath("played").toLocal8Bit());
    CTestRun run;
    QSignalSpy ended(&run, &CTestRun::Ended);
    run.Start({Game(), {path}}, GameDir(), std::move(pCopy));
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(ended.wait(30000));
    QFile played(m_dir.filePath("played"));
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_EQ(played.readAll(), expected);
    EXPECT_FALSE(QFile::exists(path));
}

// A game ended by Stop must be reported as Stopped, not as one that exited by itself.
TEST_F(TestRun, StopEndsAPlayingGameAndSaysItWasStopped)
{
    qputenv("QUARVEX_FAKE_GAME_SLEEP", "300");
    CTestRun run;
    QSignalSpy output(&run, &CTestRun::Output);
    QSignalSpy ended(&run, &CTestRun::Ended);
    run.Start({Game(), {}}, GameDir());
    // Playing: it has said what it says before it sleeps.
    ASSERT_TRUE(QTest::qWaitFor([&output] { return output.size() == 2; }, 30000));
    // A second start while it plays changes nothing.
    QSignalSpy started(&run, &CTestRun::Started);
    // The argument differs from the first run's, but no Started signal may follow: a run holds one
    // game at a time, and the one playing goes on undisturbed.
    run.Start({Game(), {"again"}}, GameDir());
    EXPECT_EQ(started.size(), 0);
    run.Stop();
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_EQ(ended[0][0].value<CTestRun::EEnd>(), CTestRun::EEnd::Stopped);
    EXPECT_FALSE(run.IsRunning());
}

// Starts data.txt, which exists but is not executable. The run must still finish with an Ended
// signal and delete the copy it took over, just as after a game that played.
TEST_F(TestRun, AProgramThatCannotStartIsSaidAndItsCopyRemoved)
{
    QString why;
    std::unique_ptr<QTemporaryFile> pCopy = CTestRun::WriteCopy(SmallMap(), GameDir(), "map", why);
    ASSERT_NE(pCopy, nullptr);
    const QString path = pCopy->fileName();
    CTestRun run;
    QSignalSpy ended(&run, &CTestRun::Ended);
    QSignalSpy running(&run, &CTestRun::RunningChanged);
    run.Start({m_dir.filePath("data.txt"), {}}, GameDir(), std::move(pCopy));
    // The failure may already be reported inside Start. Waiting then would run into the time
    // limit, since wait counts only signals that come after it is called.
    if (ended.isEmpty()) {
        ASSERT_TRUE(ended.wait(30000));
    }
    EXPECT_EQ(ended[0][0].value<CTestRun::EEnd>(), CTestRun::EEnd::NotStarted);
    EXPECT_FALSE(ended[0][3].toString().isEmpty());
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(QFile::exists(path));
    // Never said to be running without being said to have stopped.
    EXPECT_TRUE(running.isEmpty() || running.back()[0].toBool() == false);
}

// WriteCopy does not create missing folders. It returns null, and the reason names the folder so
// the user can tell where the copy was meant to go.
TEST_F(TestRun, ACopyThatCannotBeMadeIsSaid)
{
    QString why;
    EXPECT_EQ(CTestRun::WriteCopy(SmallMap(), m_dir.filePath("no/such/folder"), "map", why), nullptr);
    EXPECT_TRUE(why.contains("no/such/folder")) << why.toStdString();
}

} // namespace
