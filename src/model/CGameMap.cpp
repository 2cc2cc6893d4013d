#include "CGameMap.h"

#include <algorithm>

void CGameMap::Reset()
{
    m_strName = "New Map";
    m_nTileCount = 0;
    m_nCodeKeyTileA = m_nCodeKeyTileB = m_nCodeKeyTileC = -1;
    m_bmpBackground = QImage();
    m_vecMissionInfo.clear();
    m_vecTiles.clear();
}

void CGameMap::SetTileCount(int nTileCount)
{
    m_nTileCount = std::clamp(nTileCount, 0, kMaxTileCount);
    m_vecTiles.clear();
    m_vecTiles.resize(static_cast<size_t>(m_nTileCount));
}

const CGameObject* CGameMap::ObjectAt(int x, int y) const
{
    // y / 360 truncates towards zero, so the band just above the map maps to tile 0 as well.
    const int t = y / kTileHeight;
    if (t < 0 || t >= m_nTileCount || static_cast<size_t>(t) >= m_vecTiles.size())
        return nullptr;
    for (const CGameObject& o : m_vecTiles[static_cast<size_t>(t)]) {
        if (o.ContainsStrictly(x, y))
            return &o;
    }
    return nullptr;
}

CGameObject* CGameMap::ObjectAt(int x, int y)
{
    return const_cast<CGameObject*>(std::as_const(*this).ObjectAt(x, y));
}

bool CGameMap::RemoveObject(const CGameObject* pObject)
{
    if (!pObject)
        return false;
    CTileList* pList = TileList(pObject->m_nTile);
    if (!pList)
        return false;
    auto it = std::find_if(pList->begin(), pList->end(), [&](const CGameObject& o) { return &o == pObject; });
    if (it == pList->end())
        return false;
    pList->erase(it);
    return true;
}

CTileList* CGameMap::TileList(int t)
{
    if (t < 0 || static_cast<size_t>(t) >= m_vecTiles.size())
        return nullptr;
    return &m_vecTiles[static_cast<size_t>(t)];
}

int CGameMap::ObjectCount() const
{
    size_t n = 0;
    for (const CTileList& list : m_vecTiles)
        n += list.size();
    return static_cast<int>(n);
}
