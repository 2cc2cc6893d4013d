#pragma once

#include "CGameObject.h"

#include <QPoint>

#include <span>
#include <vector>

// Where aligning and distributing put a group of objects, as positions in the group's order.
// Each object stays in its own tile, held there as a drag holds it (CObjectPlacement::Clamp);
// pHeld counts those that could not go all the way. Positions read from a file may lie anywhere in
// the 32-bit range: the arithmetic is done in 64 bits.
class CArrangement {
public:
    enum class EAlign { Left, HorizontalCentres, Right, Top, VerticalCentres, Bottom };
    enum class EAxis { Horizontal, Vertical };

    // Each object's edge or centre on the group's bounding box's.
    static std::vector<QPoint> Aligned(std::span<const CGameObject* const> objects, EAlign eAlign, int* pHeld);
    // In order of their left (top) edges, ties in the group's order, the first and the last stay
    // and the others are placed so that the gaps between neighbours are equal: the first gaps
    // take a pixel more each when the space does not divide evenly.
    static std::vector<QPoint> Distributed(std::span<const CGameObject* const> objects, EAxis eAxis, int* pHeld);

private:
    // The object at the wanted place, held inside its tile; whether it got there.
    static QPoint Held(const CGameObject& o, std::int64_t x, std::int64_t y, int& nHeld);
};
