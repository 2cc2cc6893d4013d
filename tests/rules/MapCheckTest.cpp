// quarvex-map check: the reader's messages about the file's form and the level's issues, found by
// the same CLevelIssues as the Issues dock's, as one list on the file's lines in file order.
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"
#include "rules/CMapCheck.h"
#include "support/CLoadedPictureSet.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

class MapCheck : public CLoadedPictureSet {
protected:
    // "LINE: warning: TEXT" for each message, as check prints them after the file's name.
    std::vector<std::string> Check(const QByteArray& text, bool bReads = true)
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        EXPECT_EQ(CMapUtility().ReadMap(map, buffer, "images/game/", m_store, report), bReads) << report.ErrorString();
        std::vector<std::string> lines;
        for (const CMapDiagnostic& d : CMapCheck::Diagnostics(map, report))
            lines.push_back(d.Format());
        return lines;
    }
};

// Lines 1 to 4: a mission line too long for the game, the header, no such background.
const QByteArray kHead = "Mission " + QByteArray(260, 'x') + "\nEND_MISSION_INFO\nmissing.bmp\nmusic1.wav\n";

} // namespace

TEST_F(MapCheck, EachMessageIsOnItsLineInFileOrder)
{
    const QByteArray text = kHead + "3\nfalse\n"
                                    "9\n-1\n3\n"                              // 7-9: code keys C, B, A
                                    "2\n"                                     // 10: tile 2 first
                                    "k.1.100.50.1 k.1.100.50.1 d.0.10.10.1\n" // 11
                                    "K.1.790.99999999999.1\n#\n"              // 12-13
                                    "1\ne.3.10.10.1 e.3.10.10.1\n#\n"         // 14-16
                                    "2\nk.1.100.50.1\n#\n"                    // 17-19: tile 2 again
                                    "3 #\n"                                   // 20
                                    "2 #\n";                                  // 21: after the last tile
    const std::vector<std::string> expected = {
        "1: warning: mission line is longer than 255 characters",
        "3: warning: background picture cannot be loaded: " + m_set.Path("images/game/backgrounds/missing.bmp") +
            ": File not found",
        "7: warning: code key C tile 9 is not a tile of the map",
        "9: warning: code key A tile 3 is not a tile of the map",
        "11: warning: object \"k.1.100.50.1\" lies exactly on object 1 of its tile, with the same picture (pasted "
        "twice?)",
        "11: warning: door \"d.0.10.10.1\" has no key (1 to 3)",
        "12: warning: object \"K.1.790.99999999999.1\" lies outside the band of tile 1",
        "12: warning: object \"K.1.790.99999999999.1\" lies outside the map's width",
        "12: warning: object \"K.1.790.99999999999.1\": y \"99999999999\" is out of range and reads as 2147483287",
        "15: warning: object \"e.3.10.10.1\" lies exactly on object 1 of its tile, with the same picture (pasted "
        "twice?)",
        "18: warning: object \"k.1.100.50.1\" lies exactly on object 1 of its tile, with the same picture (pasted "
        "twice?)",
        "21: warning: tile block 2 comes after the last tile's block and is not read",
    };
    EXPECT_EQ(Check(text), expected);
}

// The same order when the blocks come in order, as nearly every map's do: within each object its
// rules, its clamped fields, its being a duplicate; after the last block, what was not read.
TEST_F(MapCheck, InAMapInOrderEachObjectsMessagesComeTogether)
{
    const QByteArray text = "END_MISSION_INFO\nnebula.bmp\nmusic1.wav\n1\nfalse\n9\n-1\n-1\n1\n" // 1-9
                            "k.1.790.99999999999.1 k.1.790.99999999999.1\n#\n2 #\n";             // 10-12
    const std::string object = "object \"k.1.790.99999999999.1\"";
    const std::vector<std::string> once = {
        "10: warning: " + object + " lies outside the band of tile 0",
        "10: warning: " + object + " lies outside the map's width",
        "10: warning: " + object + ": y \"99999999999\" is out of range and reads as 2147483647",
    };
    std::vector<std::string> expected = {"6: warning: code key C tile 9 is not a tile of the map"};
    expected.insert(expected.end(), once.begin(), once.end());
    expected.insert(expected.end(), once.begin(), once.end());
    expected.push_back("10: warning: " + object +
                       " lies exactly on object 1 of its tile, with the same picture (pasted twice?)");
    expected.push_back("12: warning: tile block 2 comes after the last tile's block and is not read");
    EXPECT_EQ(Check(text), expected);
}

// A read that stops keeps what it found before, its error last. The objects of a block the file
// stops inside are checked one by one, but not as a tile: that block never ended.
TEST_F(MapCheck, AReadThatStopsListsWhatWasFoundBeforeItsError)
{
    const QByteArray head = "END_MISSION_INFO\nnebula.bmp\nmusic1.wav\n"; // 1-3
    const struct {
        const char* pWhat;
        QByteArray text;
        std::vector<std::string> expected;
    } rows[] = {
        {"ends inside a block",
         head + "1\nfalse\n-1\n-1\n-1\n1\nd.0.10.10.1 d.0.10.10.1\n",
         {"10: warning: door \"d.0.10.10.1\" has no key (1 to 3)",
          "10: warning: door \"d.0.10.10.1\" has no key (1 to 3)",
          "10: error: the file ends before the last tile block's \"#\""}},
        {"a tile the map lacks, after a block",
         head + "2\nfalse\n-1\n-1\n-1\n1\nk.1.1.1.1 k.1.1.1.1\n#\n9\n#\n",
         {"10: warning: object \"k.1.1.1.1\" lies exactly on object 1 of its tile, with the same picture (pasted "
          "twice?)",
          "12: error: tile number 9 is not a tile of the map (1 to 2)"}},
        {"half a code key",
         head + "1\nfalse\n5\n12x\n-1\n",
         {"6: warning: code key C tile 5 is not a tile of the map",
          "7: error: code key B tile \"12x\" is not a whole number"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Check(r.text, false), r.expected) << r.pWhat;
}
