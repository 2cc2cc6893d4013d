#pragma once

#include "CGameMap.h"
#include "CGameObject.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// Where copies of objects land. A group keeps its layout; each copy joins the tile its position
// falls in, or keeps its own, and is pulled inside that tile as a drag pulls it. Copies whose
// tile the map lacks are left out and counted.
class CObjectPlacement {
public:
    // Pulls the object back inside its own tile and the map's width. An object taller than a
    // tile ends on the tile's top edge, one wider than the map on its right edge.
    // (Inline: whole selections are held one object at a time.)
    static void Clamp(CGameObject& o)
    {
        const QPoint held = Clamped(o, o.m_nX, o.m_nY);
        o.m_nX = held.x();
        o.m_nY = held.y();
    }
    // Where Clamp would hold the object if it were at (x, y).
    static QPoint Clamped(const CGameObject& o, int x, int y)
    {
        const std::int64_t t = std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
        if (std::int64_t{y} + o.m_nHeight > t + CGameMap::kTileHeight)
            y = static_cast<int>(t + CGameMap::kTileHeight - o.m_nHeight);
        if (y < t)
            y = static_cast<int>(t);
        if (x < 0)
            x = 0;
        if (std::int64_t{x} + o.m_nWidth > CGameMap::kTileWidth)
            x = CGameMap::kTileWidth - o.m_nWidth;
        return {x, y};
    }
    // Moves the object by d, held inside its own tile as Clamp holds it. Positions read from a
    // file may lie anywhere in the 32-bit range: a move never overflows.
    static void MoveWithinTile(CGameObject& o, const QPoint& d);
    // a + b, held inside the 32-bit range: the one saturating sum of positions, offsets and tile
    // tops. Any two ints or tile offsets: their sum is exact in 64 bits.
    static constexpr int SaturatedAdd(std::int64_t a, std::int64_t b)
    {
        return static_cast<int>(
            std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // The group's top-left corner (least x, least y) to ptMap, each copy in the tile it lands in.
    static std::vector<CGameObject> MovedTo(const std::vector<CGameObject>& objects, QPoint ptMap, int nTileCount,
                                            int* pLeftOut);
    // Exactly the copied tiles and positions.
    static std::vector<CGameObject> InPlace(std::vector<CGameObject> objects, int nTileCount, int* pLeftOut);
    // Each copy moved by d within its original's tile.
    static std::vector<CGameObject> Offset(const std::vector<CGameObject>& objects, QPoint d);
};
