#include "CArrangement.h"

#include "CObjectPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

// A place along one axis: an object's near edge and its extent.
struct SSpan {
    std::int64_t nStart;
    std::int64_t nLength;
};

SSpan SpanOf(const CGameObject& o, bool bHorizontal)
{
    return bHorizontal ? SSpan{o.m_nX, o.m_nWidth} : SSpan{o.m_nY, o.m_nHeight};
}

} // namespace

QPoint CArrangement::Held(const CGameObject& o, std::int64_t x, std::int64_t y, int& nHeld)
{
    CGameObject moved = o;
    moved.m_nX = CObjectPlacement::SaturatedAdd(x, 0);
    moved.m_nY = CObjectPlacement::SaturatedAdd(y, 0);
    CObjectPlacement::Clamp(moved);
    if (moved.m_nX != x || moved.m_nY != y)
        ++nHeld;
    return {moved.m_nX, moved.m_nY};
}

std::vector<QPoint> CArrangement::Aligned(std::span<const CGameObject* const> objects, EAlign eAlign, int* pHeld)
{
    const bool bHorizontal = eAlign == EAlign::Left || eAlign == EAlign::HorizontalCentres || eAlign == EAlign::Right;
    std::int64_t nLow = std::numeric_limits<std::int64_t>::max();
    std::int64_t nHigh = std::numeric_limits<std::int64_t>::min();
    for (const CGameObject* p : objects) {
        const SSpan s = SpanOf(*p, bHorizontal);
        nLow = std::min(nLow, s.nStart);
        nHigh = std::max(nHigh, s.nStart + s.nLength);
    }
    const std::int64_t nCentre = std::midpoint(nLow, nHigh);
    int nHeld = 0;
    std::vector<QPoint> positions;
    positions.reserve(objects.size());
    for (const CGameObject* p : objects) {
        const std::int64_t nLength = SpanOf(*p, bHorizontal).nLength;
        std::int64_t nStart = nLow;
        if (eAlign == EAlign::HorizontalCentres || eAlign == EAlign::VerticalCentres)
            nStart = nCentre - nLength / 2; // halves truncate, as placing an object on the pointer does
        else if (eAlign == EAlign::Right || eAlign == EAlign::Bottom)
            nStart = nHigh - nLength;
        positions.push_back(bHorizontal ? Held(*p, nStart, p->m_nY, nHeld) : Held(*p, p->m_nX, nStart, nHeld));
    }
    if (pHeld)
        *pHeld = nHeld;
    return positions;
}

std::vector<QPoint> CArrangement::Distributed(std::span<const CGameObject* const> objects, EAxis eAxis, int* pHeld)
{
    const bool bHorizontal = eAxis == EAxis::Horizontal;
    const size_t n = objects.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return SpanOf(*objects[a], bHorizontal).nStart < SpanOf(*objects[b], bHorizontal).nStart;
    });
    std::vector<std::int64_t> starts(n);
    if (n > 0) {
        // The space between the first's near edge and the last's far edge that the objects leave.
        const SSpan first = SpanOf(*objects[order.front()], bHorizontal);
        const SSpan last = SpanOf(*objects[order.back()], bHorizontal);
        std::int64_t nSpace = last.nStart + last.nLength - first.nStart;
        for (size_t i : order)
            nSpace -= SpanOf(*objects[i], bHorizontal).nLength;
        const std::int64_t nGaps = std::max<std::int64_t>(std::int64_t(n) - 1, 1);
        // Rounded down, so that the remainder is never negative when objects overlap.
        const std::int64_t nGap = nSpace >= 0 ? nSpace / nGaps : -((-nSpace + nGaps - 1) / nGaps);
        const std::int64_t nRemainder = nSpace - nGap * nGaps;
        std::int64_t nNext = first.nStart;
        for (size_t k = 0; k < n; ++k) {
            starts[order[k]] = nNext;
            nNext += SpanOf(*objects[order[k]], bHorizontal).nLength + nGap + (std::int64_t(k) < nRemainder ? 1 : 0);
        }
    }
    int nHeld = 0;
    std::vector<QPoint> positions;
    positions.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const CGameObject& o = *objects[i];
        positions.push_back(bHorizontal ? Held(o, starts[i], o.m_nY, nHeld) : Held(o, o.m_nX, starts[i], nHeld));
    }
    if (pHeld)
        *pHeld = nHeld;
    return positions;
}
