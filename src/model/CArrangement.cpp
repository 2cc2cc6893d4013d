/*
 * Works out new positions for a group of objects and returns them in the order given, without
 * moving anything. Aligning and distributing both measure the whole group first, then pass each
 * wanted place through Held, which clamps it to the object's tile and counts those that fall
 * short. ExtentOf does the measuring step alone, for callers that then place each object with
 * AlignedPlace.
 */
#include "CArrangement.h"

#include "CObjectPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

std::vector<QPoint> CArrangement::Aligned(std::span<const CGameObject* const> objects, EAlign eAlign, int* pHeld)
{
    SExtent extent;
    for (const CGameObject* p : objects)
        extent.Add(*p, eAlign);
    int nHeld = 0;
    std::vector<QPoint> positions;
    positions.reserve(objects.size());
    for (const CGameObject* p : objects)
        positions.push_back(AlignedPlace(*p, eAlign, extent, nHeld));
    if (pHeld)
        *pHeld = nHeld;
    return positions;
}

// Ends held in locals rather than in the extent returned, which the compiler would write back for
// each object.
template <CArrangement::EAlign eAlign>
CArrangement::SExtent CArrangement::ExtentAlong(const CGameMap& map, const std::vector<CObjectRef>& refs)
{
    constexpr bool bHorizontal = IsHorizontal(eAlign);
    constexpr bool bLow = eAlign != EAlign::Right && eAlign != EAlign::Bottom;
    constexpr bool bHigh = eAlign != EAlign::Left && eAlign != EAlign::Top;
    // An end the alignment does not use comes back as this extreme, and so do both for an empty
    // group. The extent must therefore go to AlignedPlace with the alignment it was measured for.
    std::int64_t nLow = SExtent().nLow;
    std::int64_t nHigh = SExtent().nHigh;
    map.ForEach(refs, [&](size_t, const CGameObject& o) {
        const int nStart = bHorizontal ? o.m_nX : o.m_nY;
        if constexpr (bLow)
            nLow = std::min<std::int64_t>(nLow, nStart);
        if constexpr (bHigh)
            nHigh = std::max(nHigh, std::int64_t{nStart} + (bHorizontal ? o.m_nWidth : o.m_nHeight));
    });
    return {nLow, nHigh};
}

CArrangement::SExtent CArrangement::ExtentOf(const CGameMap& map, const std::vector<CObjectRef>& refs, EAlign eAlign)
{
    return WithAlignment(eAlign, [&](auto align) { return ExtentAlong<align.value>(map, refs); });
}

std::vector<QPoint> CArrangement::Distributed(std::span<const CGameObject* const> objects, EAxis eAxis, int* pHeld)
{
    const bool bHorizontal = eAxis == EAxis::Horizontal;
    const size_t n = objects.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CArrangement::SpanOf(*objects[a], bHorizontal).nStart <
               CArrangement::SpanOf(*objects[b], bHorizontal).nStart;
    });
    std::vector<std::int64_t> starts(n);
    if (n > 0) {
        // The space between the first's near edge and the last's far edge that the objects leave.
        const SSpan first = CArrangement::SpanOf(*objects[order.front()], bHorizontal);
        // Last by near edge: an earlier, wider object may reach further, yet this one still lands
        // on its own start.
        const SSpan last = CArrangement::SpanOf(*objects[order.back()], bHorizontal);
        std::int64_t nSpace = last.nStart + last.nLength - first.nStart;
        for (size_t i : order)
            nSpace -= CArrangement::SpanOf(*objects[i], bHorizontal).nLength;
        // A lone object has no gap; the 1 avoids dividing by zero.
        const std::int64_t nGaps = std::max<std::int64_t>(std::int64_t(n) - 1, 1);
        // Rounded down, so that the remainder is never negative when objects overlap.
        const std::int64_t nGap = nSpace >= 0 ? nSpace / nGaps : -((-nSpace + nGaps - 1) / nGaps);
        // Widths of 10 at 0, 13 and 45 leave 55 - 30 = 25 for two gaps: 12 each and 1 over, so the
        // starts become 0, 23 and 45.
        const std::int64_t nRemainder = nSpace - nGap * nGaps;
        std::int64_t nNext = first.nStart;
        for (size_t k = 0; k < n; ++k) {
            starts[order[k]] = nNext;
            nNext += CArrangement::SpanOf(*objects[order[k]], bHorizontal).nLength + nGap +
                     (std::int64_t(k) < nRemainder ? 1 : 0);
        }
    }
    int nHeld = 0;
    std::vector<QPoint> positions;
    positions.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const CGameObject& o = *objects[i];
        // Clamping comes after all starts are fixed, so a held object does not shift its
        // neighbours.
        positions.push_back(bHorizontal ? Held(o, starts[i], o.m_nY, nHeld) : Held(o, o.m_nX, starts[i], nHeld));
    }
    if (pHeld)
        *pHeld = nHeld;
    return positions;
}
