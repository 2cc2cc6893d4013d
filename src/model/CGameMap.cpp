/*
 * Keeps the map's objects in one list per tile and finds them by point, rectangle, pointer or
 * picture. A CObjectRef names an object by its tile and its index in that tile's list, so it holds
 * only while that list keeps its order. The searches by point and rectangle turn y into a tile
 * number and look at that tile's list and, where a reach is given, its neighbours', instead of the
 * whole map.
 */
#include "CGameMap.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

void CGameMap::Reset()
{
    m_strName = "New Map";
    // The count and the lists must change together: AllRefs and RefsOverlapping index the lists by
    // the count without checking the vector's size.
    m_nTileCount = 0;
    m_nCodeKeyTileA = m_nCodeKeyTileB = m_nCodeKeyTileC = -1;
    m_bmpBackground = QImage();
    m_vecMissionInfo.clear();
    m_vecTiles.clear();
}

void CGameMap::SetTileCount(int nTileCount)
{
    // A negative count becomes 0 and one too large becomes kMaxTileCount. Every object is dropped,
    // even when the count stays the same.
    m_nTileCount = std::clamp(nTileCount, 0, kMaxTileCount);
    m_vecTiles.clear();
    m_vecTiles.resize(static_cast<size_t>(m_nTileCount));
}

// The first match in the list wins. An object listed under a neighbouring tile is not found here
// even if it covers the point; RefAtOrReaching looks for those.
CObjectRef CGameMap::RefAt(int x, int y, const CPickable& pickable) const
{
    // y / 360 truncates towards zero, so the band just above the map maps to tile 0 as well.
    const int t = y / kTileHeight;
    if (t < 0 || t >= m_nTileCount || static_cast<size_t>(t) >= m_vecTiles.size())
        return {};
    const CTileList& list = m_vecTiles[static_cast<size_t>(t)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].ContainsStrictly(x, y) && (!pickable || pickable(list[i])))
            return {t, static_cast<int>(i)};
    }
    return {};
}

// A hit in the point's own tile wins outright. Otherwise the neighbours are searched in rising
// order and each hit replaces the one before, so the last match in the highest tile is returned.
CObjectRef CGameMap::RefAtOrReaching(int x, int y, int nReach, const CPickable& pickable) const
{
    if (const CObjectRef ref = RefAt(x, y, pickable); ref.IsValid())
        return ref;
    const int t = y / kTileHeight;
    CObjectRef top;
    for (int n = std::max(0, t - nReach); n <= std::min(m_nTileCount - 1, t + nReach); ++n) {
        if (n == t || static_cast<size_t>(n) >= m_vecTiles.size())
            continue;
        const CTileList& list = m_vecTiles[static_cast<size_t>(n)];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].ContainsStrictly(x, y) && (!pickable || pickable(list[i])))
                top = {n, static_cast<int>(i)};
        }
    }
    return top;
}

// Goes round the whole map once from the given object, which is tried last and so is returned when
// it is the sole match. A ref that names no object starts the walk at the map's first object, or
// at its last when going backwards.
CObjectRef CGameMap::NextRef(CObjectRef from, bool bBackwards, const CPickable& pickable) const
{
    const int nTiles = std::min(m_nTileCount, static_cast<int>(m_vecTiles.size()));
    if (nTiles <= 0)
        return {};
    const bool bFrom = Object(from) != nullptr;
    const int nStep = bBackwards ? -1 : 1;
    const int nStart = bFrom ? from.nTile : (bBackwards ? nTiles - 1 : 0);
    // From's tile is looked at twice: first past from, last (after going round) up to from itself.
    for (int n = 0; n <= (bFrom ? nTiles : nTiles - 1); ++n) {
        // The remainder of a negative number is negative in C++, hence the second step: one back
        // from tile 0 of 3 gives -1, then 2.
        const int t = ((nStart + n * nStep) % nTiles + nTiles) % nTiles;
        const CTileList& list = m_vecTiles[static_cast<size_t>(t)];
        const int nSize = static_cast<int>(list.size());
        int i = bBackwards ? nSize - 1 : 0;
        int nEnd = bBackwards ? -1 : nSize;
        if (bFrom && n == 0)
            i = from.nIndex + nStep;
        // The end is one step past from, so that from itself is included. Forwards from index 1 in
        // a list of 4, the first visit covers 2 and 3, the last 0 and 1.
        if (bFrom && n == nTiles)
            nEnd = from.nIndex + nStep;
        for (; i != nEnd; i += nStep) {
            if (!pickable || pickable(list[static_cast<size_t>(i)]))
                return {t, i};
        }
    }
    return {};
}

const CGameObject* CGameMap::ObjectAt(int x, int y) const
{
    return Object(RefAt(x, y));
}

CGameObject* CGameMap::ObjectAt(int x, int y)
{
    return Object(RefAt(x, y));
}

// Reads the object's tile through the pointer, so it must point to a living object. A copy held
// outside the tile's list gives an invalid ref.
CObjectRef CGameMap::RefOf(const CGameObject* pObject) const
{
    if (!pObject || pObject->m_nTile < 0 || static_cast<size_t>(pObject->m_nTile) >= m_vecTiles.size())
        return {};
    const CTileList& list = m_vecTiles[static_cast<size_t>(pObject->m_nTile)];
    // std::less orders pointers into different arrays consistently, which the plain < operator
    // does not promise.
    const std::less<const CGameObject*> before;
    if (list.empty() || before(pObject, list.data()) || !before(pObject, list.data() + list.size()))
        return {};
    return {pObject->m_nTile, static_cast<int>(pObject - list.data())};
}

bool CGameMap::RemoveObject(const CGameObject* pObject)
{
    const CObjectRef ref = RefOf(pObject);
    if (!ref.IsValid())
        return false;
    CTileList& list = m_vecTiles[static_cast<size_t>(ref.nTile)];
    // Later objects in this tile move down one place, so refs and pointers to them taken earlier
    // no longer name the same objects.
    list.erase(list.begin() + ref.nIndex);
    return true;
}

int CGameMap::ObjectCount() const
{
    size_t n = 0;
    for (const CTileList& list : m_vecTiles)
        n += list.size();
    return static_cast<int>(n);
}

std::vector<CObjectRef> CGameMap::AllRefs() const
{
    std::vector<CObjectRef> refs;
    refs.reserve(static_cast<size_t>(ObjectCount()));
    for (int t = 0; t < m_nTileCount; ++t) {
        const int n = static_cast<int>(m_vecTiles[static_cast<size_t>(t)].size());
        for (int i = 0; i < n; ++i)
            refs.push_back({t, i});
    }
    return refs;
}

// Searches the whole map, so the result can hold objects that are not in refs. Refs that name no
// object are skipped, and if none is left the result is empty.
std::vector<CObjectRef> CGameMap::RefsWithPicturesOf(const std::vector<CObjectRef>& refs) const
{
    // Pictures are interned: one path is one pointer.
    std::unordered_set<const std::string*> paths;
    for (CObjectRef ref : refs) {
        if (const CGameObject* p = Object(ref))
            paths.insert(&p->m_strImagePath.str());
    }
    // The selection usually holds one picture or a few: comparing with each is cheaper than a
    // hash lookup for every object of the map.
    constexpr size_t kFew = 8;
    if (paths.size() > kFew)
        return RefsWhere([&paths](const CGameObject& o) { return paths.contains(&o.m_strImagePath.str()); });
    const std::vector<const std::string*> few(paths.begin(), paths.end());
    if (few.size() == 1)
        return RefsWhere([p = few.front()](const CGameObject& o) { return &o.m_strImagePath.str() == p; });
    return RefsWhere([&few](const CGameObject& o) {
        return std::find(few.begin(), few.end(), &o.m_strImagePath.str()) != few.end();
    });
}

std::vector<CObjectRef> CGameMap::RefsOverlapping(const QRect& band, int nReach) const
{
    // (QRect's right() and bottom() are the larger coordinates themselves, as the far edges here.)
    std::vector<CObjectRef> found;
    // Widened by nReach because an object may stick out of the tile that lists it. With tiles 360
    // high, a band from 400 to 800 and a reach of 1 searches tiles 0 to 3. A band above the map
    // counts as touching tile 0.
    const int nFirst = std::max(0, std::max(0, band.top()) / kTileHeight - nReach);
    const int nLast = std::min(m_nTileCount - 1, std::max(0, band.bottom()) / kTileHeight + nReach);
    for (int t = nFirst; t <= nLast; ++t) {
        const CTileList& list = m_vecTiles[static_cast<size_t>(t)];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Overlaps(band.left(), band.top(), band.right(), band.bottom()))
                found.push_back({t, static_cast<int>(i)});
        }
    }
    return found;
}
