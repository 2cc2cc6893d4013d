// Where aligning and distributing put objects: on the group's own bounding box, each held inside
// its own tile.
#include "model/CArrangement.h"
#include "model/CGameMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using EAlign = CArrangement::EAlign;
using EAxis = CArrangement::EAxis;

// Takes y within the tile but stores it as a y over the whole map, so Box(2, 10, 0, 20, 21) gets y
// 720. Fields other than tile, position and size keep their defaults.
CGameObject Box(int nTile, int x, int yInTile, int w, int h)
{
    CGameObject o;
    o.m_nTile = nTile;
    o.m_nX = x;
    o.m_nY = nTile * CGameMap::kTileHeight + yInTile;
    o.m_nWidth = w;
    o.m_nHeight = h;
    return o;
}

// Positions as they read in a tile: x, tile and y within it.
struct SPlace {
    int nX;
    int nTile;
    int nY;
    friend bool operator==(const SPlace&, const SPlace&) = default;
};

// Googletest finds this overload through the type's namespace, so a failed comparison prints
// readable places rather than raw bytes.
void PrintTo(const SPlace& p, std::ostream* os)
{
    *os << "(" << p.nX << ", tile " << p.nTile << " y " << p.nY << ")";
}

// One row of the tables below. The expected places stand in the order of the objects, not in their
// order along the axis, and nHeld is the count the arrangement must report through its pointer.
struct SCase {
    std::string strName;
    std::function<std::vector<QPoint>(std::span<const CGameObject* const>, int*)> arrange;
    std::vector<CGameObject> objects;
    std::vector<SPlace> expected;
    int nHeld;
};

// Binds the edge so that Check can call aligning and distributing through one signature. The
// lambda copies e because it outlives this call.
std::function<std::vector<QPoint>(std::span<const CGameObject* const>, int*)> Align(EAlign e)
{
    return [e](std::span<const CGameObject* const> objects, int* pHeld) {
        return CArrangement::Aligned(objects, e, pHeld);
    };
}

std::function<std::vector<QPoint>(std::span<const CGameObject* const>, int*)> Distribute(EAxis e)
{
    return [e](std::span<const CGameObject* const> objects, int* pHeld) {
        return CArrangement::Distributed(objects, e, pHeld);
    };
}

void Check(const SCase& c)
{
    std::vector<const CGameObject*> pointers;
    for (const CGameObject& o : c.objects)
        pointers.push_back(&o);
    // No row expects -1, so an arrangement that leaves the counter unwritten fails.
    int nHeld = -1;
    const std::vector<QPoint> positions = c.arrange(pointers, &nHeld);
    std::vector<SPlace> places;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int nTile = c.objects[i].m_nTile;
        // Subtracts the tile the object started in, not one worked out from the new y. A position
        // that left its tile thus shows as a y below 0 or past 359 instead of passing as a place
        // in the neighbouring tile.
        places.push_back({positions[i].x(), nTile, positions[i].y() - nTile * CGameMap::kTileHeight});
    }
    EXPECT_EQ(places, c.expected) << c.strName;
    EXPECT_EQ(nHeld, c.nHeld) << c.strName;
}

} // namespace

// The held count tells that the aligned target had to be changed, not that the object moved. In
// the row with one wider than the map, the 900 wide box stays at x -100 and is still counted,
// because its target was the group's left edge, -200.
TEST(Arrangement, AlignsToTheGroupsOwnBoxAndHoldsEachInItsTile)
{
    // In the vertical centres row the group runs from y 0 to 140 in tile 2, so its centre is 70.
    // Half of 21 truncates to 10 and gives 60; half of 5 truncates to 2 and gives 68. For the box
    // wider than the map, the right edge decides: 800 - 900 = -100. The last row spans more than
    // an int can count, so a group width kept in an int would overflow.
    const SCase cases[] = {
        {"left",
         Align(EAlign::Left),
         {Box(0, 100, 10, 40, 20), Box(0, 300, 50, 40, 20)},
         {{100, 0, 10}, {100, 0, 50}},
         0},
        {"right, the greatest right edge",
         Align(EAlign::Right),
         {Box(0, 100, 10, 40, 20), Box(0, 300, 50, 60, 20)},
         {{320, 0, 10}, {300, 0, 50}},
         0},
        {"horizontal centres",
         Align(EAlign::HorizontalCentres),
         {Box(0, 100, 10, 40, 20), Box(0, 300, 50, 60, 20)},
         {{210, 0, 10}, {200, 0, 50}},
         0},
        {"vertical centres, halves truncate",
         Align(EAlign::VerticalCentres),
         {Box(2, 10, 0, 20, 21), Box(2, 50, 100, 20, 40), Box(2, 90, 30, 20, 5)},
         {{10, 2, 60}, {50, 2, 50}, {90, 2, 68}},
         0},
        {"top across tiles: the lower one stops at its tile's top",
         Align(EAlign::Top),
         {Box(0, 10, 300, 20, 20), Box(1, 50, 10, 20, 20)},
         {{10, 0, 300}, {50, 1, 0}},
         1},
        {"bottom across tiles: the upper one stops at its tile's bottom",
         Align(EAlign::Bottom),
         {Box(0, 10, 300, 20, 20), Box(1, 50, 10, 20, 20), Box(1, 90, 0, 20, 30)},
         {{10, 0, 340}, {50, 1, 10}, {90, 1, 0}},
         1},
        {"right to the map's right edge",
         Align(EAlign::Right),
         {Box(3, 700, 0, 100, 20), Box(3, 0, 40, 50, 20)},
         {{700, 3, 0}, {750, 3, 40}},
         0},
        {"left: one wider than the map stays on its right edge",
         Align(EAlign::Left),
         {Box(0, -100, 0, 900, 20), Box(0, -200, 40, 20, 20)},
         {{-100, 0, 0}, {0, 0, 40}},
         2},
        {"bottom: one taller than a tile stays on its top edge",
         Align(EAlign::Bottom),
         {Box(1, 10, 0, 20, 400), Box(1, 50, 100, 20, 20)},
         {{10, 1, 0}, {50, 1, 340}},
         1},
        {"left: one overhanging its tile is pulled in",
         Align(EAlign::Left),
         {Box(0, 10, -5, 20, 20), Box(0, 50, 100, 20, 20)},
         {{10, 0, 0}, {10, 0, 100}},
         1},
        {"far positions read from a file",
         Align(EAlign::Right),
         {Box(0, INT_MIN, 0, 20, 20), Box(0, INT_MAX - 10, 30, 5, 20)},
         {{780, 0, 0}, {795, 0, 30}},
         2},
    };
    for (const SCase& c : cases)
        Check(c);
}

TEST(Arrangement, DistributesEqualGapsBetweenTheOutermostTwo)
{
    // The gap is the span less the summed sizes, shared between neighbours. In the remainder row
    // 111 - 40 = 71 over three gaps gives 24, 24 and 23, hence 34, 68 and 101. Negative gaps share
    // out the same way: 120 - 400 = -280 gives -93, -93 and -94, hence 7, 14 and 20. Both vertical
    // rows put the middle object at 510 over the whole map: that is y 150 in tile 1, but an object
    // of tile 0 stops at 360 - 20 = 340.
    const SCase cases[] = {
        {"even gaps",
         Distribute(EAxis::Horizontal),
         {Box(0, 500, 0, 20, 20), Box(0, 0, 50, 20, 20), Box(0, 100, 90, 20, 20)},
         {{500, 0, 0}, {0, 0, 50}, {250, 0, 90}},
         0},
        {"the remainder goes to the first gaps",
         Distribute(EAxis::Horizontal),
         {Box(0, 0, 0, 10, 5), Box(0, 10, 0, 10, 5), Box(0, 20, 0, 10, 5), Box(0, 101, 0, 10, 5)},
         {{0, 0, 0}, {34, 0, 0}, {68, 0, 0}, {101, 0, 0}},
         0},
        {"ties keep the selection's order",
         Distribute(EAxis::Horizontal),
         {Box(0, 50, 0, 10, 5), Box(0, 0, 0, 10, 5), Box(0, 50, 9, 10, 5), Box(0, 300, 0, 10, 5)},
         {{100, 0, 0}, {0, 0, 0}, {200, 0, 9}, {300, 0, 0}},
         0},
        {"overlapping: equal negative gaps",
         Distribute(EAxis::Horizontal),
         {Box(0, 0, 0, 100, 5), Box(0, 5, 0, 100, 5), Box(0, 6, 0, 100, 5), Box(0, 20, 0, 100, 5)},
         {{0, 0, 0}, {7, 0, 0}, {14, 0, 0}, {20, 0, 0}},
         0},
        {"the last by its left edge stays, not the one reaching furthest",
         Distribute(EAxis::Horizontal),
         {Box(0, 0, 0, 10, 5), Box(0, 100, 0, 300, 5), Box(0, 200, 0, 10, 5)},
         {{0, 0, 0}, {0, 0, 0}, {200, 0, 0}},
         1},
        {"vertically over tiles, one held in its own",
         Distribute(EAxis::Vertical),
         {Box(0, 0, 0, 5, 20), Box(0, 0, 100, 5, 20), Box(2, 0, 300, 5, 20)},
         {{0, 0, 0}, {0, 0, 340}, {0, 2, 300}},
         1},
        {"vertically, each in its own tile",
         Distribute(EAxis::Vertical),
         {Box(0, 0, 0, 5, 20), Box(2, 0, 300, 5, 20), Box(1, 0, 0, 5, 20)},
         {{0, 0, 0}, {0, 2, 300}, {0, 1, 150}},
         0},
    };
    for (const SCase& c : cases)
        Check(c);
}
