#include "model/CGameMap.h"
#include "model/CObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool PoolInUse()
{
    void* p = CObjectPool::Allocate(64);
    const bool bChunks = CObjectPool::BytesHeld() > 0;
    CObjectPool::Free(p, 64);
    return bChunks;
}

} // namespace

// Arrays cut from the chunks never overlap, and every chunk goes back to the system once nothing in
// it is used, whatever order the arrays are freed in.
TEST(ObjectPool, ArraysDoNotOverlapAndEmptyChunksGoBack)
{
    if (!PoolInUse())
        GTEST_SKIP() << "this build takes every array from the heap (address sanitizer)";
    const std::size_t nHeld = CObjectPool::BytesHeld();
    const std::size_t nInUse = CObjectPool::BytesInUse();
    struct SArray {
        unsigned char* p;
        std::size_t n;
    };
    std::vector<SArray> arrays;
    // Sizes of 1 to 40 objects, three chunks' worth and more; each filled with its own byte.
    for (std::size_t i = 0; arrays.size() < 40000; ++i) {
        const std::size_t n = (i % 40 + 1) * sizeof(CGameObject);
        auto* p = static_cast<unsigned char*>(CObjectPool::Allocate(n));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, static_cast<int>(i % 251), n);
        arrays.push_back({p, n});
    }
    EXPECT_GE(CObjectPool::BytesHeld(), nHeld + 3 * CObjectPool::kChunkBytes);
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        const unsigned char* p = arrays[i].p;
        ASSERT_EQ(p[0], i % 251) << i;
        ASSERT_EQ(p[arrays[i].n - 1], i % 251) << i;
    }
    // Every other one first: no chunk empties; then the rest from the back.
    for (std::size_t i = 0; i < arrays.size(); i += 2)
        CObjectPool::Free(arrays[i].p, arrays[i].n);
    EXPECT_GE(CObjectPool::BytesHeld(), nHeld + 3 * CObjectPool::kChunkBytes);
    for (std::size_t i = arrays.size() - 1; i < arrays.size(); i -= 2)
        CObjectPool::Free(arrays[i].p, arrays[i].n);
    EXPECT_EQ(CObjectPool::BytesHeld(), nHeld);
    EXPECT_EQ(CObjectPool::BytesInUse(), nInUse);

    // Larger arrays come from the heap.
    void* pLarge = CObjectPool::Allocate(CObjectPool::kLargestBytes + 1);
    EXPECT_EQ(CObjectPool::BytesHeld(), nHeld);
    CObjectPool::Free(pLarge, CObjectPool::kLargestBytes + 1);
}

// Tile lists on the pool behave as vectors do: growing one at a time across chunks, copied,
// moved, swapped, and a map's chunks go when the map does.
TEST(ObjectPool, TileListsBehaveAsVectorsAndGoWithTheirMap)
{
    const std::size_t nHeld = CObjectPool::BytesHeld();
    std::vector<std::vector<CGameObject>> expected(300);
    {
        CGameMap map;
        map.SetTileCount(300);
        for (int i = 0; i < 200000; ++i) {
            CGameObject o;
            o.m_nTile = (i * 7) % 300;
            o.m_nX = i;
            map.m_vecTiles[static_cast<size_t>(o.m_nTile)].push_back(o);
            expected[static_cast<size_t>(o.m_nTile)].push_back(o);
        }
        CGameMap copy = map;
        std::swap(copy.m_vecTiles[0], copy.m_vecTiles[1]);
        CTileList moved = std::move(copy.m_vecTiles[2]);
        for (size_t t = 0; t < 300; ++t) {
            const CTileList& list = t == 0   ? copy.m_vecTiles[1]
                                    : t == 1 ? copy.m_vecTiles[0]
                                    : t == 2 ? moved
                                             : copy.m_vecTiles[t];
            ASSERT_EQ(list.size(), expected[t].size()) << t;
            for (size_t i = 0; i < list.size(); ++i)
                ASSERT_EQ(list[i].m_nX, expected[t][i].m_nX) << t;
            ASSERT_EQ(map.m_vecTiles[t].back().m_nX, expected[t].back().m_nX);
        }
    }
    EXPECT_EQ(CObjectPool::BytesHeld(), nHeld);
}

// An empty array asked for when a chunk is exactly full still lies inside a chunk of its own.
TEST(ObjectPool, AnEmptyArrayAtTheEndOfAFullChunk)
{
    if (!PoolInUse())
        GTEST_SKIP() << "this build takes every array from the heap (address sanitizer)";
    ASSERT_EQ(CObjectPool::BytesHeld(), 0u) << "arrays of other tests are still alive";
    std::vector<std::pair<void*, std::size_t>> arrays;
    // A fresh chunk: its header, then arrays filling it to the last byte.
    std::size_t nLeft = CObjectPool::kChunkBytes - 16;
    while (nLeft > 0) {
        const std::size_t n = std::min(nLeft, CObjectPool::kLargestBytes);
        arrays.emplace_back(CObjectPool::Allocate(n), n);
        nLeft -= n;
    }
    ASSERT_EQ(CObjectPool::BytesHeld(), CObjectPool::kChunkBytes);
    void* const pEmpty = CObjectPool::Allocate(0);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(pEmpty) % CObjectPool::kChunkBytes, 0u);
    arrays.emplace_back(pEmpty, 0);
    for (auto [p, n] : arrays)
        CObjectPool::Free(p, n);
    EXPECT_EQ(CObjectPool::BytesHeld(), 0u);
}
