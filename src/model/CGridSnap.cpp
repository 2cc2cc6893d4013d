#include "CGridSnap.h"

#include "CGameMap.h"
#include "CObjectPlacement.h"

#include <algorithm>

namespace {

// Rounds towards minus infinity, where C++ rounds towards zero: the grid runs on past the map's
// left edge and above a tile's top the same way.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && a < 0);
}

} // namespace

CGridSnap::CGridSnap(int nStep) : m_nStep(IsStep(nStep) ? nStep : 0) {}

std::int64_t CGridSnap::TileTop(int nTile)
{
    return std::int64_t{nTile} * CGameMap::kTileHeight;
}

std::int64_t CGridSnap::Nearest(std::int64_t v, std::int64_t nOrigin, int nSpan) const
{
    const std::int64_t nLast = (nSpan - 1) / m_nStep * m_nStep;
    return nOrigin + std::clamp<std::int64_t>(FloorDiv(v - nOrigin + m_nStep / 2, m_nStep) * m_nStep, 0, nLast);
}

std::int64_t CGridSnap::Beyond(std::int64_t v, std::int64_t nOrigin, int nDirection) const
{
    if (nDirection == 0)
        return v;
    // The line at or before v, then one step on, or one back when v is on a line or going back.
    const std::int64_t nBefore = nOrigin + FloorDiv(v - nOrigin, m_nStep) * m_nStep;
    if (nDirection > 0)
        return nBefore + m_nStep;
    return nBefore == v ? v - m_nStep : nBefore;
}

QPoint CGridSnap::Snap(QPoint pt, int nTile) const
{
    if (!IsOn())
        return pt;
    return {CObjectPlacement::SaturatedAdd(Nearest(pt.x(), 0, CGameMap::kTileWidth), 0),
            CObjectPlacement::SaturatedAdd(Nearest(pt.y(), TileTop(nTile), CGameMap::kTileHeight), 0)};
}

QPoint CGridSnap::Next(QPoint pt, int nTile, QPoint d) const
{
    if (!IsOn())
        return {CObjectPlacement::SaturatedAdd(pt.x(), d.x()), CObjectPlacement::SaturatedAdd(pt.y(), d.y())};
    return {CObjectPlacement::SaturatedAdd(Beyond(pt.x(), 0, d.x()), 0),
            CObjectPlacement::SaturatedAdd(Beyond(pt.y(), TileTop(nTile), d.y()), 0)};
}
