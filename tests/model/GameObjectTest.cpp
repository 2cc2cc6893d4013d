/*
 * Pins down what a map object holds before anything is set, where its rectangle ends, and that
 * copies are independent. It also checks the conversion between a y on the map and a y counted
 * from a tile's top, once in each direction for every STileCase row, and the clamping of position
 * sums to 32 bits. Tiles are 360 high, so the largest tile used, 5965231, starts at 5965231 * 360
 * = 2147483160, only 487 below INT32_MAX.
 */
#include "model/CGameObject.h"
#include "model/CMapUtility.h"
#include "model/CObjectPlacement.h"

#include <gtest/gtest.h>

TEST(GameObject, DefaultHasNoTypeAndMinusOneEverywhere)
{
    const CGameObject o;
    EXPECT_EQ(o.m_cType, '*');
    EXPECT_TRUE(o.m_strImagePath.empty());
    for (int n : {o.m_nTile, o.m_nSubtype, o.m_nX, o.m_nY, o.m_nFlag, o.m_nWidth, o.m_nHeight, o.m_nImageIndex})
        EXPECT_EQ(n, -1);
    const QRect r = o.GetRect();
    EXPECT_EQ(r.left(), -1);
    EXPECT_EQ(r.top(), -1);
    // Width and height are -1 as well, so the end lies before the start: -1 + -1 = -2.
    EXPECT_EQ(r.left() + r.width(), -2);
    EXPECT_EQ(r.top() + r.height(), -2);
}

TEST(GameObject, RectEndsOnePastTheLastPixel)
{
    CGameObject o;
    o.m_nX = 100;
    o.m_nY = 400;
    o.m_nWidth = 64;
    o.m_nHeight = 32;
    const QRect r = o.GetRect();
    // QRect::right() is left + width - 1, so the end is summed by hand: 100 + 64 = 164.
    EXPECT_EQ(r.left() + r.width(), 164);
    EXPECT_EQ(r.top() + r.height(), 432);
    EXPECT_TRUE(r.contains(163, 431));
    EXPECT_FALSE(r.contains(164, 420));
}

TEST(GameObject, CopyOwnsItsPath)
{
    CGameObject a;
    a.m_strImagePath = "images/game/key_a.bmp";
    CGameObject b = a;
    b.m_strImagePath = "images/game/key_b.bmp";
    EXPECT_EQ(a.m_strImagePath, "images/game/key_a.bmp");
}

struct STileCase {
    int nTile;
    int nMapY;
    int nTileY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in STileCase's namespace;
// without it a failing row prints as raw bytes.
void PrintTo(const STileCase& c, std::ostream* os)
{
    *os << "tile " << c.nTile << ", y " << c.nMapY;
}

class TileConversion : public testing::TestWithParam<STileCase> {};

TEST_P(TileConversion, MapAndTileYConvertBothWays)
{
    const STileCase c = GetParam();
    CMapUtility util;
    CGameObject o;
    o.m_nTile = c.nTile;
    o.m_nX = 77;
    o.m_nY = c.nMapY;
    EXPECT_EQ(util.GetTileY(o), c.nTileY);
    EXPECT_EQ(util.TileYToMapY(c.nTile, c.nTileY), c.nMapY);
    EXPECT_EQ(util.GetTileX(o), 77);
    EXPECT_EQ(util.TileXToMapX(c.nTile, 77), 77);
}

// Tile 3 starts at 1080, so y 1100 is 20 within it. 348 in tile 1 gives 348 - 360 = -12: a
// negative y is kept, not moved to tile 0.
INSTANTIATE_TEST_SUITE_P(Rows, TileConversion,
                         testing::Values(STileCase{3, 1100, 20}, STileCase{0, 0, 0}, STileCase{1, 348, -12},
                                         STileCase{2, 1079, 359}, STileCase{5965231, 2147483160, 0}));

// The one saturating sum: positions, offsets between positions and tile tops, never overflowing.
TEST(GameObject, SaturatedAddStaysInside32Bits)
{
    // 64-bit, so that kMax - kMin in the rows does not itself overflow.
    constexpr std::int64_t kMax = INT32_MAX;
    constexpr std::int64_t kMin = INT32_MIN;
    const struct {
        std::int64_t a, b;
        int nSum;
    } rows[] = {
        {5, 7, 12},
        {kMax, 1, INT32_MAX},
        {kMin, -1, INT32_MIN},
        {kMax, kMin, -1},
        {kMax, kMax - kMin, INT32_MAX}, // an offset wider than 32 bits
        {kMin, kMin - kMax, INT32_MIN},
        {kMax, kMin - kMax, INT32_MIN}, // the whole range back: exact, not clamped twice
        {2147483160, 487, INT32_MAX},   // the last tile's top and a y within it
        {2147483160, kMin, 2147483160 + INT32_MIN},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CObjectPlacement::SaturatedAdd(r.a, r.b), r.nSum) << r.a << " + " << r.b;
    // Also proves the sum usable in constant expressions, at compile time.
    static_assert(CObjectPlacement::SaturatedAdd(INT32_MAX, 1) == INT32_MAX);
}
