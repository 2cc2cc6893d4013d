#include "CMapUtility.h"

#include "CGameMap.h"

int CMapUtility::GetTileY(const CGameObject& o) const
{
    return o.m_nY - o.m_nTile * CGameMap::kTileHeight;
}

int CMapUtility::TileXToMapX(int, int x) const
{
    return x;
}

int CMapUtility::TileYToMapY(int nTile, int y) const
{
    return y + nTile * CGameMap::kTileHeight;
}
