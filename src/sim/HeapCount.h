#pragma once
// Heap allocations counted by the program's own operator new (the `ludo` binary installs it;
// elsewhere the count stays 0). The bench reports allocations per roll from it.
#include <atomic>
#include <cstdint>

namespace app {

extern std::atomic<std::uint64_t> heapAllocations;
// Whether this program counts (the bench prints "-" otherwise).
extern bool heapCounting;

}  // namespace app
