// quarvex-map diff as a reviewer and as git run it: in a folder with no game pictures at all.
#include "support/CTestPictureSet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SRun {
    int nExit = -1;
    QByteArray out;
    QByteArray err;
};

const QByteArray kMap = "Mission 1\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n"
                        "1\r\n\r\n\r\n1\r\ne.3.120.40.1\r\nb.5.0.0.1\r\n#\r\n\r\n\r\n2\r\nd.1.368.300.2\r\n#\r\n\r\n";

// Applies the edits to a copy of kMap in the order given, so a later one sees the result of those
// before. Each replaces all occurrences of its text, and one that matches nothing changes nothing
// without a word, so the text to find has to be long enough to occur once.
QByteArray Edited(std::initializer_list<std::pair<const char*, const char*>> edits)
{
    QByteArray text = kMap;
    for (const auto& [from, to] : edits)
        text.replace(from, to);
    return text;
}

// Runs the tool in strDir, so that relative map names are found there. An empty env, the default,
// means the test's own environment is inherited. A run that does not finish in 30 seconds is
// recorded as a failure, but a result is still returned.
SRun RunTool(const QString& strDir, const QStringList& args, const QProcessEnvironment& env = {})
{
    QProcess p;
    p.setWorkingDirectory(strDir);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(QUARVEX_MAP_EXE, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void Write(const QString& strPath, const QByteArray& text)
{
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << strPath.toStdString();
    f.write(text);
}

// One pair for MapDiffCommand: kMap is the old side and after the new. out is the whole text
// expected, byte for byte; nExit is 0 for no change and 1 for a difference.
struct SCase {
    const char* pName;
    QByteArray after;
    int nExit;
    QByteArray out;
};

// Built during static initialisation from kMap, which has to stay defined above. The tile count's
// edit takes in the lines up to false because a bare 2 between line ends also matches the number
// of the second block. Swapped lines within a block are no change; an object with the same type,
// subtype and flag at another place is moved, and one at the same place with another subtype or
// flag is changed.
const SCase kCases[] = {
    {"Same", kMap, 0, "no change\n"},
    {"Reordered", Edited({{"e.3.120.40.1\r\nb.5.0.0.1", "b.5.0.0.1\r\ne.3.120.40.1"}}), 0, "no change\n"},
    {"MovedAndAdded",
     Edited({{"nebula", "stars"}, {"e.3.120.40.1", "e.3.300.40.1"}, {"d.1.368.300.2", "d.1.368.300.2\r\ng.1.5.5.1"}}),
     1,
     "--- a.txt\n"
     "+++ b.txt\n"
     "background from \"nebula.bmp\" to \"stars.bmp\"\n"
     "tile block 1: 1 moved\n"
     "  moved e.3 (flag 1) from x 120, y 40 to x 300, y 40\n"
     "tile block 2: 1 added\n"
     "  added g.1 at x 5, y 5, flag 1\n"},
    {"ChangedInPlaceAndANewTile",
     Edited({{"Mission 1", "Mission 1\r\nBeware"},
             {"\r\n2\r\n\r\nfalse", "\r\n3\r\n\r\nfalse"},
             {"d.1.368.300.2\r\n#\r\n\r\n", "d.2.368.300.3\r\n#\r\n\r\n3\r\nl.1.0.0.1\r\n#\r\n"}}),
     1,
     "--- a.txt\n"
     "+++ b.txt\n"
     "tile count from 2 to 3\n"
     "mission line 2 added: \"Beware\"\n"
     "tile block 2: 1 changed\n"
     "  changed d.1 at x 368, y 300: subtype from 1 to 2, flag from 2 to 3\n"
     "tile block 3 (a new tile): 1 added\n"
     "  added l.1 at x 0, y 0, flag 1\n"},
};

class MapDiffCommand : public testing::TestWithParam<SCase> {
protected:
    QTemporaryDir m_dir; // no images/game/ in it
};

// A scratch repository that diffs map files with quarvex-map as the user guide sets it up, out of
// reach of the user's and the system's git settings.
class CScratchRepo {
public:
    // The commands here go through Git(), so the environment has to be complete before the first
    // call. An inherited GIT_DIR would turn them on another repository, such as one whose hook
    // runs the tests.
    explicit CScratchRepo(const QString& strGit) : m_strGit(strGit)
    {
        m_env.insert("HOME", m_home.path());
        m_env.insert("GIT_CONFIG_NOSYSTEM", "1");
        for (const char* pName : {"GIT_DIR", "GIT_WORK_TREE", "GIT_EXTERNAL_DIFF", "XDG_CONFIG_HOME"})
            m_env.remove(pName);
        Git({"init", "-q"});
        // A commit needs an identity, and the empty home folder holds none.
        Git({"config", "user.name", "Level Designer"});
        Git({"config", "user.email", "designer@example.org"});
        // git runs the command through a shell and adds its own arguments after --git; the quotes
        // keep a path with spaces in one piece.
        Git({"config", "diff.quarvex.command", QString("'%1' diff --git").arg(QUARVEX_MAP_EXE)});
        Write(FilePath(".gitattributes"), "*.txt diff=quarvex\n");
    }

    QString FilePath(const QString& strName) const { return m_repo.filePath(strName); }

    // git's standard output; any status but 0 fails the test.
    QByteArray Git(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(m_repo.path());
        p.setProcessEnvironment(m_env);
        p.start(m_strGit, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

private:
    QString m_strGit;
    QTemporaryDir m_home;
    QTemporaryDir m_repo;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST_P(MapDiffCommand, PrintsTheChangesAndExitsByThem)
{
    Write(m_dir.filePath("a.txt"), kMap);
    Write(m_dir.filePath("b.txt"), GetParam().after);
    const SRun text = RunTool(m_dir.path(), {"diff", "a.txt", "b.txt"});
    EXPECT_EQ(text.nExit, GetParam().nExit) << text.err.toStdString();
    EXPECT_EQ(text.out, GetParam().out);
    EXPECT_EQ(text.err, "");

    // The same content as JSON, written as Qt writes it, keys in order.
    const SRun json = RunTool(m_dir.path(), {"diff", "--json", "a.txt", "b.txt"});
    EXPECT_EQ(json.nExit, GetParam().nExit);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(json.out, doc.toJson(QJsonDocument::Compact) + "\n");
    const QJsonObject o = doc.object();
    EXPECT_EQ(o["same"].toBool(), GetParam().nExit == 0);
    EXPECT_EQ(o["old"].toString(), "a.txt");
    qsizetype nObjects = 0;
    for (const QJsonValue& tile : o["tiles"].toArray()) {
        for (const char* key : {"added", "changed", "moved", "removed"})
            nObjects += tile[key].toArray().size();
    }
    // The text has one line when nothing changed. Otherwise it has the two file names, a line per
    // header field and mission line, a heading per tile block and a line per object.
    // MovedAndAdded: 2 + 1 header field + 0 mission lines + 2 blocks + 2 objects = 7 lines.
    const qsizetype nLines = o["same"].toBool()
                                 ? 1
                                 : 2 + o["header"].toArray().size() + o["missionLines"].toArray().size() +
                                       o["tiles"].toArray().size() + nObjects;
    EXPECT_EQ(nLines, GetParam().out.count('\n'));
}

INSTANTIATE_TEST_SUITE_P(Pairs, MapDiffCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.pName); });

// Pins the JSON to the byte. A move holds the whole object before and after, although only x
// differs; the header field goes by the name codeKeyTileA, where the text says code key A tile.
// Block 2 did not change and has no entry under tiles.
TEST(MapDiffJson, OneMove)
{
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"), kMap);
    Write(dir.filePath("b.txt"), Edited({{"e.3.120.40.1", "e.3.300.40.1"}, {"\r\n-1\r\n1\r\n", "\r\n-1\r\n2\r\n"}}));
    const SRun r = RunTool(dir.path(), {"diff", "--json", "a.txt", "b.txt"});
    EXPECT_EQ(r.out, "{\"header\":[{\"field\":\"codeKeyTileA\",\"new\":2,\"old\":1}],\"missionLines\":[],\"new\":"
                     "\"b.txt\",\"old\":\"a.txt\",\"same\":false,\"tiles\":[{\"added\":[],\"block\":1,\"changed\":[],"
                     "\"moved\":[{\"new\":{\"flag\":1,\"subtype\":3,\"type\":\"e\",\"x\":300,\"y\":40},\"old\":{"
                     "\"flag\":1,\"subtype\":3,\"type\":\"e\",\"x\":120,\"y\":40}}],\"removed\":[],\"state\":"
                     "\"changed\"}]}\n");
}

// An unreadable map is told as check tells it, whichever side it is on, and is trouble (2), not a
// difference.
TEST(MapDiffErrors, AnUnreadableMapIsReportedAsCheckReportsIt)
{
    CTestPictureSet set;
    set.AddFullSet();
    const QString good = QString::fromStdString(set.Path("good.txt"));
    const QString bad = QString::fromStdString(set.Path("bad.txt"));
    Write(good, kMap);
    Write(bad, Edited({{"\r\n2\r\nd.1", "\r\n9\r\nd.1"}}));
    // check reports on standard output; its words become the expected standard error of diff.
    QProcess check;
    check.start(QUARVEX_MAP_EXE, {"--game-dir", set.Dir().path(), "check", bad});
    ASSERT_TRUE(check.waitForFinished(30000));
    const QByteArray checkSays = check.readAllStandardOutput();
    ASSERT_TRUE(checkSays.startsWith((bad + ":19: error: tile number 9").toUtf8())) << checkSays.toStdString();

    for (const QStringList& args : {QStringList{good, bad}, QStringList{bad, good}, QStringList{"--json", bad, good}}) {
        const SRun r = RunTool(set.Dir().path(), QStringList{"diff"} + args);
        EXPECT_EQ(r.nExit, 2);
        EXPECT_EQ(r.err, checkSays);
        EXPECT_EQ(r.out, "");
    }
    const SRun missing = RunTool(set.Dir().path(), {"diff", good, "missing.txt"});
    EXPECT_EQ(missing.nExit, 2);
    EXPECT_TRUE(missing.err.startsWith("missing.txt:0: error: cannot be opened")) << missing.err.toStdString();
}

TEST(MapDiffErrors, BadUsageExitsWithTwo)
{
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"), kMap);
    // No map, one, three; --git with two arguments, where git hands one, seven or nine; then
    // options the command does not take. a.txt is a good map, so status 2 comes from the
    // arguments.
    for (const QStringList& args :
         {QStringList{"diff"}, QStringList{"diff", "a.txt"}, QStringList{"diff", "a.txt", "a.txt", "a.txt"},
          QStringList{"diff", "--git", "a.txt", "a.txt"}, QStringList{"info", "--json", "a.txt"},
          QStringList{"check", "--git", "a.txt"}, QStringList{"diff", "--strict", "a.txt", "a.txt"}}) {
        const SRun r = RunTool(dir.path(), args);
        EXPECT_EQ(r.nExit, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage:")) << args.join(' ').toStdString();
    }
}

// What git hands the driver besides a plain change: a deleted file (/dev/null for the new), a
// renamed one (its new path and git's note after the seven), an unmerged one (the path alone).
TEST(MapDiffGit, TakesEachFormOfGitsArguments)
{
    QTemporaryDir dir;
    Write(dir.filePath("old.txt"), kMap);
    Write(dir.filePath("new.txt"), Edited({{"b.5.0.0.1", "b.5.0.1.1"}}));
    // Paths that start with '-', as a map at the top of a repository may.
    Write(dir.filePath("-old.txt"), kMap);
    Write(dir.filePath("-new.txt"), Edited({{"b.5.0.0.1", "b.5.0.1.1"}}));
    // The ids are made up and alike for old and new, yet changes are expected: they come from the
    // files, not from the ids.
    const QString hex = "0123456789abcdef0123456789abcdef01234567";
    // args are in git's order: path, old file, old id, old mode, new file, new id, new mode, then
    // for a rename the new path and the note. start is only the beginning of the output, so a long
    // deletion list need not be written out.
    struct SForm {
        QStringList args;
        QByteArray start;
    };
    // A deleted map is compared with an empty one, hence a background going to "". Names in the
    // headings come from the path git gives, not from the file read: old.txt read for gone.txt is
    // shown as a/gone.txt. The unmerged path needs no file, and both.txt does not exist.
    const SForm forms[] = {
        {{"gone.txt", "old.txt", hex, "100644", "/dev/null", ".", "."},
         "quarvex-map diff a/gone.txt b/gone.txt\n--- a/gone.txt\n+++ /dev/null\n"
         "background from \"nebula.bmp\" to \"\"\n"},
        {{"old.txt", "old.txt", hex, "100644", "new.txt", hex, "100644", "new.txt",
          "similarity index 95%\nrename from old.txt\nrename to new.txt\n"},
         "quarvex-map diff a/old.txt b/new.txt\n--- a/old.txt\n+++ b/new.txt\n"
         "tile block 1: 1 moved\n  moved b.5 (flag 1) from x 0, y 0 to x 0, y 1\n"},
        {{"both.txt"}, "* Unmerged path both.txt\n"},
        {{"-a.txt", "-old.txt", hex, "100644", "-new.txt", hex, "100644"},
         "quarvex-map diff a/-a.txt b/-a.txt\n--- a/-a.txt\n+++ b/-a.txt\ntile block 1: 1 moved\n"},
    };
    for (const SForm& f : forms) {
        const SRun r = RunTool(dir.path(), QStringList{"diff", "--git"} + f.args);
        // 0 although there are changes, unlike plain diff: git takes any other status of a driver
        // as a failure and stops.
        EXPECT_EQ(r.nExit, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(f.start)) << r.out.toStdString();
    }
}

// git's own diff driver, for real: a scratch repository that tells git to diff map files with
// quarvex-map, a map committed, then moved and added to, then a new map.
TEST(MapDiffGit, GitDiffShowsTheReadableChanges)
{
    const QString git = QStandardPaths::findExecutable("git");
    if (git.isEmpty())
        GTEST_SKIP() << "git is not installed";
    CScratchRepo repo(git);
    Write(repo.FilePath("level1.txt"), kMap);
    repo.Git({"add", "."});
    repo.Git({"commit", "-q", "-m", "First level"});

    Write(repo.FilePath("level1.txt"),
          Edited({{"e.3.120.40.1", "e.3.300.40.1"}, {"d.1.368.300.2", "d.1.368.300.2\r\ng.1.5.5.1"}}));
    EXPECT_EQ(repo.Git({"diff"}), "quarvex-map diff a/level1.txt b/level1.txt\n"
                                  "--- a/level1.txt\n"
                                  "+++ b/level1.txt\n"
                                  "tile block 1: 1 moved\n"
                                  "  moved e.3 (flag 1) from x 120, y 40 to x 300, y 40\n"
                                  "tile block 2: 1 added\n"
                                  "  added g.1 at x 5, y 5, flag 1\n");

    // A new map against nothing: every object added; a mere reorder: no change.
    Write(repo.FilePath("level1.txt"), Edited({{"e.3.120.40.1\r\nb.5.0.0.1", "b.5.0.0.1\r\ne.3.120.40.1"}}));
    // Removes the one object of the second block; the file still counts two tiles, and just the
    // two objects of block 1 are left to be added.
    Write(repo.FilePath("level2.txt"), Edited({{"\r\nd.1.368.300.2", ""}}));
    repo.Git({"add", "level1.txt", "level2.txt"});
    const QByteArray staged = repo.Git({"diff", "--cached"});
    // level1.txt was written afresh from kMap, so against the commit only the order differs; the
    // earlier move is gone.
    EXPECT_TRUE(staged.contains("quarvex-map diff a/level1.txt b/level1.txt\n"
                                "--- a/level1.txt\n"
                                "+++ b/level1.txt\n"
                                "no change\n"))
        << staged.toStdString();
    EXPECT_TRUE(staged.contains("--- /dev/null\n"
                                "+++ b/level2.txt\n"
                                "background from \"\" to \"nebula.bmp\"\n"
                                "tile count from 0 to 2\n"
                                "code key A tile from -1 to 1\n"
                                "mission line 1 added: \"Mission 1\"\n"
                                "tile block 1 (a new tile): 2 added\n"
                                "  added e.3 at x 120, y 40, flag 1\n"
                                "  added b.5 at x 0, y 0, flag 1\n"))
        << staged.toStdString();
}

// A file that is not a map among maps (notes kept beside the levels): git shows it as it would
// without the driver, after a line that says why, and goes on to the maps; a deleted one the same,
// against /dev/null, with the reason the old file gives.
TEST(MapDiffGit, AFileThatIsNotAMapIsShownAsTextAndTheDiffGoesOn)
{
    const QString git = QStandardPaths::findExecutable("git");
    if (git.isEmpty())
        GTEST_SKIP() << "git is not installed";
    CScratchRepo repo(git);
    Write(repo.FilePath("junk.txt"), "Notes on the levels\nlevel 1: the first\n");
    Write(repo.FilePath("level1.txt"), kMap);
    Write(repo.FilePath("level2.txt"), kMap);
    repo.Git({"add", "."});
    repo.Git({"commit", "-q", "-m", "Two levels and their notes"});

    Write(repo.FilePath("junk.txt"), "Notes on the levels\nlevel 1: the first\nlevel 2: the mines\n");
    Write(repo.FilePath("level1.txt"), Edited({{"e.3.120.40.1", "e.3.300.40.1"}}));
    Write(repo.FilePath("level2.txt"), Edited({{"d.1.368.300.2", "d.2.368.300.3"}}));
    const QByteArray why = "b/junk.txt:3: error: the file ends before the line \"END_MISSION_INFO\"";
    const QByteArray text = "--- a/junk.txt\n"
                            "+++ b/junk.txt\n"
                            "@@ -1,2 +1,3 @@\n"
                            " Notes on the levels\n"
                            " level 1: the first\n"
                            "+level 2: the mines\n";
    // git takes the files in order of their names: the notes come first.
    EXPECT_EQ(repo.Git({"diff"}), "quarvex-map: b/junk.txt is not a map (" + why + "); its text diff follows:\n" +
                                      text +
                                      "quarvex-map diff a/level1.txt b/level1.txt\n"
                                      "--- a/level1.txt\n"
                                      "+++ b/level1.txt\n"
                                      "tile block 1: 1 moved\n"
                                      "  moved e.3 (flag 1) from x 120, y 40 to x 300, y 40\n"
                                      "quarvex-map diff a/level2.txt b/level2.txt\n"
                                      "--- a/level2.txt\n"
                                      "+++ b/level2.txt\n"
                                      "tile block 2: 1 changed\n"
                                      "  changed d.1 at x 368, y 300: subtype from 1 to 2, flag from 2 to 3\n");

    // -c replaces the repository's driver for this one command. junk.txt is named alone because
    // its output is parsed as a single JSON document, and two in a row would not parse as one.
    const QString jsonCommand = QString("diff.quarvex.command='%1' diff --git --json").arg(QUARVEX_MAP_EXE);
    const QByteArray json = repo.Git({"-c", jsonCommand, "diff", "junk.txt"});
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    EXPECT_EQ(json, doc.toJson(QJsonDocument::Compact) + "\n");
    EXPECT_EQ(doc["error"].toString(), why);
    EXPECT_EQ(doc["old"].toString(), "a/junk.txt");
    EXPECT_EQ(doc["new"].toString(), "b/junk.txt");
    EXPECT_EQ(doc["textDiff"].toString(), text);

    // git's own words for bytes that are not text, naming the files as git does.
    repo.Git({"rm", "-q", "--cached", "junk.txt"});
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. That byte also makes git treat the file as binary.
    Write(repo.FilePath("sheet.txt"), QByteArray("\0\1\2 sprites", 10));
    repo.Git({"add", "sheet.txt"});
    // The edits of the level files were not staged, so only the other two files show.
    EXPECT_EQ(repo.Git({"diff", "--cached"}),
              "quarvex-map: a/junk.txt is not a map (a/junk.txt:2: error: the file ends before the line "
              "\"END_MISSION_INFO\"); its text diff follows:\n"
              "--- a/junk.txt\n"
              "+++ /dev/null\n"
              "@@ -1,2 +0,0 @@\n"
              "-Notes on the levels\n"
              "-level 1: the first\n"
              "quarvex-map: b/sheet.txt is not a map (b/sheet.txt:1: error: the file ends before the line "
              "\"END_MISSION_INFO\"); its text diff follows:\n"
              "Binary files /dev/null and b/sheet.txt differ\n");
}

// With no text diff to show either, there is nothing for git to go on with: trouble, the map's
// error told as before, then why git gave no diff.
TEST(MapDiffGit, ATextDiffThatCannotBeMadeIsTrouble)
{
    QTemporaryDir dir;
    QTemporaryDir noGit;
    Write(dir.filePath("junk.txt"), "Notes on the levels\n");
    // PATH names an empty folder, so the tool finds no git to run.
    QProcessEnvironment withoutGit = QProcessEnvironment::systemEnvironment();
    withoutGit.insert("PATH", noGit.path());
    // Hides the SCase above within this test. start is what standard error begins with, the map's
    // own error; said is the message about git, looked for anywhere in it.
    struct SCase {
        const char* pNewFile;
        QProcessEnvironment env;
        QByteArray start;
        QByteArray said;
    };
    // The first case has both files but no git; the second has the test's own environment, since
    // RunTool inherits it for an empty one, but no new file.
    const SCase cases[] = {
        {"junk.txt", withoutGit, "b/junk.txt:1: error: the file ends before the line \"END_MISSION_INFO\"\n",
         "quarvex-map: error: cannot run git for the text diff of b/junk.txt: "},
        // git hands the driver files that are there; a missing one is git's own error too.
        {"missing.txt", QProcessEnvironment(), "b/junk.txt:0: error: cannot be opened",
         "quarvex-map: error: git cannot make the text diff of b/junk.txt\n"},
    };
    for (const SCase& c : cases) {
        const SRun r = RunTool(
            dir.path(), {"diff", "--git", "junk.txt", "junk.txt", ".", "100644", c.pNewFile, ".", "100644"}, c.env);
        EXPECT_EQ(r.nExit, 2) << c.pNewFile;
        EXPECT_EQ(r.out, "") << c.pNewFile;
        EXPECT_TRUE(r.err.startsWith(c.start)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
    }
}
