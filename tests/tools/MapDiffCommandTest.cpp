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

QByteArray Edited(std::initializer_list<std::pair<const char*, const char*>> edits)
{
    QByteArray text = kMap;
    for (const auto& [from, to] : edits)
        text.replace(from, to);
    return text;
}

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

struct SCase {
    const char* pName;
    QByteArray after;
    int nExit;
    QByteArray out;
};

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
    const qsizetype nLines = o["same"].toBool()
                                 ? 1
                                 : 2 + o["header"].toArray().size() + o["missionLines"].toArray().size() +
                                       o["tiles"].toArray().size() + nObjects;
    EXPECT_EQ(nLines, GetParam().out.count('\n'));
}

INSTANTIATE_TEST_SUITE_P(Pairs, MapDiffCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.pName); });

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
    const QString hex = "0123456789abcdef0123456789abcdef01234567";
    struct SForm {
        QStringList args;
        QByteArray start;
    };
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
    QTemporaryDir home;
    QTemporaryDir repo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("GIT_CONFIG_NOSYSTEM", "1");
    env.remove("GIT_DIR");
    env.remove("GIT_WORK_TREE");
    env.remove("GIT_EXTERNAL_DIFF");
    env.remove("XDG_CONFIG_HOME");
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(repo.path());
        p.setProcessEnvironment(env);
        p.start(git, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    };
    run({"init", "-q"});
    run({"config", "user.name", "Level Designer"});
    run({"config", "user.email", "designer@example.org"});
    run({"config", "diff.quarvex.command", QString("'%1' diff --git").arg(QUARVEX_MAP_EXE)});
    Write(repo.filePath(".gitattributes"), "*.txt diff=quarvex\n");
    Write(repo.filePath("level1.txt"), kMap);
    run({"add", "."});
    run({"commit", "-q", "-m", "First level"});

    Write(repo.filePath("level1.txt"),
          Edited({{"e.3.120.40.1", "e.3.300.40.1"}, {"d.1.368.300.2", "d.1.368.300.2\r\ng.1.5.5.1"}}));
    EXPECT_EQ(run({"diff"}), "quarvex-map diff a/level1.txt b/level1.txt\n"
                             "--- a/level1.txt\n"
                             "+++ b/level1.txt\n"
                             "tile block 1: 1 moved\n"
                             "  moved e.3 (flag 1) from x 120, y 40 to x 300, y 40\n"
                             "tile block 2: 1 added\n"
                             "  added g.1 at x 5, y 5, flag 1\n");

    // A new map against nothing: every object added; a mere reorder: no change.
    Write(repo.filePath("level1.txt"), Edited({{"e.3.120.40.1\r\nb.5.0.0.1", "b.5.0.0.1\r\ne.3.120.40.1"}}));
    Write(repo.filePath("level2.txt"), Edited({{"\r\nd.1.368.300.2", ""}}));
    run({"add", "level1.txt", "level2.txt"});
    const QByteArray staged = run({"diff", "--cached"});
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
