/*
 * Turns tile coordinates into whole-map ones; only y shifts.
 */
#include "CMapUtility.h"

#include "CGameMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int CMapUtility::TileXToMapX(int, int x) const
{
    return x;
}

int CMapUtility::TileYToMapY(int nTile, int y) const
{
    // Tile 2, y 10 gives 730.
    return y + nTile * CGameMap::kTileHeight;
}
