/*
 * Works out new positions for groups of objects. MovedTo shifts a whole group by one offset and
 * derives each copy's tile from its new y, InPlace keeps tiles and positions but drops objects
 * whose tile the map lacks, and Offset shifts copies inside their own tiles through
 * MoveWithinTile.
 */
#include "CObjectPlacement.h"

#include "CGameMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void CObjectPlacement::MoveWithinTile(CGameObject& o, const QPoint& d)
{
    o.m_nX = SaturatedAdd(o.m_nX, d.x());
    o.m_nY = SaturatedAdd(o.m_nY, d.y());
    Clamp(o);
}

std::vector<CGameObject> CObjectPlacement::MovedTo(const std::vector<CGameObject>& objects, QPoint ptMap,
                                                   int nTileCount, int* pLeftOut)
{
    if (objects.empty())
        return {};
    int nLeft = std::numeric_limits<int>::max();
    int nTop = std::numeric_limits<int>::max();
    for (const CGameObject& o : objects) {
        nLeft = std::min(nLeft, o.m_nX);
        nTop = std::min(nTop, o.m_nY);
    }
    // Taken in 64 bits: 2147483647 minus a left edge of -10 would overflow an int.
    const std::int64_t dx = std::int64_t{ptMap.x()} - nLeft;
    const std::int64_t dy = std::int64_t{ptMap.y()} - nTop;
    std::vector<CGameObject> placed;
    placed.reserve(objects.size());
    for (CGameObject o : objects) {
        o.m_nX = SaturatedAdd(o.m_nX, dx);
        o.m_nY = SaturatedAdd(o.m_nY, dy);
        // The sign is tested by itself because division truncates toward zero: a y of -1 would
        // give tile 0.
        if (o.m_nY < 0 || o.m_nY / CGameMap::kTileHeight >= nTileCount)
            continue;
        o.m_nTile = o.m_nY / CGameMap::kTileHeight;
        // Clamp reads m_nTile, so the new tile must be set first.
        Clamp(o);
        placed.push_back(o);
    }
    if (pLeftOut)
        *pLeftOut = static_cast<int>(objects.size() - placed.size());
    return placed;
}

std::vector<CGameObject> CObjectPlacement::InPlace(std::vector<CGameObject> objects, int nTileCount, int* pLeftOut)
{
    const size_t nCopied = objects.size();
    std::erase_if(objects, [nTileCount](const CGameObject& o) { return o.m_nTile < 0 || o.m_nTile >= nTileCount; });
    if (pLeftOut)
        *pLeftOut = static_cast<int>(nCopied - objects.size());
    return objects;
}

std::vector<CGameObject> CObjectPlacement::Offset(const std::vector<CGameObject>& objects, QPoint d)
{
    std::vector<CGameObject> placed = objects;
    for (CGameObject& o : placed)
        MoveWithinTile(o, d);
    return placed;
}
