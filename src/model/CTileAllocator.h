#pragma once

#include "CObjectPool.h"

#include <cstddef>

// Gives tile arrays their memory from the object pool. Stateless: any two are equal, so tile
// lists copy, move and swap as with the standard allocator.
template <typename T> class CTileAllocator {
public:
    using value_type = T;

    CTileAllocator() = default;
    template <typename U> CTileAllocator(const CTileAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(CObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { CObjectPool::Free(p, n * sizeof(T)); }

    template <typename U> friend bool operator==(const CTileAllocator&, const CTileAllocator<U>&) noexcept
    {
        return true;
    }
};
