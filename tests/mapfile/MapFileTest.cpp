/*
 * Checks that map text turns into the right model and back into the right text, mostly through
 * buffers in memory. The fixture supplies a small picture set; a test passes its text to Read,
 * looks at the map and the report, and often hands the map to Write to compare bytes. Expected
 * picture indexes depend on the order in which SetUp fills the store. The last tests compare the
 * quick reading of object lines with CObjectLine::ParseFieldsGeneral, which serves as the
 * reference.
 */
#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CObjectLine.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "rules/CMapCheck.h"
#include "support/CTestPictureSet.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <tuple>

namespace {

const QByteArray kWorkedExample = "Mission 1\r\n"
                                  "Reach the gate.\r\n"
                                  "END_MISSION_INFO\r\n"
                                  "nebula.bmp\r\n"
                                  "music1.wav\r\n"
                                  "2\r\n"
                                  "\r\n"
                                  "false\r\n"
                                  "-1\r\n"
                                  "-1\r\n"
                                  "1\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "1\r\n"
                                  "e.3.120.40.1\r\n"
                                  "g.1.400.200.1\r\n"
                                  "#\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "2\r\n"
                                  "d.1.368.300.1\r\n"
                                  "h.2.600.10.1\r\n"
                                  "#\r\n"
                                  "\r\n";

// A game folder with the pictures the worked example needs, loaded into a store.
class MapFileFixture : public testing::Test {
protected:
    // The store numbers pictures in the order they are added: the probe is 0, other.bmp 1, the
    // shield 2, the standard door 3, the alien door 4 and the gate 5. Tests rely on these numbers,
    // so a new picture belongs at the end.
    void SetUp() override
    {
        for (auto [path, w, h] :
             {std::tuple{"images/game/enemies/imperial_attack_probe/imperial_attack_probe.bmp", 64, 32},
              std::tuple{"images/game/enemies/imperial_attack_probe/other.bmp", 10, 10},
              std::tuple{"images/game/goodies/goodie_shield.bmp", 16, 16},
              std::tuple{"images/game/standard_door.bmp", 200, 40}, std::tuple{"images/game/alien_door.bmp", 200, 40},
              std::tuple{"images/game/hyperspace_gate.bmp", 96, 96}}) {
            // The picture has to exist in the set's folder before the store is asked to load it.
            set.Add(path, QSize(w, h));
            ASSERT_GE(store.AddImage(path), 0) << store.LastError();
        }
        // The background goes into the folder but not into the store: ReadMap loads it by the name
        // in the map, and it takes no picture index.
        set.Add("images/game/backgrounds/nebula.bmp", QSize(800, 360));
    }

    bool Read(const QByteArray& text, CGameMap& map, CMapReadReport& report)
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        return CMapUtility().ReadMap(map, buffer, "images/game/", store, report);
    }

    QByteArray Write(const CGameMap& map)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::string error;
        EXPECT_TRUE(CMapUtility().WriteMap(map, buffer, &error)) << error;
        return buffer.data();
    }

    // Members are initialised in the order they are declared, and store needs set.Dir(), so set
    // must stay first.
    CTestPictureSet set;
    CImageStore store{set.Dir()};
};

} // namespace

TEST_F(MapFileFixture, WorkedExampleReadsAndWritesBackByteForByte)
{
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(kWorkedExample, map, report)) << report.ErrorString();
    EXPECT_FALSE(report.HasWarnings());
    EXPECT_EQ(map.m_vecMissionInfo, (std::vector<std::string>{"Mission 1", "Reach the gate."}));
    EXPECT_EQ(map.m_strBackgroundName, "nebula.bmp");
    // The path is the folder given to ReadMap, then "backgrounds/", then the name from the file.
    EXPECT_EQ(map.m_strBackgroundPath, "images/game/backgrounds/nebula.bmp");
    EXPECT_EQ(map.m_bmpBackground.size(), QSize(800, 360));
    EXPECT_EQ(map.m_nTileCount, 2);
    EXPECT_EQ(map.m_nCodeKeyTileA, 1);
    EXPECT_EQ(map.m_nCodeKeyTileC, -1);
    EXPECT_FALSE(map.m_bMapFlag);
    ASSERT_EQ(map.m_vecTiles.size(), 2u);
    const CGameObject& door = map.m_vecTiles[1].front();
    EXPECT_EQ(door.m_nTile, 1);
    EXPECT_EQ(door.m_nX, 368);
    // The file says 300; tile 2 of the file is index 1 and starts 360 pixels down, which gives
    // 660. The gate's 10 becomes 370 in the same way.
    EXPECT_EQ(door.m_nY, 660);
    EXPECT_EQ(door.m_strImagePath, "images/game/standard_door.bmp");
    EXPECT_EQ(door.m_nImageIndex, 3);
    EXPECT_EQ(door.m_nWidth, 200);
    EXPECT_EQ(map.m_vecTiles[1].back().m_nY, 370);
    // Byte equality also covers what the checks above leave out, such as blank lines and line
    // ends.
    EXPECT_EQ(Write(map), kWorkedExample);
}

TEST_F(MapFileFixture, LineFeedOnlyFilesReadTheSame)
{
    QByteArray lf = kWorkedExample;
    lf.replace("\r\n", "\n");
    CGameMap a, b;
    CMapReadReport ra, rb;
    ASSERT_TRUE(Read(lf, a, ra)) << ra.ErrorString();
    ASSERT_TRUE(Read(kWorkedExample, b, rb));
    // Comparing the written text covers all that the format stores, without naming each field.
    EXPECT_EQ(Write(a), Write(b));
}

TEST_F(MapFileFixture, RoundTripThroughAFileKeepsEveryField)
{
    CGameMap map;
    map.m_strName = "Level 7";
    // Only the exact word ends the mission text: the third line has a trailing space and must stay
    // text. Empty first and last lines and a very long one must survive too.
    map.m_vecMissionInfo = {"", "Line two", "END_MISSION_INFO ", std::string(300, 'x'), ""};
    map.m_strBackgroundName = "nebula.bmp";
    map.m_bMapFlag = true;
    map.m_nCodeKeyTileA = 0;
    map.m_nCodeKeyTileB = 2;
    map.m_nCodeKeyTileC = -1;
    map.SetTileCount(3);
    CGameObject enemy;
    enemy.m_nTile = 0;
    enemy.m_cType = 'e';
    enemy.m_nSubtype = 3;
    enemy.m_nX = 10;
    enemy.m_nY = -12; // 12 pixels above its tile's top edge
    enemy.m_nFlag = 0;
    enemy.m_strImagePath = "images/game/enemies/imperial_attack_probe/other.bmp"; // not the table's picture
    enemy.m_nImageIndex = 1;
    // The copy brings along the enemy's picture path and index, so the door also starts with a
    // picture that reading has to replace.
    CGameObject door = enemy;
    door.m_nTile = 2;
    door.m_cType = 'd';
    door.m_nSubtype = 1;
    door.m_nX = 300;
    // This is y 820 in the map, written as 100 in tile 3 of the file and turned back into 820 on
    // reading.
    door.m_nY = 2 * 360 + 100;
    door.m_nFlag = 3;
    map.m_vecTiles[0].push_back(enemy);
    map.m_vecTiles[2].push_back(door);

    const std::string path = set.Path("level.txt");
    std::string error;
    ASSERT_TRUE(CMapUtility().WriteMap(map, path, &error)) << error;
    CGameMap back;
    CMapReadReport report;
    ASSERT_TRUE(CMapUtility().ReadMap(back, path, "images/game/", store, report)) << report.ErrorString();

    // The map's name has no place in the file, so "Level 7" is lost and the map read back has "New
    // Map".
    EXPECT_EQ(back.m_strName, "New Map");
    EXPECT_EQ(back.m_vecMissionInfo, map.m_vecMissionInfo);
    EXPECT_TRUE(back.m_bMapFlag);
    EXPECT_EQ(back.m_nCodeKeyTileB, 2);
    EXPECT_TRUE(back.m_vecTiles[1].empty());
    const CGameObject& e = back.m_vecTiles[0].front();
    EXPECT_EQ(e.m_nY, -12);
    EXPECT_EQ(e.m_nFlag, 0);
    // The file stores no picture path. Reading works it out from the object's fields, so the
    // unusual path set above does not come back.
    EXPECT_EQ(e.m_strImagePath, "images/game/enemies/imperial_attack_probe/imperial_attack_probe.bmp");
    EXPECT_EQ(e.m_nImageIndex, 0);
    EXPECT_EQ(e.m_nWidth, 64);
    const CGameObject& d = back.m_vecTiles[2].front();
    EXPECT_EQ(d.m_nFlag, 3);
    // Flag 3 gives the alien door here, while the door of the worked example, with the same
    // subtype but flag 1, has the standard one.
    EXPECT_EQ(d.m_strImagePath, "images/game/alien_door.bmp");
    EXPECT_EQ(d.m_nY, 820);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\r\ne.3.10.-12.0\r\n"));
}

TEST_F(MapFileFixture, ZeroAndOneTileMaps)
{
    CGameMap empty;
    empty.m_strBackgroundName = "nebula.bmp";
    const QByteArray text = Write(empty);
    // With no tiles, the text ends after the code keys and one blank line.
    EXPECT_TRUE(text.endsWith("-1\r\n-1\r\n-1\r\n\r\n"));
    CGameMap back;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, back, report));
    EXPECT_EQ(back.m_nTileCount, 0);
    EXPECT_TRUE(back.m_vecTiles.empty());

    CGameMap one;
    one.m_strBackgroundName = "nebula.bmp";
    one.SetTileCount(1);
    // A tile without objects still gets its block, the number and the "#".
    EXPECT_TRUE(Write(one).endsWith("\r\n\r\n1\r\n#\r\n\r\n"));
}

TEST_F(MapFileFixture, LenientFieldsReadAsTheFormatSays)
{
    // Blanks part words as well as line breaks do, "2xyz" counts as 2, and "#junk" closes the
    // block just as "#" does. That leaves four objects in tile 1.
    const QByteArray text = "END_MISSION_INFO\nnebula.bmp music1.wav 2xyz\n\nTrue -1 -1 -1\n"
                            "1 e.5 abc g.1.2.3.4.5 E.3.-7.+8.1 #junk\n"
                            "2 #\n";
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report)) << report.ErrorString();
    EXPECT_EQ(map.m_nTileCount, 2);
    EXPECT_FALSE(map.m_bMapFlag); // only "true" exactly
    ASSERT_EQ(map.m_vecTiles[0].size(), 4u);
    auto it = map.m_vecTiles[0].begin();
    const CGameObject& e5 = *it++;
    EXPECT_EQ(e5.m_cType, 'e');
    // When fields run out, the last one found stands for the rest, so the single 5 becomes
    // subtype, x, y and flag.
    EXPECT_EQ(e5.m_nSubtype, 5);
    EXPECT_EQ(e5.m_nX, 5);
    EXPECT_EQ(e5.m_nY, 5);
    EXPECT_EQ(e5.m_nFlag, 5);
    // Without a dot, only the first letter counts and the numbers become 0.
    const CGameObject& abc = *it++;
    EXPECT_EQ(abc.m_cType, 'a');
    EXPECT_EQ(abc.m_nSubtype, 0);
    EXPECT_EQ(abc.m_nY, 0);
    EXPECT_EQ(it++->m_nFlag, 4); // "4.5": the fifth field keeps its dot and reads as 4
    const CGameObject& upper = *it;
    EXPECT_EQ(upper.m_cType, 'E');
    EXPECT_EQ(upper.m_nX, -7);
    EXPECT_EQ(upper.m_nY, 8);
    EXPECT_EQ(upper.m_nImageIndex, 0); // upper-case letters find the same picture
}

TEST_F(MapFileFixture, NumbersBeyond32BitsSaturateAndThenWriteBackUnchanged)
{
    // The first object exceeds the int range in all four numbers, in both directions. The second
    // has only its y out of range, to show the upper limit meeting the tile's offset.
    const QByteArray text = "END_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n"
                            "\r\n1\r\n#\r\n\r\n\r\n2\r\n"
                            "b.99999999999.-99999999999.-99999999999.99999999999\r\nb.1.1.99999999999.1\r\n#\r\n\r\n";
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report));
    const CGameObject& low = map.m_vecTiles[1].front();
    EXPECT_EQ(low.m_nSubtype, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int either.
    EXPECT_EQ(low.m_nX, -2147483647 - 1);
    EXPECT_EQ(low.m_nY, -2147483647 - 1 + 360);
    // The y is already at the upper limit when the tile's 360 is added, so the sum must stay there
    // instead of overflowing.
    EXPECT_EQ(map.m_vecTiles[1].back().m_nY, 2147483647);
    const QByteArray once = Write(map);
    // Writing takes the 360 off again: 2147483647 becomes 2147483287, while the lowest y returns
    // to -2147483648. Reading 2147483287 adds 360 and reaches the limit exactly, so the second
    // round changes nothing.
    EXPECT_TRUE(once.contains("\r\nb.2147483647.-2147483648.-2147483648.2147483647\r\nb.1.1.2147483287.1\r\n"));
    CGameMap again;
    CMapReadReport report2;
    ASSERT_TRUE(Read(once, again, report2));
    EXPECT_EQ(Write(again), once);
}

TEST_F(MapFileFixture, ParseObjectLineIntoTileTwo)
{
    CMapUtility util;
    const CGameObject a = util.ParseObjectLine("e.5", 2, store);
    EXPECT_EQ(a.m_cType, 'e');
    EXPECT_EQ(a.m_nSubtype, 5);
    EXPECT_EQ(a.m_nX, 5);
    // The tile argument counts from 0, so tile 2 starts at 2 * 360 = 720, and the repeated 5 makes
    // 725.
    EXPECT_EQ(a.m_nY, 725);
    EXPECT_EQ(a.m_nFlag, 5);
    const CGameObject b = util.ParseObjectLine("xyz", 2, store);
    EXPECT_EQ(b.m_cType, 'x');
    EXPECT_EQ(b.m_nSubtype, 0);
    EXPECT_EQ(b.m_nX, 0);
    EXPECT_EQ(b.m_nY, 720);
    EXPECT_EQ(b.m_nFlag, 0);
}

TEST_F(MapFileFixture, UnknownPictureKeepsItsFieldsWithAPlaceholder)
{
    // Three ways to have no picture: a letter not in use, a number without a picture, and a key
    // whose path is known but whose picture is not in the store. All get index -1 and a size of 32
    // by 32.
    const QByteArray text = "END_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n1\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n"
                            "\r\n1\r\nq.42.10.20.7\r\ng.99.1.2.1\r\nk.2.5.5.1\r\n#\r\n\r\n";
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report));
    for (const CGameObject& o : map.m_vecTiles[0]) {
        EXPECT_EQ(o.m_nImageIndex, -1);
        EXPECT_EQ(o.m_nWidth, 32);
        EXPECT_EQ(o.m_nHeight, 32);
    }
    // The path is filled in even though the store has no such picture.
    EXPECT_EQ(map.m_vecTiles[0].back().m_strImagePath, "images/game/key_b.bmp");
    EXPECT_EQ(Write(map), text);
    EXPECT_FALSE(CMapCheck::Diagnostics(map, report).empty()); // check warns of each
}

// quarvex-map check names each object by its word in the file and puts it on its line: the
// reader notes both, in map order whatever the order of the blocks.
TEST_F(MapFileFixture, WithObjectWarningsEachObjectsPlaceInTheFileIsNoted)
{
    // Tile 2 comes before tile 1 and has two blocks; the objects of the second are appended to
    // those of the first. Lines are counted from 1.
    const QByteArray text = "END_MISSION_INFO\nnebula.bmp\nmusic1.wav\n3\nfalse\n-1 1\n-1\n" // 1-7
                            "2\ne.3.120.40.1  g.1.400.200.1\n#\n"                            // 8-10
                            "1\nE.3.1.2.1\n#\n"                                              // 11-13
                            "2 d.1.368.300.1 #\n3 #\n";                                      // 14-15
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report)) << report.ErrorString();
    const CMapFileSources& sources = report.m_sources;
    const struct {
        int nTile, nIndex, nLine;
        std::string_view word;
    } rows[] = {
        {0, 0, 12, "E.3.1.2.1"},
        {1, 0, 9, "e.3.120.40.1"},
        {1, 1, 9, "g.1.400.200.1"},
        {1, 2, 14, "d.1.368.300.1"},
    };
    for (const auto& r : rows) {
        const CMapFileSources::SPlace place = sources.Object(r.nTile, r.nIndex);
        EXPECT_EQ(place.nLine, r.nLine) << r.word;
        EXPECT_EQ(place.word, r.word);
        // nPos counts bytes from the start of the whole text, not of the line, so the word can be
        // cut straight out of it.
        EXPECT_EQ(text.mid(place.nPos, qsizetype(r.word.size())), QByteArray(r.word.data(), qsizetype(r.word.size())));
    }
    EXPECT_EQ(sources.ObjectCount(), 4u);
    // Asking beyond a tile's last object, or in an empty tile, gives a place that is not known.
    EXPECT_FALSE(sources.Object(1, 3).IsKnown());
    EXPECT_FALSE(sources.Object(2, 0).IsKnown());
    // Code keys C, B and A, in the file's order.
    EXPECT_EQ(sources.CodeKey(2).nLine, 6);
    EXPECT_EQ(sources.CodeKey(1).nLine, 6);
    EXPECT_EQ(sources.CodeKey(1).nPos, text.indexOf("-1 1") + 3);
    EXPECT_EQ(sources.CodeKey(0).nLine, 7);

    CGameMap quiet;
    CMapReadReport editor;
    // Must be set before reading, because the places are noted during the read. The first report
    // shows that noting them is the default.
    editor.m_bCollectObjectWarnings = false; // as the editor reads
    ASSERT_TRUE(Read(text, quiet, editor));
    EXPECT_EQ(editor.m_sources.ObjectCount(), 0u);
    EXPECT_FALSE(editor.m_sources.CodeKey(0).IsKnown());
}

TEST_F(MapFileFixture, MissingBackgroundIsReportedAndTheRestIsRead)
{
    QByteArray text = kWorkedExample;
    text.replace("nebula.bmp", "missing.bmp");
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report));
    EXPECT_FALSE(report.m_bBackgroundLoaded);
    EXPECT_TRUE(map.m_bmpBackground.isNull());
    EXPECT_EQ(map.m_vecTiles[0].size() + map.m_vecTiles[1].size(), 4u);
    ASSERT_EQ(report.Diagnostics().size(), 1u);
    EXPECT_EQ(report.Diagnostics()[0].m_nLine, 4);
}

TEST_F(MapFileFixture, BackgroundNamesThatAreNotPlainFilesAreNotLoadedButKept)
{
    // Real pictures are put where "../escape.bmp" and "sub/inner.bmp" lead, so a refusal cannot be
    // mistaken for a file that is not there.
    set.Add("images/game/escape.bmp", QSize(800, 360));
    set.Add("images/game/backgrounds/sub/inner.bmp", QSize(800, 360));
    for (const char* name : {"../escape.bmp", "sub/inner.bmp", "sub\\inner.bmp", ".", ".."}) {
        QByteArray text = kWorkedExample;
        text.replace("nebula.bmp", name);
        CGameMap map;
        CMapReadReport report;
        ASSERT_TRUE(Read(text, map, report)) << name;
        EXPECT_FALSE(report.m_bBackgroundLoaded) << name;
        EXPECT_TRUE(map.m_bmpBackground.isNull()) << name;
        EXPECT_EQ(map.m_strBackgroundName, name);
        // The name is written back as it was read, so opening and saving such a map does not
        // change it.
        EXPECT_EQ(Write(map), text) << name;
    }
}

// Lines the editor writes are read in one pass; every line must read as the format's rules say,
// whichever way it is read. Edge cases of the one-pass reading, each beside the general rules.
TEST(ObjectLines, OnePassReadingAgreesWithTheFormatsRules)
{
    // The cases sit on either side of a plain line: nine digits and ten, one field too few and one
    // too many, signs, empty fields and stray letters. 1234567890 still fits an int, so its tenth
    // digit must not change the value.
    const char* lines[] = {
        "e.3.120.40.1",
        "e.-0.007.000.-1",
        "b.999999999.-999999999.999999999.1",
        "b.1234567890.1.1.1",
        "b.1.2.3.4.5",
        "b.1.2.3",
        "b.+1.2.3.4",
        "bb.1.2.3.4",
        "b.1.2x.3.4",
        "b..2.3.4",
        "b.1.2.3.",
        "b.-.2.3.4",
        "k.1.2.359999999.1",
        "d.1.2.3.0x1",
        "e.5",
        "abc",
        "..400.600.10.1", // found by the fuzzer: the first field is empty
    };
    for (const char* p : lines) {
        // The tile adds its offset to y, so each line is tried with none, with 720 and with the
        // largest a map allows.
        for (int nTile : {0, 2, CGameMap::kMaxTileCount - 1}) {
            const CGameObject a = CObjectLine::ParseFields(p, nTile);
            const CGameObject b = CObjectLine::ParseFieldsGeneral(p, nTile);
            EXPECT_EQ(std::make_tuple(a.m_nTile, a.m_cType, a.m_nSubtype, a.m_nX, a.m_nY, a.m_nFlag),
                      std::make_tuple(b.m_nTile, b.m_cType, b.m_nSubtype, b.m_nX, b.m_nY, b.m_nFlag))
                << p << " in tile " << nTile;
        }
    }
}

// Plain lines are read as they are found, in one pass; a word that only starts like one (a mark,
// a tenth digit, a field too many) is read whole by the format's general rules, and every word
// keeps its line for the messages.
TEST_F(MapFileFixture, WordsThatStartLikePlainLinesReadByTheFormatsRules)
{
    // Only the first and the fourth word are plain lines; each of the others departs from one
    // somewhere, mostly near its end. The "#" at the end of the second belongs to that word and
    // must not close the block.
    const char* const words[] = {"e.3.120.40.1", "e.3.120.40.1#",       "e.3.1200000000.4.1", "e.3.1.2.3.4",
                                 "e.-3.-0.7.1",  "e.3.1.2.99999999999", "e.3.1.2.-",          "e.3.1.2.1x"};
    QByteArray text = "M\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n1\r\nfalse\r\n-1\r\n-1\r\n-1\r\n1\r\n";
    const char* const separators[] = {"\r\n", " ", "\t\n", "\n\n"};
    int nLine = 11; // after the tile number's line
    std::vector<int> lines;
    for (size_t i = 0; i < std::size(words); ++i) {
        text += QByteArray(words[i]) + separators[i % std::size(separators)];
        // The line is noted before the separator is counted, since the separator's line breaks
        // come after the word.
        lines.push_back(nLine);
        nLine += static_cast<int>(QByteArray(separators[i % std::size(separators)]).count('\n'));
    }
    text += "#\r\n";
    CGameMap map;
    CMapReadReport report;
    ASSERT_TRUE(Read(text, map, report)) << report.ErrorString();
    // The loop below indexes the tile by word, so a wrong count has to stop the test here.
    ASSERT_EQ(map.m_vecTiles[0].size(), std::size(words));
    for (size_t i = 0; i < std::size(words); ++i) {
        const CGameObject& o = map.m_vecTiles[0][i];
        const CGameObject general = CObjectLine::ParseFieldsGeneral(words[i], 0);
        EXPECT_EQ(std::tie(o.m_cType, o.m_nSubtype, o.m_nX, o.m_nY, o.m_nFlag),
                  std::tie(general.m_cType, general.m_nSubtype, general.m_nX, general.m_nY, general.m_nFlag))
            << words[i];
    }
    // The word whose number was out of range is named on its own line.
    std::vector<int> warned;
    for (const CMapDiagnostic& d : report.Diagnostics())
        warned.push_back(d.m_nLine);
    EXPECT_EQ(warned, (std::vector<int>{lines[5]}));
}
