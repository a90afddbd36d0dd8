#include "app/HeadlessDemo.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/Board.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/MatchObserver.h"
#include "screens/UIHelpers.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace app {
namespace {

using ui::detail::filledIn;
using ui::detail::localized;

// Tells one all-computer match as it is played, a sentence a line, with the game time in front
// of each roll.
class DemoTeller : public match::MatchObserver {
  public:
    explicit DemoTeller(match::GameManager& gm) : gm_(gm) {}

    void rolled(bool, int, int) override {
        moved_ = false;
        std::printf("[%7.2fs] %s\n", now(),
                    say("Demo.Rolls", {seatName(), std::to_string(gm_.rolledDice.get())}).c_str());
    }
    void moved(board::Piece& p, int from) override {
        moved_ = true;
        const int squares = gm_.rolledDice.get();
        if (from < core::kStartIndex)
            line(say("Demo.LeavesBase", {seatName()}));
        else if (from + squares == core::kFinishIndex)
            line(say("Demo.BringsHome", {seatName()}));
        else if (squares == 1)
            line(say("Demo.MovesOne", {seatName()}));
        else
            line(say("Demo.Moves", {seatName(), std::to_string(squares)}));
        (void)p;
    }
    void captured(board::Piece& target) override {
        line(say("Demo.Captures", {seatName(), colourName(target.playerIndex, ".Of")}));
    }
    void handedOver() override {
        if (!moved_) line(say("Demo.CannotMove", {seatName()}));
        moved_ = true;  // once an action
    }
    void ended(int winner) override {
        std::printf("%s\n", say("Demo.Wins", {colourName(winner, "")}).c_str());
    }

  private:
    static std::string say(const char* key, std::initializer_list<std::string_view> words) {
        return filledIn(localized(key), words);
    }
    static void line(const std::string& text) { std::printf("           %s\n", text.c_str()); }
    double now() const { return platform::Engine::current().time(); }
    std::string seatName() const { return colourName(gm_.currentPlayerIndex.get(), ""); }
    // The seat's colour by name ("Red"), or with `suffix` ".Of" as an owner ("Red's").
    std::string colourName(int seat, const char* suffix) const {
        static constexpr const char* kColours[4] = {"Colour.Red", "Colour.Green", "Colour.Yellow",
                                                    "Colour.Blue"};
        return localized(std::string(kColours[gm_.colourOf(seat)]) + suffix);
    }

    match::GameManager& gm_;
    bool moved_ = true;
};

}  // namespace

int runHeadlessDemo(std::uint64_t seed, localization::SystemLanguage language) {
    platform::App::setInternetReachable(false);
    // A store of its own: the demo keeps nothing, and no earlier choice of language overrides
    // the one asked for.
    struct DemoStore {
        std::unique_ptr<platform::KeyValueStore> previous =
            platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        ~DemoStore() { platform::KeyValueStore::install(std::move(previous)); }
    } store;
    Game game(Game::Options{seed, language});
    auto& gm = game.gameManager();
    DemoTeller teller(gm);
    gm.observer = &teller;
    gm.GameMode = 0;
    gm.PlayerCount = 4;
    gm.startGameWithAI(0);
    gm.makeEveryoneAI();
    gm.Dice->button->invoke();
    bool ended = false;
    gm.onMatchEnded = [&ended](int) { ended = true; };
    game.engine().runUntil([&] { return ended; }, 4 * 3600.0, true);
    gm.onMatchEnded = nullptr;
    gm.observer = nullptr;
    std::printf("%s\n", filledIn(localized("Demo.Summary"),
                                 {std::to_string(gm.stats.rolls),
                                  std::to_string(std::llround(game.engine().time()))})
                            .c_str());
    return ended ? 0 : 1;
}

}  // namespace app
