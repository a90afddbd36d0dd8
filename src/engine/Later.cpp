#include "engine/Later.h"

#include "engine/Engine.h"

namespace platform {
namespace {

Routine later(double seconds, std::function<void()> fn, std::weak_ptr<const void> alive) {
    if (seconds > 0)
        co_await waitSeconds(seconds);
    else
        co_await waitFrame();
    if (!alive.expired()) fn();
}

}  // namespace

void runLater(double seconds, std::function<void()> fn, std::weak_ptr<const void> alive) {
    if (Engine* engine = Engine::currentOrNull())
        engine->start(later(seconds, std::move(fn), std::move(alive)), nullptr);
}

}  // namespace platform
