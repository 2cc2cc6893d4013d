/*
 * Builds a game object from its tile and place, then has CObjectPictures give it a picture.
 */
#include "CTestObjects.h"

#include "catalogue/CObjectPictures.h"
#include "model/CGameMap.h"

CGameObject CTestObjects::Pictured(const CImageStore& store, char cType, int nSubtype, int nTile, int x, int yInTile,
                                   int nFlag, std::string_view strPath)
{
    CGameObject o;
    o.m_cType = cType;
    o.m_nSubtype = nSubtype;
    o.m_nTile = nTile;
    o.m_nX = x;
    // For nTile 2 and yInTile 40, y is two tile heights plus 40.
    o.m_nY = nTile * CGameMap::kTileHeight + yInTile;
    o.m_nFlag = nFlag;
    CObjectPictures pictures(store);
    if (strPath.empty())
        pictures.Give(o);
    else
        pictures.Give(o, strPath);
    return o;
}
