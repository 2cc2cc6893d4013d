#pragma once

#include "CGameObject.h"
#include "CObjectRef.h"
#include "CTileAllocator.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The objects of one tile, by value and in drawing order. Adding to a tile may move its objects, so
// what must keep denoting an object holds its CObjectRef, never its address.
using CTileList = std::vector<CGameObject, CTileAllocator<CGameObject>>;
// The tiles' lists, from the same pool: a large map's array of them is mapped with huge pages.
using CTileArray = std::vector<CTileList, CTileAllocator<CTileList>>;

// The level being edited: tiles stacked from the top over one repeated background picture.
class CGameMap {
public:
    static constexpr int kTileWidth = 800;
    static constexpr int kTileHeight = 360;
    // The largest tile count whose map height still fits a signed 32-bit pixel coordinate.
    static constexpr int kMaxTileCount = 5965232;

    void Reset();
    // Makes the map hold nTileCount empty tiles (none for a negative count).
    void SetTileCount(int nTileCount);
    CGameObject* ObjectAt(int x, int y);
    const CGameObject* ObjectAt(int x, int y) const;
    // The place of the object ObjectAt finds; invalid when there is none.
    // Objects a look-up may find: those answering true; every object when empty.
    using CPickable = std::function<bool(const CGameObject&)>;
    CObjectRef RefAt(int x, int y, const CPickable& pickable = {}) const;
    // What a click at (x, y) means: RefAt's object, or else, of the objects of the nReach tiles on
    // either side that overhang into the point, the one drawn on top (the last in drawing order).
    CObjectRef RefAtOrReaching(int x, int y, int nReach, const CPickable& pickable = {}) const;
    // The object after from in map order (tile by tile, each tile's list in order) that pickable
    // takes, going round past the end; before it with bBackwards. From a place that holds no
    // object, the first (or last) such object. Invalid when the map has none.
    CObjectRef NextRef(CObjectRef from, bool bBackwards, const CPickable& pickable = {}) const;
    // The object at a place, or null when the map has no object there.
    // Inline: edits of whole selections look up every object of them, several times.
    CGameObject* Object(CObjectRef ref) { return const_cast<CGameObject*>(std::as_const(*this).Object(ref)); }
    const CGameObject* Object(CObjectRef ref) const
    {
        if (ref.nTile < 0 || static_cast<size_t>(ref.nTile) >= m_vecTiles.size())
            return nullptr;
        const CTileList& list = m_vecTiles[static_cast<size_t>(ref.nTile)];
        return ref.nIndex >= 0 && static_cast<size_t>(ref.nIndex) < list.size() ? &list[static_cast<size_t>(ref.nIndex)]
                                                                                : nullptr;
    }
    // f(i, object) for each refs[i] that names an object of the map, in refs' order. A run of
    // places in one tile (a selection is kept in map order) looks its tile up once.
    template <typename F> void ForEach(const std::vector<CObjectRef>& refs, F f)
    {
        // Held apart from refs: f writes objects, which the compiler cannot tell from refs' own
        // storage, and would otherwise read refs' size and start again for each object.
        const CObjectRef* const pRefs = refs.data();
        const size_t nRefs = refs.size();
        CGameObject* pObjects = nullptr;
        size_t nCount = 0;
        int nTile = -1;
        for (size_t i = 0; i < nRefs; ++i) {
            const CObjectRef ref = pRefs[i];
            if (ref.nTile != nTile) {
                nTile = ref.nTile;
                CTileList* pList = TileList(nTile);
                pObjects = pList ? pList->data() : nullptr;
                nCount = pList ? pList->size() : 0;
            }
            // A negative index is far past any count.
            if (static_cast<size_t>(ref.nIndex) < nCount)
                f(i, pObjects[ref.nIndex]);
        }
    }
    template <typename F> void ForEach(const std::vector<CObjectRef>& refs, F f) const
    {
        const_cast<CGameMap*>(this)->ForEach(refs, [&f](size_t i, CGameObject& o) { f(i, std::as_const(o)); });
    }
    // The place of an object of this map, found from its address.
    CObjectRef RefOf(const CGameObject* pObject) const;
    bool RemoveObject(const CGameObject* pObject);
    // The list of tile t, or null when t is not a tile of the map.
    CTileList* TileList(int t)
    {
        return t >= 0 && static_cast<size_t>(t) < m_vecTiles.size() ? &m_vecTiles[static_cast<size_t>(t)] : nullptr;
    }
    int ObjectCount() const;
    // Places of objects, in map order: every object; every object with the picture of one of
    // these; every object whose rectangle overlaps the band (far edges exclusive), the objects of
    // nReach tiles on either side that overhang into it included.
    std::vector<CObjectRef> AllRefs() const;
    std::vector<CObjectRef> RefsWithPicturesOf(const std::vector<CObjectRef>& refs) const;
    std::vector<CObjectRef> RefsOverlapping(const QRect& band, int nReach) const;
    // The places of the objects that answer true, in map order.
    template <typename Pred> std::vector<CObjectRef> RefsWhere(Pred pred) const
    {
        std::vector<CObjectRef> found;
        for (int t = 0; t < m_nTileCount; ++t) {
            const CTileList& list = m_vecTiles[static_cast<size_t>(t)];
            for (size_t i = 0; i < list.size(); ++i) {
                if (pred(list[i]))
                    found.push_back({t, static_cast<int>(i)});
            }
        }
        return found;
    }
    int MapHeight() const { return m_nTileCount * kTileHeight; }

    std::string m_strName = "New Map";
    std::vector<std::string> m_vecMissionInfo;
    int m_nTileCount = 0;
    int m_nCodeKeyTileA = -1;
    int m_nCodeKeyTileB = -1;
    int m_nCodeKeyTileC = -1;
    std::string m_strBackgroundName;
    std::string m_strBackgroundPath;
    QImage m_bmpBackground;
    bool m_bMapFlag = false;
    CTileArray m_vecTiles;
};
