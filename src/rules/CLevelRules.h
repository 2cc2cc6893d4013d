#pragma once

#include "model/CGameMap.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The level's rules, one implementation for what quarvex-map check reports of a file it read and
// what the editor's Issues dock lists while the map is edited, both through CLevelIssues. Each rule
// looks at one object, one tile or the map's header, so that an edit needs only its own tiles
// checked again.
class CLevelRules {
public:
    using Report = std::function<void(std::string strText)>;

    // The rules one object breaks on its own. name: how the object is named in the texts (its
    // object line, quoted), asked for only when a rule is broken.
    static void CheckObject(const CGameObject& o, const std::function<std::string()>& name, const Report& report);
    // For each object of a tile, the earlier object of the tile with the same picture at the same
    // position (a paste made twice), or -1. Linear in the tile's objects, however many.
    static std::vector<int> Duplicates(const CTileList& list);
    static std::string DuplicateText(std::string_view strName, int nEarlier);
    // The code-key warning tiles: each -1 or a tile of the map. nWhich: 0 for A, 1 B, 2 C.
    static bool CodeKeyTileIsValid(const CGameMap& map, int nTile)
    {
        return nTile == -1 || (nTile >= 0 && nTile < map.m_nTileCount);
    }
    static std::string CodeKeyText(int nWhich, int nTile);
};
