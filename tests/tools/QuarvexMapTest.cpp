/*
 * Drives the quarvex-map executable as a child process and judges it by exit status, its two
 * output streams and the files it leaves. The fixture cases share one scratch picture set, built
 * before the first and deleted after the last. They write variants of one small CRLF map into that
 * directory, then pass the path to a subcommand. Files stay there from case to case, so a case
 * that expects a file to be absent needs a name no other case writes.
 */
#include "support/CSmallTmpfs.h"
#include "support/CTestPictureSet.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct SRun {
    int nExit = -1;
    QByteArray out;
    QByteArray err;
};

const QByteArray kMap = "Mission 1\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n"
                        "1\r\n\r\n\r\n1\r\ne.3.120.40.1\r\n#\r\n\r\n\r\n2\r\nd.1.368.300.2\r\n#\r\n\r\n";

// Runs quarvex-map against a full scratch picture set.
class QuarvexMap : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pSet = new CTestPictureSet;
        s_pSet->AddFullSet();
    }
    static void TearDownTestSuite()
    {
        delete s_pSet;
        s_pSet = nullptr;
    }

    SRun Run(QStringList args)
    {
        // The path is prepended before the option, so the child sees --game-dir, the path, then
        // the caller's arguments. EXPECT is used because ASSERT cannot return from a non-void
        // function; after a timeout the run therefore still yields a result.
        QProcess p;
        args.prepend(s_pSet->Dir().path());
        args.prepend("--game-dir");
        p.start(QUARVEX_MAP_EXE, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

    QString File(const std::string& name, const QByteArray& text)
    {
        // An existing file of that name is truncated. The text reaches the disk when f is
        // destroyed on return, before the caller can start the tool on the path.
        const QString path = QString::fromStdString(s_pSet->Path(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    static CTestPictureSet* s_pSet;
};

CTestPictureSet* QuarvexMap::s_pSet = nullptr;

} // namespace

TEST_F(QuarvexMap, InfoPrintsTheMapAsJson)
{
    const SRun r = Run({"info", File("a.txt", kMap)});
    ASSERT_EQ(r.nExit, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["missionInfo"].toArray(), QJsonArray({"Mission 1"}));
    EXPECT_EQ(o["background"].toString(), "nebula.bmp");
    EXPECT_TRUE(o["backgroundLoaded"].toBool());
    EXPECT_EQ(o["tileCount"].toInt(), 2);
    EXPECT_FALSE(o["mapFlag"].toBool());
    EXPECT_EQ(o["codeKeyTileA"].toInt(), 1);
    EXPECT_EQ(o["codeKeyTileC"].toInt(), -1);
    const QJsonObject door = o["tiles"].toArray()[1].toArray()[0].toObject();
    EXPECT_EQ(door["type"].toString(), "d");
    // The y in the file counts from the tile's top, the JSON's from the map's: 300 in the second
    // tile becomes 360 + 300 = 660.
    EXPECT_EQ(door["y"].toInt(), 660);
    EXPECT_EQ(door["flag"].toInt(), 2);
    EXPECT_EQ(door["imagePath"].toString(), "images/game/rusty_door.bmp");
    EXPECT_EQ(door["width"].toInt(), 40);
    EXPECT_GE(door["imageIndex"].toInt(), 0);
    // A key added to or dropped from an object's JSON fails here.
    EXPECT_EQ(door.keys().size(), 10);
}

// info streams its JSON; what it writes must be byte for byte what QJsonDocument writes for the
// same values, odd texts included.
TEST_F(QuarvexMap, InfoWritesQtsCompactJson)
{
    QByteArray odd = kMap;
    // The NUL is added as its own one-byte array because a NUL inside the literal would end the
    // text there.
    odd.replace("Mission 1", QByteArray("quote \" back \\ tab \t ctl \x01\x1f\x7f nul ") + QByteArray(1, '\0') +
                                 " utf8 \xc3\xa9 bad \xff\xc3 end");
    odd.replace("e.3.120.40.1", "\xe9.3.120.40.1\r\nx.1.2.3.4");
    const SRun r = Run({"info", File("odd.txt", odd)});
    ASSERT_EQ(r.nExit, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // QJsonObject keeps its keys sorted, so the streamed keys must come in that order as well,
    // followed by a single newline.
    EXPECT_EQ(r.out, doc.toJson(QJsonDocument::Compact) + "\n");
    // The bytes c3 a9 in the mission text must be read as UTF-8, giving U+00E9, while the lone
    // byte e9 used as an object's type must give the same character by itself.
    EXPECT_TRUE(doc.object()["missionInfo"].toArray()[0].toString().contains(QChar(0xe9)));
    EXPECT_EQ(doc.object()["tiles"].toArray()[0].toArray()[0].toObject()["type"].toString(), QString(QChar(0xe9)));
}

// Each of these used to hang, exhaust memory or report success with the output lost.
TEST_F(QuarvexMap, OnlyRegularFilesAreReadAndAFullDiskIsAnError)
{
    const QString fifo = QString::fromStdString(s_pSet->Path("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QString("/dev/zero")}) {
        const SRun r = Run({"info", path});
        EXPECT_EQ(r.nExit, 1) << path.toStdString();
        EXPECT_TRUE(r.err.startsWith((path + ":0: error: it is a ").toUtf8())) << r.err.toStdString();
    }
    CSmallTmpfs fs(32);
    // By now the FIFO and device checks have run; only the full-disk part is skipped.
    if (!fs.IsMounted())
        GTEST_SKIP() << fs.Why();
    // The old output has to be written before Fill takes the remaining space. The input map goes
    // to the scratch set's directory instead, which is not on the full file system.
    ASSERT_TRUE(fs.WriteFile("out.txt", "old map"));
    fs.Fill();
    const SRun r = Run({"convert", File("in.txt", kMap), fs.Path("out.txt")});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_EQ(r.err, (fs.Path("out.txt") + ":0: error: No space left on device\n").toUtf8());
    QFile f(fs.Path("out.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old map");
}

TEST_F(QuarvexMap, ConvertWritesTheEditorsBytesAndLeavesOutAloneOnFailure)
{
    QByteArray lf = kMap;
    lf.replace("\r\n", "\n");
    const QString out = QString::fromStdString(s_pSet->Path("out.txt"));
    ASSERT_EQ(Run({"convert", File("lf.txt", lf), out}).nExit, 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kMap);
    // QFile cannot be opened twice without a close, and reopening by path reads whatever file is
    // there after the failed run.
    f.close();

    const SRun bad = Run({"convert", File("bad.txt", "no terminator\n"), out});
    EXPECT_EQ(bad.nExit, 1);
    EXPECT_TRUE(bad.err.contains("bad.txt:1: error: "));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kMap);
}

TEST_F(QuarvexMap, CheckListsProblemsAndSetsTheExitStatus)
{
    const QString good = File("good.txt", kMap);
    QByteArray warned = kMap;
    // At x 790 only 10 columns of the 800-pixel map are left, fewer than the enemy's picture
    // needs.
    warned.replace("e.3.120.40.1", "e.3.790.40.1");
    const QString warn = File("warn.txt", warned);
    // Including "d.1" in the pattern changes the second tile's number and leaves the tile count
    // alone. The copy is needed because replace works in place.
    const QString broken = File("broken.txt", QByteArray(kMap).replace("\r\n2\r\nd.1", "\r\n9\r\nd.1"));

    EXPECT_EQ(Run({"check", good}).nExit, 0);
    // Qt's own options are taken off the command line as they always were, whatever the command.
    EXPECT_EQ(Run({"-platform", "offscreen", "check", "-reverse", good}).nExit, 0);
    const SRun w = Run({"check", good, warn});
    EXPECT_EQ(w.nExit, 0);
    // Comparing the whole output also proves that the good map adds no line. Problems found by
    // check go to standard output, whereas info, convert and render report on standard error.
    EXPECT_EQ(w.out, (warn + ":14: warning: object \"e.3.790.40.1\" lies outside the map's width\n").toUtf8());
    EXPECT_EQ(Run({"check", "--strict", warn}).nExit, 1);
    const SRun b = Run({"check", broken});
    EXPECT_EQ(b.nExit, 1);
    EXPECT_TRUE(b.out.startsWith((broken + ":18: error: tile number 9").toUtf8())) << b.out.toStdString();
}

TEST_F(QuarvexMap, RenderDrawsTheWholeMapAsTheViewDoes)
{
    const QString file = File("r.txt", kMap);
    const QString png = QString::fromStdString(s_pSet->Path("r.png"));
    ASSERT_EQ(Run({"render", file, png}).nExit, 0);
    QImage image(png);
    // Two tiles of 360 pixels each, at the map's width of 800.
    ASSERT_EQ(image.size(), QSize(800, 720));
    EXPECT_EQ(image.pixel(400, 360), qRgb(255, 0, 0));        // boundary of tile 1
    EXPECT_EQ(image.pixel(400, 100), qRgb(0x10, 0x10, 0x40)); // the scratch nebula.bmp
    EXPECT_EQ(image.pixel(130, 50), qRgb(0x33, 0x66, 0x99));  // the enemy at (120, 40)
    EXPECT_EQ(image.pixel(10, 0), qRgb(255, 255, 255));       // the label's box

    ASSERT_EQ(Run({"render", file, png, "--no-boundaries", "--no-numbers"}).nExit, 0);
    image.load(png);
    // With both switches off, the background shows at (10, 0) too, where the label's box lay over
    // tile 0's boundary.
    EXPECT_EQ(image.pixel(400, 360), qRgb(0x10, 0x10, 0x40));
    EXPECT_EQ(image.pixel(10, 0), qRgb(0x10, 0x10, 0x40));
}

TEST_F(QuarvexMap, RenderRefusesAMapTooLargeForOnePicture)
{
    QByteArray huge = kMap;
    // 5965232 tiles of 360 pixels make 2147483520, just within a 32-bit int (2147483647); one more
    // tile would overflow it. The height itself is thus representable and the refusal must come
    // from a size limit. The second tile's number is raised with the count, making it the last
    // tile.
    huge.replace("\r\n2\r\n\r\nfalse", "\r\n5965232\r\n\r\nfalse").replace("\r\n2\r\nd.1", "\r\n5965232\r\nd.1");
    const QString png = QString::fromStdString(s_pSet->Path("huge.png"));
    const SRun r = Run({"render", File("huge.txt", huge), png});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.err.contains("too large")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

TEST_F(QuarvexMap, BadUsageExitsWithTwo)
{
    // Covers a missing or unknown command, too few operands, an unknown option, and options that
    // belong to another command: --strict goes with check, --no-numbers with render. Status 2
    // keeps these apart from the 1 given for bad input.
    for (const QStringList& args :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"info"}, QStringList{"convert", "a"},
          QStringList{"info", "--strict", "a"}, QStringList{"--bogus", "info", "a"}, QStringList{"render", "a"},
          QStringList{"check", "--no-numbers", "a"}})
        EXPECT_EQ(Run(args).nExit, 2) << args.join(' ').toStdString();
}

TEST(QuarvexMapPictures, AMissingPictureIsAnError)
{
    // This case needs an incomplete set, so it builds its own and starts the process directly, as
    // Run would pass the shared full one. No x.txt is created, yet the error must name a missing
    // picture.
    CTestPictureSet set;
    set.Add("images/game/background_objects/brick.bmp");
    set.Add("images/game/goodies/goodie_laser.bmp");
    QProcess p;
    p.start(QUARVEX_MAP_EXE, {"--game-dir", set.Dir().path(), "check", "x.txt"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("standard_door.bmp"));
}
