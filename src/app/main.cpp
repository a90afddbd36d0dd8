#include <cstdlib>
#include <new>

#include "app/CommandLine.h"
#include "app/HeapCount.h"

// Counting allocations for the bench: one relaxed increment, then the C library's malloc.
void* operator new(std::size_t size) {
    app::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The library's nothrow forms (std::stable_sort's buffer) must come from the same malloc as the
// deletes below, or a sanitizer build reports every such buffer as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    app::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    app::heapCounting = true;
    return app::runCommandLine(argc, argv);
}
