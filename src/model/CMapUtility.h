#pragma once

#include "CGameMap.h"
#include "CGameObject.h"
#include "CObjectPlacement.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

class CImageStore;
class CMapReadReport;
class QIODevice;

// Stateless helpers around the map: tile coordinates and the map file. Create one on the stack
// where needed. The definitions live beside what they serve: the tile conversions here, the reader
// and writer in mapfile/. What the type letters mean is CObjectKind's (catalogue/).
class CMapUtility {
public:
    // Tile coordinates (the x within a tile is the map x: tiles span the map's width).
    int GetTileX(const CGameObject& o) const { return o.m_nX; }
    // No position can overflow: the result saturates like the reader's numbers.
    int GetTileY(const CGameObject& o) const
    {
        return CObjectPlacement::SaturatedAdd(o.m_nY, -std::int64_t{o.m_nTile} * CGameMap::kTileHeight);
    }
    int TileXToMapX(int nTile, int x) const;
    int TileYToMapY(int nTile, int y) const;

    // Map file. The reader fills a fresh map; on failure the report names the line, and the
    // caller discards the half-read map. The writer replaces the file atomically.
    bool ReadMap(CGameMap& map, const std::string& strPath, const std::string& strImageRoot, const CImageStore& store,
                 CMapReadReport& report) const;
    bool ReadMap(CGameMap& map, QIODevice& device, const std::string& strImageRoot, const CImageStore& store,
                 CMapReadReport& report) const;
    // progress, when given, hears how far the save is, in thousandths, now and then; pDigest,
    // when given, gets the fingerprint (CContentDigest) of the bytes written.
    bool WriteMap(const CGameMap& map, const std::string& strPath, std::string* pError = nullptr,
                  const std::function<void(int nPermille)>& progress = {}, QByteArray* pDigest = nullptr) const;
    bool WriteMap(const CGameMap& map, QIODevice& device, std::string* pError = nullptr) const;
    CGameObject ParseObjectLine(const std::string& strLine, int nTile, const CImageStore& store) const;
    // Names the map's background and loads its picture from the image root's "backgrounds/"
    // folder. A name that is not a plain file name is kept but never joined into a path to load.
    // False, with the reason, when the map is left without a picture.
    bool SetBackground(CGameMap& map, const std::string& strName, const std::string& strImageRoot,
                       const CImageStore& store, std::string* pError = nullptr) const;
};
