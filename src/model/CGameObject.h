#pragma once

#include "CImagePath.h"

#include <QRect>

#include <cstdint>

// One object placed on a map: a value record. Its picture is derived from the type letter and
// subtype (the file keeps no picture), so only the first six fields reach the map file.
class CGameObject {
public:
    // Unknown pictures are drawn and hit-tested as a box of this size.
    static constexpr int kPlaceholderSize = 32;

    // Right and bottom of the rectangle are one past the last pixel: left() + width().
    QRect GetRect() const { return QRect(m_nX, m_nY, m_nWidth, m_nHeight); }
    // Whether the rectangle shares a pixel with [left, right) x [top, bottom). Computed in 64
    // bits: positions read from a file may lie anywhere in the 32-bit range.
    bool Overlaps(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
    {
        return left < right && top < bottom && m_nX < right && left < std::int64_t{m_nX} + m_nWidth && m_nY < bottom &&
               top < std::int64_t{m_nY} + m_nHeight;
    }
    // The hit test: strictly inside, so the left and top edges are outside.
    bool ContainsStrictly(int x, int y) const
    {
        return m_nX < x && x < std::int64_t{m_nX} + m_nWidth && m_nY < y && y < std::int64_t{m_nY} + m_nHeight;
    }

    int m_nTile = -1;
    char m_cType = '*';
    int m_nSubtype = -1;
    int m_nX = -1;
    int m_nY = -1;    // whole-map y; only the file and the read-outs use the y within the tile
    int m_nFlag = -1; // door style for doors, else collidable (> 0)
    int m_nWidth = -1;
    int m_nHeight = -1;
    int m_nImageIndex = -1;
    CImagePath m_strImagePath;
};
