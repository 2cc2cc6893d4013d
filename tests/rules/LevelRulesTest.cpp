// The level's rules: quarvex-map check (the reader, then the rules over the map read, naming each
// object by its word in the file) and the editor's issue list, kept up to date as the map is
// edited, find the same problems in the same words.
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"
#include "rules/CLevelIssues.h"
#include "rules/CMapCheck.h"
#include "support/CLoadedPictureSet.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray MapText(int nTiles, const QByteArray& codeKeys, const std::vector<QByteArray>& tiles)
{
    QByteArray text = "END_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n" + QByteArray::number(nTiles) +
                      "\r\n\r\nfalse\r\n" + codeKeys + "\r\n";
    for (int t = 0; t < nTiles; ++t)
        text +=
            "\r\n" + QByteArray::number(t + 1) + "\r\n" + (t < int(tiles.size()) ? tiles[size_t(t)] : "") + "#\r\n\r\n";
    return text;
}

// Forty keys in one tile, the first two pasted once more at the end.
QByteArray Crowded()
{
    QByteArray lines;
    for (int i = 0; i < 40; ++i)
        lines += "k.1." + QByteArray::number(10 * i) + ".50.1\r\n";
    return lines + "k.1.0.50.1\r\nk.1.10.50.1\r\n";
}

class LevelRules : public CLoadedPictureSet {
protected:
    // What check reports, and the map read.
    std::vector<std::string> Check(const QByteArray& text, CGameMap& map)
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        CMapReadReport report;
        EXPECT_TRUE(CMapUtility().ReadMap(map, buffer, "images/game/", m_store, report)) << report.ErrorString();
        std::vector<std::string> texts;
        for (const CMapDiagnostic& d : CMapCheck::Diagnostics(map, report))
            texts.push_back(d.m_strText);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    static std::vector<std::string> Texts(const CLevelIssues& issues)
    {
        std::vector<std::string> texts;
        for (const CLevelIssues::SIssue& issue : issues.Issues())
            texts.push_back(issue.strText);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
};

} // namespace

TEST_F(LevelRules, CheckAndTheEditorAgreeOnEveryRule)
{
    const struct {
        const char* pWhat;
        QByteArray text;
        size_t nIssues;
    } maps[] = {
        {"a clean map", MapText(3, "-1\r\n-1\r\n-1", {"k.1.100.50.1\r\n", "e.3.10.10.1\r\n"}), 0},
        {"code-key tiles beyond the map", MapText(3, "3\r\n-2\r\n0", {}), 2},
        {"an object below its band and past the width", MapText(2, "-1\r\n-1\r\n-1", {"k.1.790.350.1\r\n"}), 2},
        {"a picture not in the set", MapText(2, "-1\r\n-1\r\n-1", {"e.999.10.10.1\r\n"}), 1},
        {"a door without a key, a gate without a marker",
         MapText(2, "-1\r\n-1\r\n-1", {"d.0.10.10.1\r\nh.7.300.10.0\r\n"}), 2},
        {"a paste made twice", MapText(2, "-1\r\n-1\r\n-1", {"k.1.100.50.1\r\ne.3.10.10.1\r\nk.1.100.50.1\r\n"}), 1},
        {"the same place, other pictures", MapText(2, "-1\r\n-1\r\n-1", {"k.1.100.50.1\r\nk.2.100.50.1\r\n"}), 0},
        {"a crowded tile pasted over twice", MapText(2, "-1\r\n-1\r\n-1", {Crowded()}), 2},
    };
    for (const auto& m : maps) {
        CGameMap map;
        const std::vector<std::string> check = Check(m.text, map);
        CLevelIssues issues;
        issues.CheckAll(map);
        EXPECT_EQ(Texts(issues), check) << m.pWhat;
        EXPECT_EQ(check.size(), m.nIssues) << m.pWhat;
        EXPECT_EQ(issues.Warnings(), static_cast<int>(m.nIssues)) << m.pWhat;
    }
}

TEST_F(LevelRules, AnEditIsCheckedByItsTilesAlone)
{
    CGameMap map;
    Check(MapText(4, "-1\r\n-1\r\n-1", {"k.1.100.50.1\r\n", "", "d.0.10.10.3\r\n"}), map);
    CLevelIssues issues;
    issues.CheckAll(map);
    ASSERT_EQ(issues.Warnings(), 1);                   // the door
    map.m_vecTiles[0].push_back(map.m_vecTiles[0][0]); // pasted twice
    issues.CheckTiles(map, {0});
    EXPECT_EQ(issues.Warnings(), 2);
    ASSERT_EQ(issues.Issues().size(), 2u);
    EXPECT_EQ(issues.Issues()[0].nTile, 0);
    EXPECT_EQ(issues.Issues()[0].nIndex, 1);
    map.m_vecTiles[2][0].m_nSubtype = 2; // the door gets its key
    map.m_vecTiles[0].pop_back();
    issues.CheckTiles(map, {0, 2});
    EXPECT_EQ(issues.Warnings(), 0);
    EXPECT_TRUE(issues.Issues().empty());
    // The header's rules need no tile: a shorter map makes a code-key tile wrong.
    map.m_nCodeKeyTileB = 3;
    map.SetTileCount(3);
    issues.CheckTiles(map, {});
    EXPECT_EQ(Texts(issues), std::vector<std::string>{"code key B tile 3 is not a tile of the map"});
}

TEST_F(LevelRules, ACheckInStepsWithEditsBetweenEndsAsAWholeCheckDoes)
{
    CGameMap map;
    std::vector<QByteArray> tiles;
    for (int t = 0; t < 40; ++t)
        tiles.push_back(t % 3 ? "k.1.100.50.1\r\nk.1.100.50.1\r\n" : "d.0.10.10.1\r\n");
    Check(MapText(40, "-1\r\n-1\r\n45", tiles), map);
    CLevelIssues steps;
    steps.Begin(map);
    EXPECT_FALSE(steps.CheckSome(map, 10));
    // Edits before and after where the steps have got to.
    map.m_vecTiles[1].pop_back();
    map.m_vecTiles[30].pop_back();
    steps.CheckTiles(map, {1, 30});
    while (!steps.CheckSome(map, 10)) {
    }
    CLevelIssues whole;
    whole.CheckAll(map);
    EXPECT_EQ(steps.Issues(), whole.Issues());
    EXPECT_EQ(steps.Warnings(), whole.Warnings());
}
