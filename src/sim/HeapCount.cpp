#include "sim/HeapCount.h"

namespace app {

std::atomic<std::uint64_t> heapAllocations{0};
bool heapCounting = false;

}  // namespace app
