#include "CMapUtility.h"

#include "CGameMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int CMapUtility::GetTileY(const CGameObject& o) const
{
    // 64-bit, so that no position can overflow; the result saturates like the reader's numbers.
    const std::int64_t y = std::int64_t{o.m_nY} - std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
    return static_cast<int>(
        std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CMapUtility::TileXToMapX(int, int x) const
{
    return x;
}

int CMapUtility::TileYToMapY(int nTile, int y) const
{
    return y + nTile * CGameMap::kTileHeight;
}
