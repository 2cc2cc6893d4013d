#pragma once

#include <cstddef>

// Where the objects of map tiles live. A map of a million objects is a hundred thousand small
// arrays; from the general heap each costs a call into the allocator and, for a map just read,
// fresh pages one at a time, which on some machines cost more than reading the file. Here they
// are cut one after another from large chunks that ask for huge pages, and a chunk goes back to
// the system as soon as nothing in it is used any more (a map closed, a tile's old array after it
// grew). Space freed in a chunk still in use is not reused: an edit's old array is a few hundred
// bytes, and the chunk goes with the map.
//
// Arrays larger than a chunk's share come from the general heap, those of a huge page and more are
// mapped on their own with huge pages, and everything comes from the general heap in builds with
// the address sanitizer, which must see each array's bounds.
class CObjectPool {
public:
    static void* Allocate(std::size_t nBytes);
    static void Free(void* p, std::size_t nBytes);
    // Bytes handed out and not freed, and bytes held from the system for them.
    static std::size_t BytesInUse();
    static std::size_t BytesHeld();
    // Has the general heap keep what is freed for the next request rather than give it back to the
    // system at once. An edit of a whole selection takes megabytes for its undo step (the old and
    // new places of a hundred thousand objects) and the step it replaces gives as much back: given
    // back, each next edit pays a fresh page fault for every 4 KB again, which costs more than the
    // edit itself. Called once, first thing, by the programs that edit.
    static void KeepFreedMemory();

    // Each chunk is this large and aligned to its size, so that a pointer finds its chunk.
    static constexpr std::size_t kChunkBytes = std::size_t{4} << 20;
    // The largest array cut from a chunk.
    static constexpr std::size_t kLargestBytes = kChunkBytes / 16;
    // The smallest array mapped on its own.
    static constexpr std::size_t kMappedBytes = std::size_t{2} << 20;
};
