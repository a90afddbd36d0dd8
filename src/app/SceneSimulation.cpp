#include "app/SceneSimulation.h"
#include "sim/Simulation.h"

#include <chrono>
#include <sstream>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "game/GameManager.h"
#include "game/MatchInvariants.h"
#include "screens/MatchScene.h"
#include "screens/UIManager.h"
#include "sim/Transcript.h"

namespace app {
namespace {

// Watches one match of the full game's driver: the invariant checks at every hand-over (the scene
// is laid out by then), and the transcript lines written from the match's position.
class SceneObserver : public core::MatchWatcher {
  public:
    // The recorder gets false for its own checks because handedOver below runs the invariant
    // checks on the manager itself. Options, stream and fault list must outlive the observer.
    SceneObserver(match::GameManager& gm, int match, const SimOptions& options, std::ostream* out,
                  std::vector<std::string>& faults)
        : gm_(gm),
          match_(match),
          options_(options),
          out_(out),
          faults_(faults),
          recorder_(options, out, false) {
        recorder_.begin(match);
    }

    void rolled(const core::Position& p, const core::SmallList& banned, int specialBefore,
                int rollCounterBefore) override {
        recorder_.rolled(p, banned, specialBefore, rollCounterBefore);
    }

    void rolledRewarded(const core::Position& p, int specialBefore,
                        int rollCounterBefore) override {
        recorder_.rolledRewarded(p, specialBefore, rollCounterBefore);
    }

    void chose(const core::Position& p, const core::SmallList& candidates, const float* scores,
               int chosen) override {
        recorder_.chose(p, candidates, scores, chosen);
    }

    void captured(const core::Position& p, core::Occupant target) override {
        recorder_.captured(p, target);
    }

    bool hasEnded() const { return gm_.stats.winner >= 0; }

    void handedOver(const core::Position&) override {
        if (!options_.check) return;
        for (auto& f : match::checkMatchInvariants(gm_))
            faults_.push_back("match " + std::to_string(match_) + ": " + f);
    }

    void begin(std::uint64_t seed) {
        if (out_ != nullptr) *out_ << transcriptHeader(match_, options_, seed).dump() << '\n';
    }

    // No further roll will push out the last roll's line, so it is written here, ahead of the end
    // line.
    void finish(const MatchResult& r) {
        recorder_.finish();
        if (out_ != nullptr) *out_ << transcriptEnd(match_, r).dump() << '\n';
    }

  private:
    match::GameManager& gm_;
    int match_;
    const SimOptions& options_;
    std::ostream* out_;
    std::vector<std::string>& faults_;
    TranscriptRecorder recorder_;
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
        SceneObserver observer(gm, m, options, transcript, report.faults);
        gm.driver().watch(&observer);
        gm.GameMode = options.mode;
        gm.PlayerCount = options.players;
        game.uiManager().gameSpeedIndex = options.speed;
        game.uiManager().AutoRoll = 0;
        gm.startGameWithAI(0);
        gm.makeEveryoneAI();
        const core::MatchSetup setup = matchSetupOf(options, seed);
        gm.randomChoice = setup.randomChoice;
        gm.expertChoice = setup.expertChoice;
        gm.easyChoice = setup.easyChoice;
        gm.easySeed = seed;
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
        report.add(r);
        observer.finish(r);
        gm.driver().unwatch(&observer);
        if (progress) progress(m + 1);
    }
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.events =
        (engine.resumptions() - resumptionsBefore) + (engine.tweens().completions() - tweensBefore);
    report.frames = engine.processedFrames() - framesBefore;
    return report;
}

std::string compareWithScene(const SimOptions& options) {
    // Both check the match after every hand-over: the scene's invariants are part of the test.
    SimOptions o = options;
    o.check = true;
    std::stringstream headless, scene;
    const SimReport fromCore = runSimulation(o, &headless);
    const SimReport fromScene = runSceneSimulation(o, &scene);
    if (!fromCore.faults.empty()) return "headless fault: " + fromCore.faults.front();
    if (!fromScene.faults.empty()) return "scene fault: " + fromScene.faults.front();
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(headless, a));
        const bool moreB = static_cast<bool>(std::getline(scene, b));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || a != b)
            return "line " + std::to_string(line) + "\n  headless: " + (moreA ? a : "(end)") +
                   "\n  scene:    " + (moreB ? b : "(end)");
    }
}

}  // namespace app
