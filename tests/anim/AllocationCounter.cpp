/*
 * Replaces the global allocation operators so a test can measure how many heap allocations a
 * stretch of code makes. Each form of operator new goes through one of two helpers, which bump a
 * shared counter if counting is on and then take memory from the C allocator. Each form of
 * operator delete hands the pointer to free, which accepts blocks from both helpers. A test calls
 * start, runs the code and calls stop, which returns the total.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both atomics are constant-initialised, so they are usable even when another file's static
// initialiser allocates before main.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void count() {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    count();
    // malloc(0) may return null, which orThrow would report as out of memory, so an empty request
    // takes one byte.
    return std::malloc(size ? size : 1);
}

// aligned_alloc wants the size to be a multiple of the alignment.
void* allocateAligned(std::size_t size, std::align_val_t align) {
    count();
    const std::size_t a = std::size_t(align);
    // Rounds up to whole multiples of the alignment: with a = 16, size 20 gives (20 + 15) / 16 *
    // 16 = 32, and size 0 gives 16.
    return std::aligned_alloc(a, ((size ? size : 1) + a - 1) / a * a);
}

template <class P>
P orThrow(P p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// Every replaceable form, so that whatever form the library (or a sanitizer's
// runtime) pairs with another, each allocation is counted once and freed by
// the allocator that made it.
void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace rh::anim::test {

void startCountingAllocations() {
    // The counter is cleared before the flag is raised; in the other order an allocation on
    // another thread could be counted and then wiped.
    gAllocations = 0;
    gCounting = true;
}

long stopCountingAllocations() {
    gCounting = false;
    // Frees are not subtracted, so this is the number of requests made and not of blocks still
    // live.
    return gAllocations.load();
}

}  // namespace rh::anim::test
