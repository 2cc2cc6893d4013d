#pragma once

#include <compare>

// Where an object is in its map: its tile and its place in that tile's list. Objects are held by
// value, so the selection and the edits refer to them this way rather than by address. A place
// stays valid until an object before it in the same tile is removed.
struct CObjectRef {
    int nTile = -1;
    int nIndex = -1;

    bool IsValid() const { return nTile >= 0 && nIndex >= 0; }
    friend bool operator==(const CObjectRef&, const CObjectRef&) = default;
    friend auto operator<=>(const CObjectRef&, const CObjectRef&) = default;
};
