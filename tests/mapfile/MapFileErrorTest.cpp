/*
 * Feeds damaged or extreme maps to CMapUtility and checks what it reports. Reading goes through a
 * CMapReadReport, which holds either the error that stopped the read, with its line, or the
 * warnings of a read that went on; writing returns false and fills an error string. Most reads
 * come from a QBuffer, while tests of paths, sizes and leftovers use the temporary folder of a
 * CTestPictureSet. The last two tests follow the progress callbacks of a long read, which can
 * cancel it, and of a long save.
 */
#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "rules/CMapCheck.h"
#include "support/CTestPictureSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// One file text that must fail to read, with the line and a part of the message expected. The name
// becomes the end of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SErrorCase {
    const char* pName;
    const char* pText;
    int nLine;
    const char* pMessage;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SErrorCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const SErrorCase& c, std::ostream* os)
{
    *os << c.pName;
}

// Header lines 1 to 9 of a valid file with one mission line.
#define HEAD "Mission\nEND_MISSION_INFO\nnebula.bmp\nmusic1.wav\n"

class ReadErrors : public testing::TestWithParam<SErrorCase> {};

TEST_P(ReadErrors, StopWithTheLineAndMessage)
{
    const SErrorCase c = GetParam();
    QBuffer buffer;
    buffer.setData(c.pText);
    buffer.open(QIODevice::ReadOnly);
    CGameMap map;
    CMapReadReport report;
    // The image store is empty, so these rows can only test the form of the text, not the pictures
    // it names.
    EXPECT_FALSE(CMapUtility().ReadMap(map, buffer, "images/game/", CImageStore(), report));
    const CMapDiagnostic* pError = report.Error();
    // Stops the test here if no error was recorded, as the lines below read through the pointer.
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->m_nLine, c.nLine) << pError->m_strText;
    EXPECT_NE(pError->m_strText.find(c.pMessage), std::string::npos) << pError->m_strText;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadErrors,
    testing::Values(
        SErrorCase{"Empty", "", 1, "ends before the line \"END_MISSION_INFO\""},
        SErrorCase{"NoTerminator", "a\r\nEND_MISSION_INFO \r\nb\r\n", 3, "END_MISSION_INFO"},
        SErrorCase{"NoBackground", "END_MISSION_INFO\n\n\n", 3, "background"},
        SErrorCase{"NoTileCount", HEAD, 4, "tile count"},
        SErrorCase{"NegativeTileCount", HEAD "-1\n\nfalse\n-1\n-1\n-1\n", 5, "tile count -1 is out of range"},
        SErrorCase{"HugeTileCount", HEAD "5965233\n\nfalse\n-1\n-1\n-1\n", 5, "out of range"},
        SErrorCase{"OverflowingTileCount", HEAD "99999999999999999999\n\nfalse\n", 5, "out of range"},
        SErrorCase{"NoFlag", HEAD "1\n\n", 6, "true/false"},
        SErrorCase{"CodeKeyNotANumber", HEAD "1\n\nfalse\n-1\nB\n-1\n", 9, "code key B tile \"B\""},
        SErrorCase{"CodeKeyHalfANumber", HEAD "1\n\nfalse\n12x\n-1\n-1\n", 8, "code key C tile"},
        SErrorCase{"CodeKeyOverflow", HEAD "1\n\nfalse\n-1\n-1\n4294967296\n", 10, "\"4294967296\" is out of range"},
        SErrorCase{"MissingCodeKey", HEAD "1\n\nfalse\n-1\n-1\n", 9, "code key A tile"},
        SErrorCase{"TileNumberZero", HEAD "2\n\nfalse\n-1\n-1\n-1\n\n\n0\n#\n", 13, "tile number 0 is not a tile"},
        SErrorCase{"TileNumberTooBig", HEAD "2\n\nfalse\n-1\n-1\n-1\n\n\n1\n#\n\n\n3\n#\n", 17, "tile number 3"},
        SErrorCase{"TileNumberNotANumber", HEAD "2\n\nfalse\n-1\n-1\n-1\n\n\none\n#\n", 13, "\"one\""},
        SErrorCase{"EndsInsideABlock", HEAD "2\n\nfalse\n-1\n-1\n-1\n\n\n1\ne.1.2.3.1\n", 14, "ends before the last"},
        SErrorCase{"EndsBeforeTheLastBlock", HEAD "2\n\nfalse\n-1\n-1\n-1\n\n\n1\n#\n\n", 15, "ends before the last"},
        SErrorCase{"TileNumberOutOfRange", HEAD "1\n\nfalse\n-1\n-1\n-1\n\n\n99999999999\n#\n", 13,
                   "tile number \"99999999999\" is out of range"},
        SErrorCase{"CarriageReturnsAlone", "Mission\rEND_MISSION_INFO\rnebula.bmp\rmusic1.wav\r0\r", 1,
                   "lines end in a carriage return alone (CR)"},
        SErrorCase{"ObjectWithoutType", HEAD "1\n\nfalse\n-1\n-1\n-1\n\n\n1\n.1.2.3.1\n#\n", 14, "no type letter"}),
    [](const testing::TestParamInfo<SErrorCase>& info) { return info.param.pName; });

TEST(ReadErrorsFile, MissingFileAndFolderAreNamed)
{
    CTestPictureSet set;
    CGameMap map;
    CMapReadReport missing;
    EXPECT_FALSE(CMapUtility().ReadMap(map, set.Path("nope.txt"), "images/game/", CImageStore(), missing));
    EXPECT_NE(missing.ErrorString().find("cannot be opened"), std::string::npos);
    CMapReadReport folder;
    // An empty name gives the set's own folder, which exists but is no file and needs a message of
    // its own.
    EXPECT_FALSE(CMapUtility().ReadMap(map, set.Path(""), "images/game/", CImageStore(), folder));
    EXPECT_NE(folder.ErrorString().find("folder"), std::string::npos);
}

TEST(ReadErrorsFile, AHugeFileIsRefusedBeforeItIsRead)
{
    CTestPictureSet set;
    QFile huge(QString::fromStdString(set.Path("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Sets the length without writing contents: 300 * 1048576 = 314572800, the number the message
    // must show.
    ASSERT_TRUE(huge.resize(qint64{300} << 20)); // sparse: takes no disk space
    huge.close();
    CGameMap map;
    CMapReadReport report;
    EXPECT_FALSE(CMapUtility().ReadMap(map, huge.fileName().toStdString(), "images/game/", CImageStore(), report));
    EXPECT_EQ(report.ErrorString(), "the file is too large to be a map (314572800 bytes)");
}

TEST(ReadWarnings, EachProblemIsReportedOnItsLine)
{
    // The line numbers beside the text count from HEAD's first line, before the long mission line
    // is put in front.
    const QByteArray text = HEAD "2\n\nfalse\n7\n-1\n1\n"                    // lines 5-10
                                 "\n1\n"                                     // 11-12 (13-14 with the long line)
                                 "d.0.10.10.1\nh.4.10.10.1\nb.30.790.10.1\n" // 13-15
                                 "b.30.10.350.1\n#\n"                        // 16-17
                                 "2\n#\n"                                    // 18-19
                                 "1\nb.1.1.1.1\n#\n";                        // 20-22
    CTestPictureSet set;
    // The objects' pictures exist and the background's does not, so the background is the one
    // picture reported as a problem.
    set.Add("images/game/background_objects/platform.bmp", QSize(40, 20));
    set.Add("images/game/standard_door.bmp", QSize(40, 20));
    set.Add("images/game/hyperspace_gate.bmp", QSize(40, 20));
    CImageStore store(set.Dir());
    for (const char* p : {"images/game/background_objects/platform.bmp", "images/game/standard_door.bmp",
                          "images/game/hyperspace_gate.bmp"})
        ASSERT_GE(store.AddImage(p), 0);
    QBuffer buffer;
    buffer.setData(QByteArray("Mission line that is long: ") + QByteArray(240, 'x') + "\n" + text);
    buffer.open(QIODevice::ReadOnly);
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(CMapUtility().ReadMap(map, buffer, "images/game/", store, report)) << report.ErrorString();
    // Reduces each diagnostic to its line and the first 14 characters of its text, enough to tell
    // them apart without fixing the whole wording. It also checks that each is a warning, since
    // the read succeeded.
    const auto lines = [](const std::vector<CMapDiagnostic>& diagnostics) {
        std::vector<std::pair<int, std::string>> got;
        for (const CMapDiagnostic& d : diagnostics) {
            EXPECT_FALSE(d.IsError());
            got.emplace_back(d.m_nLine, d.m_strText.substr(0, 14));
        }
        return got;
    };
    // What check lists: the reader's, and the level's rules over the map read (CMapCheck).
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "mission line i"},   {4, "background pic"},   {9, "code key C til"},   {14, "door \"d.0.10.1"},
        {15, "gate \"h.4.10.1"}, {16, "object \"b.30.7"}, {17, "object \"b.30.1"}, {21, "tile block 1 c"},
    };
    // Compared as a whole list, so a missing, extra or misplaced entry fails. The rules' findings
    // must be merged with the reader's in line order: 9 and 14 to 17 fall between the reader's 4
    // and 21.
    EXPECT_EQ(lines(CMapCheck::Diagnostics(map, report)), expected);
    // The reader's own are about the file's form alone.
    const std::vector<std::pair<int, std::string>> form = {
        {1, "mission line i"}, {4, "background pic"}, {21, "tile block 1 c"}};
    EXPECT_EQ(lines(report.Diagnostics()), form);
    EXPECT_EQ(map.m_vecTiles[0].size(), 4u); // the skipped block added nothing
}

TEST(ReadErrors, WordsInMessagesShowNulBytesAndAreCutShort)
{
    struct SRow {
        QByteArray word;
        std::string expected;
    };
    // The length 4 is given because a plain literal would end at the NUL byte. The second row
    // shows the limit: of 1000 characters, 80 are kept and "..." is added.
    const SRow rows[] = {
        {QByteArray("o\0ne", 4), "tile number \"o\\0ne\" is not a whole number"},
        {QByteArray(1000, 'x'), "tile number \"" + std::string(80, 'x') + "...\" is not a whole number"},
    };
    for (const SRow& r : rows) {
        QBuffer buffer;
        buffer.setData(HEAD "1\n\nfalse\n-1\n-1\n-1\n\n" + r.word + "\n#\n");
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        EXPECT_FALSE(CMapUtility().ReadMap(map, buffer, "images/game/", CImageStore(), report));
        EXPECT_EQ(report.ErrorString(), "line 12: " + r.expected);
    }
}

TEST(ReadWarnings, ClampedFieldsAndUnloadableBackgroundsAreNamed)
{
    CTestPictureSet set;
    // A folder under the picture's name: the path exists, yet no picture can be loaded from it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(set.Path("images/game/backgrounds/folder.bmp"))));
    struct SRow {
        std::string background;
        const char* pObject;
        std::string expected;
    };
    // Values beyond an int read as the nearest int. The y row is different, because 2147483647
    // does fit: the object is in the second tile, whose top is at 360, and 2147483647 - 360 =
    // 2147483287 is the largest y whose place on the map is still an int.
    const SRow rows[] = {
        {"nebula.bmp", "e.1.99999999999.5.1", "x \"99999999999\" is out of range and reads as 2147483647"},
        {"nebula.bmp", "e.-99999999999.5.5.1", "subtype \"-99999999999\" is out of range and reads as -2147483648"},
        {"nebula.bmp", "e.1.5.2147483647.1", "y \"2147483647\" is out of range and reads as 2147483287"},
        {"nebula.bmp", "e.1.5.5.4294967296", "flag \"4294967296\" is out of range and reads as 2147483647"},
        {"folder.bmp", "e.1.5.5.1", "folder.bmp: is a folder, not a picture"},
        {std::string(300, 'n'), "e.1.5.5.1", "the background name is longer than any file name (300 bytes)"},
    };
    for (const SRow& r : rows) {
        QBuffer buffer;
        // The object goes into block 2, not 1, because the y row depends on a tile whose top is
        // not 0.
        buffer.setData(QByteArray("END_MISSION_INFO\n") + r.background.c_str() +
                       "\nmusic1.wav\n2\nfalse\n-1\n-1\n-1\n"
                       "1\n#\n2\n" +
                       r.pObject + "\n#\n");
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        ASSERT_TRUE(CMapUtility().ReadMap(map, buffer, "images/game/", CImageStore(set.Dir()), report))
            << report.ErrorString();
        // A row may cause other warnings too, such as the absent nebula.bmp, so the expected text
        // is looked for in all of them joined.
        std::string all;
        for (const CMapDiagnostic& d : report.Diagnostics())
            all += d.Format() + "\n";
        EXPECT_NE(all.find(r.expected), std::string::npos) << all;
    }
}

// A device that takes nothing: the writer must say so instead of reporting success.
class CFullDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The -1 tells QIODevice that the write failed, and the string set here is what the writer has
    // to pass on to its caller.
    qint64 writeData(const char*, qint64) override
    {
        setErrorString("No space left on device");
        return -1;
    }
};

TEST(WriteErrors, FailingDeviceIsReported)
{
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    CFullDevice device;
    // Without being open for writing, the device would refuse in QIODevice itself and writeData
    // would not be reached.
    device.open(QIODevice::WriteOnly);
    std::string error;
    EXPECT_FALSE(CMapUtility().WriteMap(map, device, &error));
    EXPECT_EQ(error, "No space left on device");
}

TEST(WriteErrors, UnwritableMapsAreRefusedAndTheOldFileStays)
{
    CTestPictureSet set;
    const std::string path = set.Path("level.txt");
    {
        // The inner scope closes the file, so its contents are on disk before the first attempt to
        // overwrite it.
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    struct SRow {
        const char* pName;
        std::function<void(CGameMap&)> change;
        const char* pMessage;
    };
    // Each change spoils one thing in a map that could otherwise be written. The tile lists row
    // sets the count to 3 while there is still one list. The type letters used are characters the
    // format needs itself: "#" ends a block and "." separates fields.
    const SRow rows[] = {
        {"no background", [](CGameMap& m) { m.m_strBackgroundName.clear(); }, "no background"},
        {"space in background", [](CGameMap& m) { m.m_strBackgroundName = "deep space.bmp"; }, "space"},
        {"terminator line", [](CGameMap& m) { m.m_vecMissionInfo = {"END_MISSION_INFO"}; }, "END_MISSION_INFO"},
        {"line break", [](CGameMap& m) { m.m_vecMissionInfo = {"a\nb"}; }, "line break"},
        {"tile lists", [](CGameMap& m) { m.m_nTileCount = 3; }, "tile count"},
        {"type letter",
         [](CGameMap& m) {
             CGameObject o;
             o.m_nTile = 0;
             o.m_cType = '#';
             m.m_vecTiles[0].push_back(o);
         },
         "the object \"#.-1.-1.-1.-1\" in tile 0 has the type letter \"#\""},
        {"type letter after the first megabyte", // found after pieces of the new text were written
         [](CGameMap& m) {
             m.SetTileCount(50000);
             CGameObject o;
             o.m_cType = 'k';
             for (CTileList& list : m.m_vecTiles)
                 list.push_back(o);
             // Only the very last object is bad, so the writer has gone through 49999 good tiles
             // before it meets it. Tiles count from 0 in the message, hence 49999.
             m.m_vecTiles.back().back().m_cType = '.';
         },
         "in tile 49999 has the type letter \".\""},
    };
    for (const SRow& r : rows) {
        CGameMap map;
        map.m_strBackgroundName = "nebula.bmp";
        // Gives the map its one tile list, which the type letter row indexes, so it must come
        // before the change.
        map.SetTileCount(1);
        r.change(map);
        std::string error;
        // Every row aims at the same path, so the old file has to survive each refused save, not
        // just one.
        EXPECT_FALSE(CMapUtility().WriteMap(map, path, &error)) << r.pName;
        EXPECT_NE(error.find(r.pMessage), std::string::npos) << r.pName << ": " << error;
    }
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");
    // The level is the only file left: a refused save must also clear away whatever it had written
    // elsewhere in the folder.
    EXPECT_EQ(QDir(QString::fromStdString(set.Path(""))).entryList(QDir::Files), QStringList{"level.txt"});
}

TEST(WriteErrors, FolderTargetsAreRefused)
{
    CTestPictureSet set;
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    std::string error;
    EXPECT_FALSE(CMapUtility().WriteMap(map, set.Path(""), &error));
    EXPECT_NE(error.find("folder"), std::string::npos);
    // A missing folder on the way is an error; the writer is not expected to create it.
    EXPECT_FALSE(CMapUtility().WriteMap(map, set.Path("no/such/dir/x.txt"), &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos);
}

} // namespace

TEST(ReadProgress, ALongReadReportsItsProgressAndCanBeCancelled)
{
    // This header has no mission lines and no blank line after the count, and must read as well as
    // the spaced form above.
    QByteArray text = "END_MISSION_INFO\nnebula.bmp\nmusic1.wav\n3000\nfalse\n-1\n-1\n-1\n";
    for (int t = 1; t <= 3000; ++t)
        text += QByteArray::number(t) + "\nb.1.2.3.1\n#\n";
    std::vector<std::pair<qint64, qint64>> calls;
    for (bool bCancel : {false, true}) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        calls.clear();
        report.m_progress = [&calls, bCancel](qint64 nDone, qint64 nTotal) {
            calls.emplace_back(nDone, nTotal);
            // The callback's answer decides: true reads on, false stops the read, which then fails
            // with kCancelled as its error.
            return !bCancel;
        };
        EXPECT_EQ(CMapUtility().ReadMap(map, buffer, "images/game/", CImageStore(), report), !bCancel);
        if (bCancel) {
            EXPECT_EQ(report.ErrorString(), CMapReadReport::kCancelled);
            EXPECT_EQ(calls.size(), 1u); // stops at the first answer
        } else {
            // 3000 blocks pass 1024 and 2048 but not 3072, which makes two calls. Progress is
            // counted against the size of the text in bytes, not in blocks.
            ASSERT_EQ(calls.size(), 2u); // every 1,024 blocks
            EXPECT_LT(calls[0].first, calls[1].first);
            EXPECT_EQ(calls[1].second, text.size());
        }
    }
}

TEST(WriteProgress, ASaveReportsItsProgressAndWritesTheSameBytes)
{
    CTestPictureSet set;
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    map.SetTileCount(10000);
    for (int t = 0; t < map.m_nTileCount; ++t) {
        CGameObject o;
        o.m_nTile = t;
        o.m_cType = 'k';
        // The y is that of the whole map, not of the tile: the last object lies at 9999 * 360 + 7
        // = 3599647.
        o.m_nY = t * CGameMap::kTileHeight + 7;
        map.m_vecTiles[static_cast<size_t>(t)].push_back(o);
    }
    std::vector<int> calls;
    std::string error;
    ASSERT_TRUE(CMapUtility().WriteMap(map, set.Path("with.txt"), &error, [&calls](int n) { calls.push_back(n); }))
        << error;
    // The same map saved without a callback is the yardstick for the bytes.
    ASSERT_TRUE(CMapUtility().WriteMap(map, set.Path("without.txt"), &error)) << error;
    ASSERT_GE(calls.size(), 4u);
    // Progress runs up to 1000 and may repeat a value but not fall back. A first call of at most
    // 500 shows that reports come during the save and not only at its end.
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()));
    EXPECT_LE(calls[0], 500);
    EXPECT_EQ(calls.back(), 1000);
    QFile with(QString::fromStdString(set.Path("with.txt")));
    QFile without(QString::fromStdString(set.Path("without.txt")));
    ASSERT_TRUE(with.open(QIODevice::ReadOnly) && without.open(QIODevice::ReadOnly));
    EXPECT_EQ(with.readAll(), without.readAll());
}
