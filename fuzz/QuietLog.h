#pragma once
// The game's log lines would drown the fuzzer's output: the whole-game targets drop them.
#include "engine/Log.h"

namespace fuzzing {

inline void silenceLog() {
    static const bool silenced = [] {
        platform::Log::setSink({});
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzzing
