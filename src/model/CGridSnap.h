#pragma once

#include <QPoint>

#include <cstdint>

// Where the grid puts an object's top-left corner: x on a multiple of the step from the map's left
// edge, y on a multiple of the step from the top edge of the object's own tile, so that every tile
// has the same grid whatever the step. A step of 0 is no grid: points stay where they are.
// Snapping never keeps an object inside its tile; CObjectPlacement::Clamp does that afterwards.
class CGridSnap {
public:
    static constexpr int kMinStep = 1;
    static constexpr int kMaxStep = 360; // one tile's height: a coarser grid would skip tiles' tops

    explicit CGridSnap(int nStep = 0);

    static bool IsStep(int nStep) { return nStep >= kMinStep && nStep <= kMaxStep; }
    bool IsOn() const { return m_nStep > 0; }
    // 0 when there is no grid.
    int Step() const { return m_nStep; }

    // The grid point of tile nTile nearest to pt (halfway rounds towards the right and down). A
    // tile's points run from x 0 to the map's right edge and from its top edge to its bottom edge,
    // which is the next tile's top: a point beyond them goes to the nearest one there is.
    QPoint Snap(QPoint pt, int nTile) const;
    // The first grid point past pt in the direction d (each of its coordinates -1, 0 or 1); one
    // pixel along d when there is no grid.
    QPoint Next(QPoint pt, int nTile, QPoint d) const;

private:
    // In 64 bits: positions read from a file may lie anywhere in the 32-bit range.
    // nSpan: the tile's width or height, whose far edge has no line of its own.
    std::int64_t Nearest(std::int64_t v, std::int64_t nOrigin, int nSpan) const;
    std::int64_t Beyond(std::int64_t v, std::int64_t nOrigin, int nDirection) const;
    static std::int64_t TileTop(int nTile);

    int m_nStep;
};
