// Whatever text the store holds as the kept match, the game starts, Continue (when offered)
// sets a match up, and presses play it on: no crash, no broken match invariant at any hand-over,
// and a text that reads as a match writes back as the same match.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "QuietLog.h"
#include "app/Game.h"
#include "engine/App.h"
#include "engine/Controls.h"
#include "game/GameManager.h"
#include "game/MatchInvariants.h"
#include "game/MatchObserver.h"
#include "game/Piece.h"
#include "game/SavedMatch.h"
#include "screens/ResumeManager.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

// The abort is what makes the fuzzer count the input as a failure and keep it.
void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Hooked into the match as its observer, it checks the invariants at each hand-over, so a broken
// state is caught close to the turn that caused it.
class Checker : public match::MatchObserver {
  public:
    explicit Checker(match::GameManager& gm) : gm_(gm) {}
    void handedOver() override {
        const auto faults = match::checkMatchInvariants(gm_);
        if (!faults.empty()) fail(faults.front());
    }

  private:
    match::GameManager& gm_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A text that does not read as a match skips this check but still goes to the game below. The
    // comparison also fails when the written text cannot be read back at all, as an empty optional
    // differs from a full one.
    if (const auto m = match::SavedMatch::fromText(text)) {
        if (match::SavedMatch::fromText(m->toText()) != m)
            fail("a kept match reads back otherwise");
    }
    auto store = std::make_unique<platform::MemoryStore>();
    // Stored before the game is built, so the start already finds it.
    store->SetString(ui::ResumeManager::kStoreKey, text);
    auto previous = platform::KeyValueStore::install(std::move(store));
    platform::App::setInternetReachable(false);
    {
        // The inner block destroys the game while its store is still installed; the earlier store
        // returns only after that.
        app::Game game(app::Game::Options{1});
        auto& gm = game.gameManager();
        Checker checker(gm);
        gm.observer = &checker;
        if (game.resume().hasSavedMatch()) {
            if (platform::Element* offer =
                    game.canvas().findPath("StartGame/Content/ContinueButton"))
                platform::press(*offer);
        }
        auto& engine = game.engine();
        // At most 120 virtual seconds, about 480 passes of 0.25 s, so a match that waits forever
        // still ends the run.
        const double end = engine.time() + 120;
        while (engine.time() < end && gm.matchRunning() && !gm.GameEnd) {
            // One press per pass: the dice if they can be pressed, otherwise the first piece of
            // the current player whose button is enabled.
            if (gm.Dice->button->enabled && gm.Dice->activeInHierarchy()) {
                platform::press(*gm.Dice);
            } else {
                for (board::Piece* p : gm.currentPlayer().pieces)
                    if (p->element().button->enabled) {
                        platform::press(p->element());
                        break;
                    }
            }
            // Runs even when nothing could be pressed, which lets computer seats and animations go
            // on and brings the time limit nearer.
            engine.advance(0.25, true);
        }
    }
    platform::KeyValueStore::install(std::move(previous));
    return 0;
}
