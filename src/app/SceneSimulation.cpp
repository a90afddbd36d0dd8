#include "app/Simulation.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "match/GameManager.h"
#include "match/MatchInvariants.h"
#include "platform/App.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "scene/MatchScene.h"
#include "ui/UIManager.h"

namespace app {
namespace {

using nlohmann::json;

std::string occupantId(const platform::Element& e) {
    if (const board::Piece* p = board::pieceOf(&e))
        return std::to_string(p->playerIndex) + "." + std::to_string(p->startingPositionIndex);
    return e.name;  // badges are named "badge<seat>"
}

// Watches one match: invariant checks and the transcript lines.
class SimObserver : public match::MatchObserver {
  public:
    SimObserver(match::GameManager& gm, int match, const SimOptions& options, std::ostream* out,
                std::vector<std::string>& faults)
        : gm_(gm), match_(match), options_(options), out_(out), faults_(faults) {}

    void rolled(bool rewarded, int specialBefore, int rollCounterBefore) override {
        flush();
        if (out_ == nullptr) return;
        const int s = gm_.currentPlayerIndex;
        const board::Player& seat = gm_.currentPlayer();
        pending_ =
            json{{"match", match_},
                 {"seat", s},
                 {"ai", seat.isAI},
                 {"policy",
                  !seat.isAI ? "human" : policyName(options_.seats[static_cast<std::size_t>(s)])},
                 {"special", specialBefore},
                 {"rollCounter", rollCounterBefore},
                 {"banned", gm_.bannedDices},
                 {"roll", gm_.rolledDice},
                 {"rewarded", rewarded}};
        json pieces = json::array();
        for (const board::Player* p : gm_.players) {
            json list = json::array();
            for (const board::Piece* pc : p->pieces)
                list.push_back(pc->currentLocationIndex);
            pieces.push_back(list);
        }
        pending_["pieces"] = pieces;
        json squares = json::object();
        for (const platform::Element* sq : squares_) {
            if (sq->childCount() == 0) continue;
            json list = json::array();
            for (auto& c : sq->children())
                list.push_back(occupantId(*c));
            squares[sq->name] = list;
        }
        pending_["squares"] = squares;
        pending_["moveable"] = json::array();
        pending_["scores"] = json::array();
        pending_["chosen"] = nullptr;
        pending_["captured"] = nullptr;
    }

    void chose(const std::vector<board::Piece*>& moveable, const std::vector<float>& scores,
               board::Piece* chosen) override {
        if (pending_.is_null()) return;
        json ids = json::array();
        for (const board::Piece* p : moveable)
            ids.push_back(p->startingPositionIndex);
        pending_["moveable"] = ids;
        pending_["scores"] = scores;
        pending_["chosen"] =
            chosen != nullptr ? json(chosen->startingPositionIndex) : json(nullptr);
    }

    void captured(board::Piece& target) override {
        if (!pending_.is_null()) pending_["captured"] = occupantId(target.element());
    }

    void ended(int) override { ended_ = true; }
    bool hasEnded() const { return ended_; }

    void handedOver() override {
        if (!options_.check) return;
        for (auto& f : match::checkMatchInvariants(gm_))
            faults_.push_back("match " + std::to_string(match_) + ": " + f);
    }

    void begin(std::uint64_t seed) {
        squares_.clear();
        for (const auto& path : gm_.PathList)
            for (platform::Element* sq : path)
                if (std::find(squares_.begin(), squares_.end(), sq) == squares_.end())
                    squares_.push_back(sq);
        if (out_ == nullptr) return;
        json paths = json::array();
        for (const auto& path : gm_.PathList) {
            json ids = json::array();
            for (const platform::Element* sq : path)
                ids.push_back(sq->name);
            paths.push_back(ids);
        }
        *out_ << json{{"match", match_}, {"mode", gm_.GameMode},    {"players", gm_.PlayerCount},
                      {"seed", seed},    {"speed", options_.speed}, {"paths", paths}}
                     .dump()
              << '\n';
    }

    void finish(const MatchResult& r) {
        flush();
        if (out_ == nullptr) return;
        *out_ << json{{"match", match_},
                      {"winner", r.winner},
                      {"moves", r.moves},
                      {"virtualSeconds", r.virtualSeconds}}
                     .dump()
              << '\n';
    }

  private:
    void flush() {
        if (out_ != nullptr && !pending_.is_null()) *out_ << pending_.dump() << '\n';
        pending_ = nullptr;
    }

    match::GameManager& gm_;
    int match_;
    const SimOptions& options_;
    std::ostream* out_;
    std::vector<std::string>& faults_;
    json pending_;
    std::vector<platform::Element*> squares_;
    bool ended_ = false;
};

}  // namespace

SimReport runSceneSimulation(const SimOptions& options, std::ostream* transcript,
                             const std::function<void(int)>& progress) {
    SimReport report;
    platform::App::setInternetReachable(false);
    Game game(Game::Options{options.seed});
    auto& gm = game.gameManager();
    auto& engine = game.engine();
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t resumptionsBefore = engine.resumptions();
    const std::uint64_t tweensBefore = engine.tweens().completions();
    const std::uint64_t framesBefore = engine.processedFrames();
    for (int m = 0; m < options.matches; ++m) {
        const std::uint64_t seed = matchSeed(options.seed, m);
        platform::Random::seed(seed);
        SimObserver observer(gm, m, options, transcript, report.faults);
        gm.observer = &observer;
        gm.GameMode = options.mode;
        gm.PlayerCount = options.players;
        game.uiManager().gameSpeedIndex = options.speed;
        game.uiManager().AutoRoll = 0;
        gm.startGameWithAI(0);
        gm.makeEveryoneAI();
        for (std::size_t s = 0; s < 4; ++s) {
            gm.randomChoice[s] = options.seats[s] == SeatPolicy::Random;
            gm.expertChoice[s] = options.seats[s] == SeatPolicy::Expert;
        }
        observer.begin(seed);
        const double begin = engine.time();
        // Seat 0's first roll waits for the dice to be pressed, as in every match.
        gm.Dice->button->invoke();
        // The end-of-match panels may clear the match in the frame it ends: watch for the end
        // itself.
        const bool ended =
            engine.runUntil([&] { return observer.hasEnded(); }, options.maxMatchSeconds, true);
        MatchResult r;
        r.winner = gm.stats.winner;
        r.moves = gm.stats.moves;
        r.rolls = gm.stats.rolls;
        r.captures = gm.stats.captures;
        r.virtualSeconds = engine.time() - begin;
        if (!ended)
            report.faults.push_back("match " + std::to_string(m) +
                                    ": no end within the time bound");
        if (r.winner >= 0) ++report.wins[static_cast<std::size_t>(r.winner)];
        report.rolls += static_cast<std::uint64_t>(r.rolls);
        observer.finish(r);
        report.results.push_back(r);
        gm.observer = nullptr;
        if (progress) progress(m + 1);
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.events =
        (engine.resumptions() - resumptionsBefore) + (engine.tweens().completions() - tweensBefore);
    report.frames = engine.processedFrames() - framesBefore;
    return report;
}

}  // namespace app
