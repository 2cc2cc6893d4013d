#include "CObjectPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>

#if defined(__GLIBC__) // known once a C library header is in
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseChunks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUseChunks = false;
#else
constexpr bool kUseChunks = true;
#endif
#else
constexpr bool kUseChunks = true;
#endif

constexpr std::size_t kAlign = 16;

// At the start of each chunk. The rest of the chunk is cut front to back.
struct SChunk {
    std::size_t nLive = 0; // arrays in use
    std::size_t nUsed = 0; // bytes cut so far, this header included
};
constexpr std::size_t kHeader = (sizeof(SChunk) + kAlign - 1) / kAlign * kAlign;

std::mutex g_mutex;
SChunk* g_pCurrent = nullptr;
std::size_t g_nInUse = 0;
std::size_t g_nHeld = 0;

// Rounded up, and never empty: an array of nothing must still lie inside its chunk.
std::size_t Rounded(std::size_t nBytes)
{
    return nBytes == 0 ? kAlign : (nBytes + kAlign - 1) / kAlign * kAlign;
}

SChunk* ChunkOf(void* p)
{
    return reinterpret_cast<SChunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(CObjectPool::kChunkBytes - 1));
}

// A chunk aligned to its size: twice as much is mapped and the rest given back.
SChunk* NewChunk()
{
    const std::size_t n = CObjectPool::kChunkBytes;
    void* const p = ::mmap(nullptr, 2 * n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + n - 1) & ~(n - 1);
    if (aligned > start)
        ::munmap(p, aligned - start);
    if (const std::uintptr_t end = start + 2 * n; end > aligned + n)
        ::munmap(reinterpret_cast<void*>(aligned + n), end - aligned - n);
    void* const chunk = reinterpret_cast<void*>(aligned);
    // Huge pages where the system gives them on request; ignored where it does not.
    ::madvise(chunk, n, MADV_HUGEPAGE);
    g_nHeld += n;
    auto* pChunk = new (chunk) SChunk;
    pChunk->nUsed = kHeader;
    return pChunk;
}

void ReleaseChunk(SChunk* pChunk)
{
    ::munmap(pChunk, CObjectPool::kChunkBytes);
    g_nHeld -= CObjectPool::kChunkBytes;
}

// An array of huge pages' size and more is mapped on its own, asking for huge pages: the tiles of
// a large map (a hundred thousand lists) otherwise take a fresh page from the system at a time.
bool IsMappedAlone(std::size_t nBytes)
{
    return kUseChunks && nBytes >= CObjectPool::kMappedBytes;
}

std::size_t PageRounded(std::size_t nBytes)
{
    constexpr std::size_t kPage = std::size_t{2} << 20;
    return (nBytes + kPage - 1) / kPage * kPage;
}

void* MapAlone(std::size_t nBytes)
{
    const std::size_t n = PageRounded(nBytes);
    void* const p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(p, n, MADV_HUGEPAGE);
    const std::lock_guard lock(g_mutex);
    g_nInUse += nBytes;
    g_nHeld += n;
    return p;
}

void UnmapAlone(void* p, std::size_t nBytes)
{
    ::munmap(p, PageRounded(nBytes));
    const std::lock_guard lock(g_mutex);
    g_nInUse -= nBytes;
    g_nHeld -= PageRounded(nBytes);
}

} // namespace

void* CObjectPool::Allocate(std::size_t nBytes)
{
    if (IsMappedAlone(nBytes))
        return MapAlone(nBytes);
    if (!kUseChunks || nBytes > kLargestBytes)
        return ::operator new(nBytes);
    const std::size_t n = Rounded(nBytes);
    const std::lock_guard lock(g_mutex);
    if (!g_pCurrent || g_pCurrent->nUsed + n > kChunkBytes)
        g_pCurrent = NewChunk(); // the full one stays until its last array is freed
    void* const p = reinterpret_cast<char*>(g_pCurrent) + g_pCurrent->nUsed;
    g_pCurrent->nUsed += n;
    ++g_pCurrent->nLive;
    g_nInUse += n;
    return p;
}

void CObjectPool::Free(void* p, std::size_t nBytes)
{
    if (IsMappedAlone(nBytes)) {
        UnmapAlone(p, nBytes);
        return;
    }
    if (!kUseChunks || nBytes > kLargestBytes) {
        ::operator delete(p);
        return;
    }
    const std::lock_guard lock(g_mutex);
    SChunk* const pChunk = ChunkOf(p);
    g_nInUse -= Rounded(nBytes);
    if (--pChunk->nLive > 0)
        return;
    if (pChunk == g_pCurrent)
        g_pCurrent = nullptr;
    ReleaseChunk(pChunk);
}

std::size_t CObjectPool::BytesInUse()
{
    const std::lock_guard lock(g_mutex);
    return g_nInUse;
}

std::size_t CObjectPool::BytesHeld()
{
    const std::lock_guard lock(g_mutex);
    return g_nHeld;
}

void CObjectPool::KeepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB from the heap, not mapped on their own (which are unmapped when freed),
    // and up to 256 MB of freed heap kept.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
