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
