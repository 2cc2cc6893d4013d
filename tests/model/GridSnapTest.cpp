#include "model/CGridSnap.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct SSnapCase {
    int nStep;
    QPoint pt;
    int nTile;
    QPoint ptSnapped;
};

// Tile 2's top edge is y 720, tile 1's 360.
const SSnapCase kSnapCases[] = {
    {5, {0, 0}, 0, {0, 0}},
    {5, {2, 2}, 0, {0, 0}},
    {5, {3, 3}, 0, {5, 5}},
    {5, {799, 359}, 0, {795, 355}}, // the right edge and the next tile's top are not the tile's
    {10, {14, 725}, 2, {10, 730}},  // halfway goes right and down
    {10, {15, 724}, 2, {20, 720}},
    {10, {-4, 720}, 2, {0, 720}}, // left of the map
    {10, {-16, 720}, 2, {0, 720}},
    {40, {779, 1079}, 2, {760, 1040}},
    {40, {781, 1059}, 2, {760, 1040}},
    {40, {350, 350}, 0, {360, 320}}, // overhanging its tile's bottom
    {40, {0, 700}, 2, {0, 720}},     // overhanging its tile's top
    {360, {179, 179}, 0, {0, 0}},
    {360, {180, 180}, 0, {360, 0}}, // one line a tile: its top
    {360, {790, 1000}, 2, {720, 720}},
    {7, {10, 365}, 1, {7, 367}}, // counted from the tile's top, not from y 0
    {7, {4, 363}, 1, {7, 360}},
    {7, {3, 359}, 1, {0, 360}}, // one pixel above its tile
    {7, {-3, 356}, 1, {0, 360}},
    {7, {797, 718}, 1, {798, 717}}, // 798 is the map's last line, 357 the tile's
    {7, {INT_MAX, INT_MIN}, 0, {798, 0}},
    {360, {INT_MAX, INT_MAX}, 5965000, {720, 2147400000}},
};

} // namespace

TEST(GridSnap, SnapsToTheNearestLineFromXZeroAndTheTilesTop)
{
    for (const SSnapCase& c : kSnapCases) {
        SCOPED_TRACE(testing::Message() << "step " << c.nStep << " at " << c.pt.x() << ", " << c.pt.y() << " tile "
                                        << c.nTile);
        const CGridSnap grid(c.nStep);
        EXPECT_EQ(grid.Snap(c.pt, c.nTile), c.ptSnapped);
        // A point on the grid stays where it is.
        EXPECT_EQ(grid.Snap(c.ptSnapped, c.nTile), c.ptSnapped);
    }
}

TEST(GridSnap, NextGoesToTheFirstLinePastThePointInTheKeysDirection)
{
    const struct {
        int nStep;
        QPoint pt;
        int nTile;
        QPoint d;
        QPoint ptNext;
    } cases[] = {
        {10, {100, 725}, 2, {1, 0}, {110, 725}},  {10, {100, 725}, 2, {-1, 0}, {90, 725}},
        {10, {105, 725}, 2, {-1, 0}, {100, 725}}, {10, {105, 725}, 2, {1, 0}, {110, 725}},
        {10, {100, 725}, 2, {0, -1}, {100, 720}}, {10, {100, 725}, 2, {0, 1}, {100, 730}},
        {10, {100, 720}, 2, {0, -1}, {100, 710}}, // above the tile: Clamp keeps it in
        {7, {0, 360}, 1, {1, 0}, {7, 360}},       {7, {3, 360}, 1, {-1, 0}, {0, 360}},
        {7, {0, 360}, 1, {-1, 0}, {-7, 360}},     {7, {0, 360}, 1, {0, 1}, {0, 367}},
        {7, {0, 717}, 1, {0, 1}, {0, 724}}, // past the tile's last line (357): Clamp holds the object in
        {40, {-13, 1000}, 2, {1, 0}, {0, 1000}},  {360, {5, 5}, 0, {1, 1}, {360, 360}},
        {0, {100, 725}, 2, {1, 0}, {101, 725}}, // no grid: one pixel
        {0, {100, 725}, 2, {0, -1}, {100, 724}},  {5, {INT_MAX, 0}, 0, {1, 0}, {INT_MAX, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.nStep << " at " << c.pt.x() << ", " << c.pt.y() << " by "
                                        << c.d.x() << ", " << c.d.y());
        EXPECT_EQ(CGridSnap(c.nStep).Next(c.pt, c.nTile, c.d), c.ptNext);
    }
}

TEST(GridSnap, OnlyStepsFromOneToATilesHeightMakeAGrid)
{
    for (int n : {-5, 0, 361, INT_MAX}) {
        EXPECT_FALSE(CGridSnap(n).IsOn()) << n;
        EXPECT_EQ(CGridSnap(n).Snap({13, 377}, 1), QPoint(13, 377)) << n;
    }
    for (int n : {1, 7, 360})
        EXPECT_EQ(CGridSnap(n).Step(), n);
    EXPECT_EQ(CGridSnap(1).Snap({13, 377}, 1), QPoint(13, 377));
}
