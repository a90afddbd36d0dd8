#pragma once
// `ludo store-writer`: writes balances and preferences to the real store, one after another,
// printing each balance once its write has returned. Crash tests kill it at random moments.
#include <cstdint>

namespace app {

int runStoreWriter(std::int64_t firstBalance, std::int64_t count);

}  // namespace app
