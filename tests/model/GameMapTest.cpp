/*
 * Builds small maps by hand and checks how a map finds, removes and steps through its objects, and
 * how it resets and limits its tile count. The fixture's tests share one layout, rebuilt before
 * each test, and hold plain pointers into tile 0's list. Such pointers last only until that list
 * changes, so the tests on removal and appending go on with a CObjectRef, a tile and an index
 * within it. The other tests make their own maps, since they need empty, very tall or sparsely
 * filled ones.
 */
#include "model/CGameMap.h"

#include <gtest/gtest.h>

namespace {

// Here y is over the whole map and is not derived from nTile, so the caller keeps the two in step:
// an object at the top of tile 3 needs y 1080.
CGameObject Object(int nTile, int x, int y, int w, int h)
{
    CGameObject o;
    o.m_nTile = nTile;
    o.m_nX = x;
    o.m_nY = y;
    o.m_nWidth = w;
    o.m_nHeight = h;
    return o;
}

// Three tiles; tile 0 holds two overlapping objects, the second added later.
class GameMapFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, as a new map has no tile lists to index.
        map.SetTileCount(3);
        CTileList& list = map.m_vecTiles[0];
        list = {Object(0, 100, 100, 50, 50), Object(0, 120, 120, 50, 50), Object(0, 10, 350, 40, 40)};
        // Taken only once the list is complete, because adding elements to it could move them and
        // leave these pointers dangling.
        first = &list[0];
        second = &list[1];
        low = &list[2]; // overhangs tile 1
    }
    CGameMap map;
    CGameObject* first = nullptr;
    CGameObject* second = nullptr;
    CGameObject* low = nullptr;
};

} // namespace

TEST(GameMap, NewMapDefaults)
{
    const CGameMap map;
    EXPECT_EQ(map.m_strName, "New Map");
    EXPECT_EQ(map.m_nTileCount, 0);
    EXPECT_EQ(map.m_nCodeKeyTileA, -1);
    EXPECT_EQ(map.m_nCodeKeyTileB, -1);
    EXPECT_EQ(map.m_nCodeKeyTileC, -1);
    EXPECT_TRUE(map.m_strBackgroundName.empty());
    EXPECT_TRUE(map.m_strBackgroundPath.empty());
    EXPECT_TRUE(map.m_bmpBackground.isNull());
    EXPECT_FALSE(map.m_bMapFlag);
    EXPECT_TRUE(map.m_vecTiles.empty());
}

// Names the expected object by text, because the rows are created before any fixture exists and so
// cannot hold pointers into its map.
struct SHitCase {
    int x;
    int y;
    const char* pExpected; // "first", "second", "low" or nullptr
};

void PrintTo(const SHitCase& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ")";
}

class ObjectAtCases : public GameMapFixture, public testing::WithParamInterface<SHitCase> {};

// Both edges are outside, so a hit needs left < x < left + width, and likewise for y. The first
// object spans 100 to 150: 101 hits it, 100 and 150 do not.
TEST_P(ObjectAtCases, FindsTheEarliestObjectStrictlyInside)
{
    const SHitCase c = GetParam();
    const CGameObject* hit = map.ObjectAt(c.x, c.y);
    const CGameObject* expected = nullptr;
    if (c.pExpected)
        expected = std::string(c.pExpected) == "first" ? first : std::string(c.pExpected) == "second" ? second : low;
    EXPECT_EQ(hit, expected);
}

// The tile follows from y alone: 370 belongs to tile 1, whose list is empty, although low reaches
// down to 390. The last two rows fit a division that truncates towards zero, where -5 / 360 is 0
// but -400 / 360 is -1.
INSTANTIATE_TEST_SUITE_P(Rows, ObjectAtCases,
                         testing::Values(SHitCase{130, 130, "first"},    // inside both: the earlier one wins
                                         SHitCase{160, 160, "second"},   // only inside the later one
                                         SHitCase{100, 101, nullptr},    // on the left edge
                                         SHitCase{101, 101, "first"},    //
                                         SHitCase{150, 110, nullptr},    // x = left + width
                                         SHitCase{101, 100, nullptr},    // on the top edge
                                         SHitCase{20, 355, "low"},       // overhang seen from its own tile
                                         SHitCase{20, 370, nullptr},     // the overhang lies in tile 1: not searched
                                         SHitCase{20, 1080, nullptr},    // below the last tile
                                         SHitCase{20, 5000000, nullptr}, //
                                         SHitCase{130, -5, nullptr},     // just above the map: tile 0, nothing there
                                         SHitCase{130, -400, nullptr})); // far above: no tile

TEST(GameMap, ObjectAtOnAMapWithoutTiles)
{
    CGameMap map;
    // Both heights lie within one tile of the map's top, so even tile 0 must be checked against
    // the tile count before its list is read.
    EXPECT_EQ(map.ObjectAt(10, 10), nullptr);
    EXPECT_EQ(map.ObjectAt(-10, -10), nullptr);
}

TEST_F(GameMapFixture, RemoveObjectKeepsTheOthersInOrder)
{
    ASSERT_TRUE(map.RemoveObject(second));
    ASSERT_EQ(map.m_vecTiles[0].size(), 2u);
    EXPECT_EQ(map.m_vecTiles[0][0].m_nX, 100);
    EXPECT_EQ(map.m_vecTiles[0][1].m_nX, 10);
    // Removing index 1 moves low from 2 to 1, so a reference to a later object of the same tile no
    // longer names that object after a removal.
    EXPECT_EQ(map.RefAt(20, 355), (CObjectRef{0, 1}));
}

TEST_F(GameMapFixture, RemoveObjectOfAnotherListChangesNothing)
{
    // Equal in every field but stored elsewhere: membership goes by address, not by value.
    const CGameObject stranger = *first;
    EXPECT_FALSE(map.RemoveObject(&stranger));
    EXPECT_FALSE(map.RemoveObject(nullptr));
    CGameObject wrongTile = *first;
    // Tile 9 does not exist in a map of three, so the object's tile number must be checked before
    // it is used as an index.
    wrongTile.m_nTile = 9;
    EXPECT_FALSE(map.RemoveObject(&wrongTile));
    EXPECT_EQ(map.m_vecTiles[0].size(), 3u);
}

TEST_F(GameMapFixture, PlacesSurviveAppendsToTheSameTile)
{
    // Has to be taken before the appends, as second may dangle once the list grows.
    const CObjectRef ref = map.RefOf(second);
    EXPECT_EQ(ref, (CObjectRef{0, 1}));
    for (int i = 0; i < 1000; ++i) // the tile's objects move in memory
        map.m_vecTiles[0].push_back(Object(0, 500, 10, 5, 5));
    EXPECT_EQ(map.RefAt(160, 160), ref);
    ASSERT_NE(map.Object(ref), nullptr);
    EXPECT_EQ(map.Object(ref)->m_nX, 120);
    // The tile now holds 3 + 1000 objects, so 1003 is the first index past its end; tile 3 is
    // likewise the first past the last tile.
    EXPECT_EQ(map.Object({0, 1003}), nullptr);
    EXPECT_EQ(map.Object({3, 0}), nullptr);
    const CGameObject stranger = *map.Object(ref);
    EXPECT_FALSE(map.RefOf(&stranger).IsValid());
}

TEST_F(GameMapFixture, ResetKeepsBackgroundNamesAndFlag)
{
    // Each field is moved off its default first, so that one left alone by Reset can be told from
    // one set back. The background's name and path outlive its picture, so after a reset they can
    // be filled while the image is null.
    map.m_strName = "Level 3";
    map.m_strBackgroundName = "nebula.bmp";
    map.m_strBackgroundPath = "images/game/backgrounds/nebula.bmp";
    map.m_bmpBackground = QImage(8, 8, QImage::Format_RGB32);
    map.m_bMapFlag = true;
    map.m_vecMissionInfo = {"a", "b"};
    map.m_nCodeKeyTileA = 2;
    map.Reset();
    EXPECT_EQ(map.m_strName, "New Map");
    EXPECT_EQ(map.m_nTileCount, 0);
    EXPECT_TRUE(map.m_vecTiles.empty());
    EXPECT_TRUE(map.m_vecMissionInfo.empty());
    EXPECT_EQ(map.m_nCodeKeyTileA, -1);
    EXPECT_TRUE(map.m_bmpBackground.isNull());
    EXPECT_EQ(map.m_strBackgroundName, "nebula.bmp");
    EXPECT_EQ(map.m_strBackgroundPath, "images/game/backgrounds/nebula.bmp");
    EXPECT_TRUE(map.m_bMapFlag);
}

TEST(GameMap, SetTileCountNeverGoesNegativeOrPastTheLimit)
{
    CGameMap map;
    map.SetTileCount(-4);
    EXPECT_EQ(map.m_nTileCount, 0);
    EXPECT_TRUE(map.m_vecTiles.empty());
    map.SetTileCount(200);
    EXPECT_EQ(map.m_vecTiles.size(), 200u);
    EXPECT_EQ(map.MapHeight(), 72000);
    // The limit keeps the map's height within an int: 5965232 tiles of 360 give 2147483520, and
    // one more would pass 2147483647.
    map.SetTileCount(CGameMap::kMaxTileCount + 1);
    EXPECT_EQ(map.m_nTileCount, CGameMap::kMaxTileCount);
    EXPECT_EQ(map.MapHeight(), 2147483520);
}

// Tiles 0 and 3 hold objects, 1, 2 and 4 none; objects of width 1 cannot be picked.
TEST(GameMap, NextRefGoesInMapOrderRoundTheEndsSkippingWhatCannotBePicked)
{
    CGameMap map;
    map.SetTileCount(5);
    map.m_vecTiles[0] = {Object(0, 0, 0, 10, 10), Object(0, 0, 0, 1, 10), Object(0, 0, 0, 10, 10)};
    map.m_vecTiles[3] = {Object(3, 0, 1080, 1, 10), Object(3, 0, 1080, 10, 10)};
    const CGameMap::CPickable wide = [](const CGameObject& o) { return o.m_nWidth > 1; };
    // The stops are {0, 0}, {0, 2} and {3, 1}. From {0, 1}, which exists but cannot be picked, the
    // search goes on from that place. {2, 0} names no object, as tile 2 is empty, so it counts as
    // nowhere: going forwards it yields the map's first stop, not {3, 1}, which lies after it.
    const struct {
        CObjectRef from;
        bool bBackwards;
        CObjectRef expected;
    } cases[] = {
        {{0, 0}, false, {0, 2}}, {{0, 2}, false, {3, 1}}, {{3, 1}, false, {0, 0}}, // round the end
        {{0, 0}, true, {3, 1}},  {{3, 1}, true, {0, 2}},  {{0, 2}, true, {0, 0}},
        {{0, 1}, false, {0, 2}}, {{0, 1}, true, {0, 0}}, // from an object that cannot be picked
        {{}, false, {0, 0}},     {{}, true, {3, 1}},      {{2, 0}, false, {0, 0}}, // from nowhere
    };
    for (const auto& c : cases) {
        const CObjectRef ref = map.NextRef(c.from, c.bBackwards, wide);
        EXPECT_EQ(ref, c.expected) << c.from.nTile << "." << c.from.nIndex << (c.bBackwards ? " back" : "");
    }
    // The only object that can be picked comes round to itself; none at all gives nowhere.
    CGameMap single;
    single.SetTileCount(2);
    single.m_vecTiles[1] = {Object(1, 0, 360, 10, 10)};
    // The search goes once round and tries the starting object last, so it must both accept that
    // object again and end when nothing fits.
    EXPECT_EQ(single.NextRef({1, 0}, false, wide), (CObjectRef{1, 0}));
    EXPECT_EQ(single.NextRef({1, 0}, true), (CObjectRef{1, 0}));
    single.m_vecTiles[1].front().m_nWidth = 1;
    EXPECT_FALSE(single.NextRef({1, 0}, false, wide).IsValid());
    EXPECT_FALSE(CGameMap().NextRef({}, false).IsValid());
}
