// What changed from one map to another: objects paired per tile whatever their order, moves
// nearest first, changes at the same place, tiles of one map alone, the header and mission lines.
#include "mapfile/CObjectLine.h"
#include "model/CGameMap.h"
#include "model/CMapDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Tiles = std::vector<std::vector<std::string>>;

// A map of these tiles, each a list of object lines as the file writes them.
CGameMap Map(const Tiles& tiles)
{
    // The tile count comes first: it gives m_vecTiles the entries that the loop below indexes.
    CGameMap map;
    map.SetTileCount(static_cast<int>(tiles.size()));
    for (size_t t = 0; t < tiles.size(); ++t) {
        // The tile number goes to the parser because a line's y counts from the tile's top while
        // the object holds the map's y: 20 in tile 2 becomes 2 * 360 + 20 = 740.
        for (const std::string& line : tiles[t])
            map.m_vecTiles[t].push_back(CObjectLine::ParseFields(line, static_cast<int>(t)));
    }
    return map;
}

// Writes an object of the diff back in the form the cases are given in, TYPE.SUBTYPE.X.Y.FLAG, so
// that expected lines can be compared as text. The y is already the one within the tile and needs
// no conversion.
std::string Line(const CMapDiff::SObject& o)
{
    // The type is made a string first; a bare char plus "." would be pointer arithmetic.
    return std::string(1, o.cType) + "." + std::to_string(o.nSubtype) + "." + std::to_string(o.nX) + "." +
           std::to_string(o.nY) + "." + std::to_string(o.nFlag);
}

// The objects' changes, a line each: "TILE STATE: CHANGE LINE [LINE]", tiles counted from 0.
std::vector<std::string> Describe(const CMapDiff& diff)
{
    // Both arrays are indexed by the enumerators' numeric values, so their order must follow the
    // enums' declarations. A new enumerator needs a word here, or the lookup runs past the end.
    static const char* const kTile[] = {"changed", "added", "removed"};
    static const char* const kObject[] = {"moved", "changed", "added", "removed"};
    std::vector<std::string> lines;
    for (const CMapDiff::STile& tile : diff.Tiles()) {
        for (const CMapDiff::SObjectChange& c : diff.Changes(tile)) {
            std::string s = std::to_string(tile.nTile) + " " + kTile[static_cast<int>(tile.eState)] + ": " +
                            kObject[static_cast<int>(c.eChange)] + " ";
            // An added object has only its after side and a removed one only its before side;
            // moves and changes show both.
            switch (c.eChange) {
            case CMapDiff::EObject::Added: s += Line(c.after); break;
            case CMapDiff::EObject::Removed: s += Line(c.before); break;
            default: s += Line(c.before) + " " + Line(c.after);
            }
            lines.push_back(s);
        }
    }
    return lines;
}

// One pair of maps and the lines Describe must give for them, in that order. An inner list is a
// tile, so {{}} is a map with one empty tile and {} a map with none.
struct SCase {
    const char* pName;
    Tiles before;
    Tiles after;
    std::vector<std::string> expected;
};

// The rows fix which pairing wins. Equal objects pair first, wherever they lie in the tile. Then
// the same type, subtype and flag elsewhere is a move, and after that the same type at the same
// place with another subtype or flag is a change. What is left is added or removed. In
// AMoveBeforeAChange, e.4.10.20.1 could have become e.5.10.20.1 in place, but the move to x 50
// takes it first, so e.5 counts as added. Within a tile, moves are listed before additions, and
// additions before removals.
const SCase kCases[] = {
    {"Same", {{"e.4.10.20.1", "d.1.3.4.2"}, {}}, {{"e.4.10.20.1", "d.1.3.4.2"}, {}}, {}},
    {"Reordered", {{"e.4.10.20.1", "d.1.3.4.2", "e.4.10.20.1"}}, {{"e.4.10.20.1", "e.4.10.20.1", "d.1.3.4.2"}}, {}},
    {"Moved",
     {{"b.5.0.0.1", "e.4.10.20.1"}},
     {{"e.4.40.20.1", "b.5.0.0.1"}},
     {"0 changed: moved e.4.10.20.1 e.4.40.20.1"}},
    // In file order the first would take the far one; nearest first pairs each with its neighbour.
    {"MovesPairNearestFirst",
     {{"e.4.0.0.1", "e.4.100.0.1"}},
     {{"e.4.90.0.1", "e.4.10.0.1"}},
     {"0 changed: moved e.4.100.0.1 e.4.90.0.1", "0 changed: moved e.4.0.0.1 e.4.10.0.1"}},
    {"EqualDistancesPairInFileOrder",
     {{"g.1.0.0.1", "g.1.20.0.1"}},
     {{"g.1.10.0.1"}},
     {"0 changed: moved g.1.0.0.1 g.1.10.0.1", "0 changed: removed g.1.20.0.1"}},
    {"ADuplicateRemoved", {{"e.4.10.20.1", "e.4.10.20.1"}}, {{"e.4.10.20.1"}}, {"0 changed: removed e.4.10.20.1"}},
    {"ADuplicateAdded", {{"e.4.10.20.1"}}, {{"e.4.10.20.1", "e.4.10.20.1"}}, {"0 changed: added e.4.10.20.1"}},
    {"SubtypeChangedInPlace", {{"e.4.10.20.1"}}, {{"e.5.10.20.1"}}, {"0 changed: changed e.4.10.20.1 e.5.10.20.1"}},
    {"FlagChangedInPlace", {{"d.1.10.20.1"}}, {{"d.1.10.20.3"}}, {"0 changed: changed d.1.10.20.1 d.1.10.20.3"}},
    {"AnotherTypeInPlaceIsNoChange",
     {{"e.4.10.20.1"}},
     {{"g.4.10.20.1"}},
     {"0 changed: added g.4.10.20.1", "0 changed: removed e.4.10.20.1"}},
    {"AMoveBeforeAChange",
     {{"e.4.10.20.1"}},
     {{"e.5.10.20.1", "e.4.50.20.1"}},
     {"0 changed: moved e.4.10.20.1 e.4.50.20.1", "0 changed: added e.5.10.20.1"}},
    {"AnotherFlagIsNoMove",
     {{"e.4.10.20.1"}},
     {{"e.4.50.20.0"}},
     {"0 changed: added e.4.50.20.0", "0 changed: removed e.4.10.20.1"}},
    {"BetweenTilesIsRemovedAndAdded",
     {{"e.4.10.20.1"}, {}},
     {{}, {"e.4.10.20.1"}},
     {"0 changed: removed e.4.10.20.1", "1 changed: added e.4.10.20.1"}},
    {"TilesAdded",
     {{"e.4.10.20.1"}},
     {{"e.4.10.20.1"}, {}, {"g.1.0.0.1", "g.2.0.0.1"}},
     {"2 added: added g.1.0.0.1", "2 added: added g.2.0.0.1"}},
    {"TilesRemoved", {{}, {"d.1.3.4.2"}, {}}, {{}}, {"1 removed: removed d.1.3.4.2"}},
    {"FromAnEmptyMap", {}, {{"e.4.10.20.1"}}, {"0 added: added e.4.10.20.1"}},
    {"AfterTheSamePrefix",
     {{"b.1.0.0.1", "b.2.0.0.1", "e.4.10.20.1", "b.3.0.0.1"}},
     {{"b.1.0.0.1", "b.2.0.0.1", "b.3.0.0.1", "e.4.10.21.1"}},
     {"0 changed: moved e.4.10.20.1 e.4.10.21.1"}},
};

class MapDiffCase : public testing::TestWithParam<SCase> {};

} // namespace

TEST_P(MapDiffCase, PairsTheObjectsOfEachTile)
{
    const SCase& c = GetParam();
    // Both maps are temporaries that are gone after this statement, so the diff must not refer
    // back into them when it is read below.
    const CMapDiff diff(Map(c.before), Map(c.after));
    // Whole vectors are compared, so the order of the changes is tested along with their content.
    EXPECT_EQ(Describe(diff), c.expected);
    // A tile added or removed empty gives no line in Describe, so the tile counts are compared as
    // well.
    EXPECT_EQ(diff.IsSame(), c.before.size() == c.after.size() && c.expected.empty());
}

// The lambda puts pName into the test's name, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Pairs, MapDiffCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.pName); });

TEST(MapDiff, ObjectsAreComparedAsTheFileWritesThem)
{
    // Two empty tiles in front put the object in tile 2, where the y in the file and the y on the
    // map differ.
    const CMapDiff diff(Map({{}, {}, {"e.4.10.20.1"}}), Map({{}, {}, {"e.4.10.25.1"}}));
    // An ASSERT, because the next line indexes the first tile. The two unchanged empty tiles must
    // not be listed.
    ASSERT_EQ(diff.Tiles().size(), 1u);
    const CMapDiff::SObjectChange& c = diff.Changes(diff.Tiles()[0])[0];
    EXPECT_EQ(c.before, (CMapDiff::SObject{'e', 4, 10, 20, 1})); // y within the tile, not the map's 740
    EXPECT_EQ(c.after, (CMapDiff::SObject{'e', 4, 10, 25, 1}));
}

TEST(MapDiff, HeaderValuesInTheirOrder)
{
    CGameMap before = Map({{}});
    CGameMap after = Map({{}, {}});
    before.m_strBackgroundName = "nebula.bmp";
    after.m_strBackgroundName = "stars.bmp";
    // Key B is left alone in both maps and must give no field. C goes from -1 to 0, which tells
    // tile 0 apart from no tile.
    after.m_nCodeKeyTileA = 1;
    after.m_nCodeKeyTileC = 0;
    after.m_bMapFlag = true;
    // The names differ too, but the expected list has no entry for them.
    after.m_strName = "not in the file";
    using E = CMapDiff::EField;
    std::vector<std::tuple<E, std::string, std::string>> fields;
    const CMapDiff diff(before, after);
    for (const CMapDiff::SField& f : diff.Fields())
        fields.emplace_back(f.eField, f.strBefore, f.strAfter);
    // The fields must come in this order, whatever order they were set in above.
    const std::vector<std::tuple<E, std::string, std::string>> expected = {{E::Background, "nebula.bmp", "stars.bmp"},
                                                                           {E::TileCount, "1", "2"},
                                                                           {E::CodeKeyTileA, "-1", "1"},
                                                                           {E::CodeKeyTileC, "-1", "0"},
                                                                           {E::MapFlag, "false", "true"}};
    EXPECT_EQ(fields, expected);
}

TEST(MapDiff, MissionLines)
{
    using E = CMapDiff::ELine;
    using Lines = std::vector<std::string>;
    struct SLines {
        Lines before;
        Lines after;
        std::vector<std::tuple<E, int, std::string, std::string>> expected;
    };
    const SLines cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {}},
        {{"a", "b", "c"}, {"a", "x", "b", "c"}, {{E::Added, 2, "", "x"}}},
        {{"a", "b", "c"}, {"a", "c"}, {{E::Removed, 2, "b", ""}}},
        {{"a", "b", "c"}, {"a", "B", "c"}, {{E::Changed, 2, "b", "B"}}},
        {{"a", "b"}, {"x", "y", "z"}, {{E::Changed, 1, "a", "x"}, {E::Changed, 2, "b", "y"}, {E::Added, 3, "", "z"}}},
        {{"a", "a"}, {"a"}, {{E::Removed, 2, "a", ""}}},
        {{}, {"a"}, {{E::Added, 1, "", "a"}}},
        {{"a"}, {}, {{E::Removed, 1, "a", ""}}},
    };
    for (const SLines& c : cases) {
        CGameMap before, after;
        before.m_vecMissionInfo = c.before;
        after.m_vecMissionInfo = c.after;
        std::vector<std::tuple<E, int, std::string, std::string>> lines;
        const CMapDiff diff(before, after);
        for (const CMapDiff::SLine& l : diff.MissionLines())
            lines.emplace_back(l.eChange, l.nLine, l.strBefore, l.strAfter);
        // The rows have no names, so a failure prints both lists instead.
        EXPECT_EQ(lines, c.expected) << testing::PrintToString(c.before) << " to " << testing::PrintToString(c.after);
    }
}

// A tile of thousands, with duplicates, shuffled: only what was taken out shows, however the
// objects lie. Beyond the nearest-first limit, moves pair in file order, which a selection moved
// as one keeps.
TEST(MapDiff, ALargeTileShuffled)
{
    // Subtype and x repeat together every 7 * 500 = 3500 objects, so the first 2500 lines occur
    // twice. b.3.3.10.1 comes from i = 3 and i = 3503, so one copy remains after the erase.
    std::vector<std::string> before;
    for (int i = 0; i < 6000; ++i)
        before.push_back("b." + std::to_string(i % 7) + "." + std::to_string(i % 500) + ".10.1");
    std::vector<std::string> after = before;
    // A fixed seed, so that a failure can be repeated.
    std::shuffle(after.begin(), after.end(), std::mt19937(7));
    after.erase(std::find(after.begin(), after.end(), "b.3.3.10.1")); // one of several
    const CMapDiff diff(Map({before}), Map({after}));
    EXPECT_EQ(Describe(diff), std::vector<std::string>{"0 changed: removed b.3.3.10.1"});

    std::vector<std::string> moved = after;
    // Each line ends in "10.1"; the two characters four from the end are the y, which becomes 11.
    // Every line keeps its index.
    for (std::string& line : moved)
        line.replace(line.size() - 4, 2, "11"); // every y one lower
    // No object is equal in both maps, as every y differs, so all 5999 must come out as moves. The
    // x check below fails if an object is paired with the copy of one at another x.
    const CMapDiff all(Map({after}), Map({moved}));
    ASSERT_EQ(all.Tiles().size(), 1u);
    const auto changes = all.Changes(all.Tiles()[0]);
    EXPECT_EQ(changes.size(), after.size());
    EXPECT_TRUE(std::ranges::all_of(changes, [](const CMapDiff::SObjectChange& c) {
        return c.eChange == CMapDiff::EObject::Moved && c.before.nX == c.after.nX && c.after.nY == c.before.nY + 1;
    }));
}
