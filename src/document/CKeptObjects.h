#pragma once

#include "model/CObjectRef.h"

#include <algorithm>
#include <vector>

// The tiles of these places, sorted, each once. Places in map order (a selection) give each tile
// once and in order as they come; others are sorted.
inline std::vector<int> TilesOf(const std::vector<CObjectRef>& refs)
{
    std::vector<int> tiles;
    for (CObjectRef ref : refs) {
        if (tiles.empty() || tiles.back() != ref.nTile)
            tiles.push_back(ref.nTile);
    }
    if (!std::is_sorted(tiles.begin(), tiles.end())) {
        std::sort(tiles.begin(), tiles.end());
        tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    }
    return tiles;
}

// What an edit made in place keeps of the objects it changed, in the order it met them: where each
// is in the map, what it held before (a position, or all its fields), and the tiles they are in.
template <typename TOld> struct CKeptObjects {
    std::vector<CObjectRef> refs;
    std::vector<TOld> olds;
    std::vector<int> tiles; // sorted, each once: found by Done

    // nLeft: how many more there may be. Room for all at the first: most edits change most of
    // what they are given.
    // (Always inline: the passes over a whole map's selection call it for each object, and a
    // call there makes the pass keep its own values on the stack rather than in registers.)
    [[gnu::always_inline]] void Keep(CObjectRef ref, const TOld& old, size_t nLeft)
    {
        if (refs.empty()) [[unlikely]]
            Reserve(nLeft);
        refs.push_back(ref);
        olds.push_back(old);
    }
    void Reserve(size_t n)
    {
        refs.reserve(n);
        olds.reserve(n);
    }
    // The tiles, found once for every undo and redo.
    void Done() { tiles = TilesOf(refs); }

    // For a pass that writes what it keeps itself, at refs[k] and olds[k] with a count of its
    // own: room for n. Through Keep's push_backs, the vectors' ends went to memory and back for
    // each object, and the pass's other values with them.
    void Open(size_t n)
    {
        refs.resize(n);
        olds.resize(n);
    }
    // Such a pass kept the first n: those alone stay, and their tiles. The history keeps the
    // step, so the room is given back when most of it went unused (a few of a whole map's
    // selection moved); copying them is then the lesser cost.
    void Done(size_t n)
    {
        const bool bGiveBack = n <= refs.size() / 2;
        refs.resize(n);
        olds.resize(n);
        if (bGiveBack) {
            refs.shrink_to_fit();
            olds.shrink_to_fit();
        }
        Done();
    }
};
