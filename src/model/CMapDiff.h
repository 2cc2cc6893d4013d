#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CGameMap;
class CGameObject;

// What changed from one map to another, as a reviewer of its file reads it: the header's values,
// the mission lines, and per tile the objects moved, changed, added and removed. Objects are
// compared by what their line in the file holds (type letter, subtype, x, y within the tile,
// flag); their order within a tile is no change.
//
// Within a tile, identical objects pair first, whatever their order (the first of the old map
// with the first of the new); then moves: the same type letter, subtype and flag at another place,
// nearest first, ties by the new map's order, then the old's; then changes: the same type letter
// at the same place with another subtype or flag, in file order. What is left was removed or
// added. Two identical objects where the new map has one are one kept and one removed.
class CMapDiff {
public:
    // An object as its line in the file holds it.
    struct SObject {
        char cType = '*';
        int nSubtype = 0;
        int nX = 0;
        int nY = 0; // within its tile
        int nFlag = 0;
        friend bool operator==(const SObject&, const SObject&) = default;
    };
    enum class EObject { Moved, Changed, Added, Removed };
    // An added object has only after, a removed one only before.
    struct SObjectChange {
        EObject eChange;
        SObject before;
        SObject after;
    };
    // A tile whose objects changed; one only one map has lists all its objects, and a tile that
    // came or went empty is left to the tile count.
    enum class ETile { Changed, Added, Removed };
    struct STile {
        int nTile; // from 0
        ETile eState;
        std::size_t nFirst; // its changes in Changes(): moved, changed, added, removed, each in file order
        std::size_t nCount;
    };
    enum class EField { Background, TileCount, CodeKeyTileA, CodeKeyTileB, CodeKeyTileC, MapFlag };
    // A header value, as the file writes it.
    struct SField {
        EField eField;
        std::string strBefore;
        std::string strAfter;
    };
    enum class ELine { Changed, Added, Removed };
    // nLine counts from 1: an added or changed line's in the new map, a removed line's in the old.
    struct SLine {
        ELine eChange;
        int nLine;
        std::string strBefore;
        std::string strAfter;
    };

    CMapDiff(const CGameMap& before, const CGameMap& after);

    bool IsSame() const { return m_vecFields.empty() && m_vecLines.empty() && m_vecTiles.empty(); }
    const std::vector<SField>& Fields() const { return m_vecFields; }
    const std::vector<SLine>& MissionLines() const { return m_vecLines; }
    const std::vector<STile>& Tiles() const { return m_vecTiles; }
    std::span<const SObjectChange> Changes(const STile& tile) const
    {
        return std::span(m_vecChanges).subspan(tile.nFirst, tile.nCount);
    }

    static SObject FileObject(const CGameObject& o);

private:
    void CompareFields(const CGameMap& before, const CGameMap& after);
    void CompareMissionLines(const std::vector<std::string>& before, const std::vector<std::string>& after);

    std::vector<SField> m_vecFields;
    std::vector<SLine> m_vecLines;
    std::vector<STile> m_vecTiles;
    std::vector<SObjectChange> m_vecChanges;
};
