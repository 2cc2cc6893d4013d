#pragma once

#include "CGameMap.h"
#include "CGameObject.h"
#include "CObjectPlacement.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <type_traits>
#include <vector>

// Where aligning and distributing put a group of objects, as positions in the group's order.
// Each object stays in its own tile, held there as a drag holds it (CObjectPlacement::Clamp);
// pHeld counts those that could not go all the way. Positions read from a file may lie anywhere in
// the 32-bit range: the arithmetic is done in 64 bits.
class CArrangement {
public:
    enum class EAlign { Left, HorizontalCentres, Right, Top, VerticalCentres, Bottom };
    enum class EAxis { Horizontal, Vertical };

    // How far a group reaches along the axis of an alignment: least near edge, greatest far edge.
    struct SExtent {
        std::int64_t nLow = std::numeric_limits<std::int64_t>::max();
        std::int64_t nHigh = std::numeric_limits<std::int64_t>::min();
        void Add(const CGameObject& o, EAlign eAlign)
        {
            const SSpan s = SpanOf(o, IsHorizontal(eAlign));
            nLow = std::min(nLow, s.nStart);
            nHigh = std::max(nHigh, s.nStart + s.nLength);
        }
    };
    // The extent of the objects at refs in map, along the alignment's axis, for a whole map's
    // selection: only the ends the alignment uses are found (the other stays as it starts).
    static SExtent ExtentOf(const CGameMap& map, const std::vector<CObjectRef>& refs, EAlign eAlign);
    // Each object's edge or centre on the group's bounding box's.
    static std::vector<QPoint> Aligned(std::span<const CGameObject* const> objects, EAlign eAlign, int* pHeld);
    // Where Aligned puts one object of a group that reaches this far: for a whole map's selection,
    // found in the pass that writes it rather than listed first, with the alignment's own
    // arithmetic compiled in rather than chosen for each object.
    // (Inline, with what it calls: it runs once for each object of the selection.)
    template <EAlign eAlign> static QPoint AlignedPlace(const CGameObject& o, const SExtent& extent, int& nHeld)
    {
        constexpr bool bHorizontal = IsHorizontal(eAlign);
        const std::int64_t nLength = SpanOf(o, bHorizontal).nLength;
        std::int64_t nStart = extent.nLow;
        if constexpr (eAlign == EAlign::HorizontalCentres || eAlign == EAlign::VerticalCentres)
            nStart = std::midpoint(extent.nLow, extent.nHigh) - nLength / 2; // halves truncate, as placing does
        else if constexpr (eAlign == EAlign::Right || eAlign == EAlign::Bottom)
            nStart = extent.nHigh - nLength;
        return bHorizontal ? Held(o, nStart, o.m_nY, nHeld) : Held(o, o.m_nX, nStart, nHeld);
    }
    // f(std::integral_constant<EAlign, e>()) for e = eAlign: what runs for each object of a whole
    // map's selection gets the alignment's arithmetic compiled in rather than chosen each time.
    template <typename F> static auto WithAlignment(EAlign eAlign, F f)
    {
        using C = std::integral_constant<EAlign, EAlign::Left>;
        switch (eAlign) {
        case EAlign::Left: return f(C());
        case EAlign::HorizontalCentres: return f(std::integral_constant<EAlign, EAlign::HorizontalCentres>());
        case EAlign::Right: return f(std::integral_constant<EAlign, EAlign::Right>());
        case EAlign::Top: return f(std::integral_constant<EAlign, EAlign::Top>());
        case EAlign::VerticalCentres: return f(std::integral_constant<EAlign, EAlign::VerticalCentres>());
        case EAlign::Bottom: return f(std::integral_constant<EAlign, EAlign::Bottom>());
        }
        return decltype(f(C())){}; // no other alignment exists
    }
    static QPoint AlignedPlace(const CGameObject& o, EAlign eAlign, const SExtent& extent, int& nHeld)
    {
        return WithAlignment(eAlign, [&](auto align) { return AlignedPlace<align.value>(o, extent, nHeld); });
    }
    // In order of their left (top) edges, ties in the group's order, the first and the last stay
    // and the others are placed so that the gaps between neighbours are equal: the first gaps
    // take a pixel more each when the space does not divide evenly.
    static std::vector<QPoint> Distributed(std::span<const CGameObject* const> objects, EAxis eAxis, int* pHeld);

private:
    // A place along one axis: an object's near edge and its extent.
    struct SSpan {
        std::int64_t nStart;
        std::int64_t nLength;
    };
    static SSpan SpanOf(const CGameObject& o, bool bHorizontal)
    {
        return bHorizontal ? SSpan{o.m_nX, o.m_nWidth} : SSpan{o.m_nY, o.m_nHeight};
    }
    // The extent along eAlign's axis, of the ends it uses alone (ExtentOf).
    template <EAlign eAlign> static SExtent ExtentAlong(const CGameMap& map, const std::vector<CObjectRef>& refs);
    static constexpr bool IsHorizontal(EAlign eAlign)
    {
        return eAlign == EAlign::Left || eAlign == EAlign::HorizontalCentres || eAlign == EAlign::Right;
    }
    // The object at the wanted place, held inside its tile; whether it got there.
    static QPoint Held(const CGameObject& o, std::int64_t x, std::int64_t y, int& nHeld)
    {
        const QPoint held =
            CObjectPlacement::Clamped(o, CObjectPlacement::SaturatedAdd(x, 0), CObjectPlacement::SaturatedAdd(y, 0));
        if (held.x() != x || held.y() != y)
            ++nHeld;
        return held;
    }
};
