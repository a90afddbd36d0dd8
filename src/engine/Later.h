#pragma once
// Deferred calls on the main loop, for services whose answers must not arrive inside the call
// that asked for them.
#include <functional>
#include <memory>

namespace platform {

// Runs `fn` after `seconds` of virtual time (0 or less: in the next frame), unless `alive` has
// expired by then. Needs a current engine; without one nothing runs. The call belongs to that
// engine and goes with it.
void runLater(double seconds, std::function<void()> fn, std::weak_ptr<const void> alive);

// The token an object hands to runLater: calls still pending when the object dies are dropped.
using AliveToken = std::shared_ptr<const int>;
inline AliveToken makeAliveToken() {
    return std::make_shared<const int>(0);
}

}  // namespace platform
