#include <cstdlib>
#include <new>

#include <string_view>
#include <vector>

#include "app/GameModule.h"
#include "app/SimCommand.h"
#include "sim/HeapCount.h"

// Counting allocations for the bench: one relaxed increment, then the C library's malloc. Not
// under AddressSanitizer, which keeps its own books of every operator new.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    app::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
constexpr bool kCounting = true;
#else
constexpr bool kCounting = false;
#endif

// `ludo sim` and `ludo bench` run here on the match core; everything else (and the sim's scene
// comparison and monkey) in the game module, loaded only then.
int main(int argc, char** argv) {
    app::heapCounting = kCounting;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "bench")
        return app::runBenchCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "sim") {
        const int status = app::runSimCommand({args.begin() + 1, args.end()}, nullptr);
        if (status != app::kNeedsFullGame) return status;
    }
    return app::runGameModule(argc, argv);
}
