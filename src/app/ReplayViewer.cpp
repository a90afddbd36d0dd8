#include "app/ReplayViewer.h"

#include <algorithm>

#include "app/Game.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/MatchPosition.h"
#include "screens/UIManager.h"

namespace app {

namespace {

// The rolls the dice throw; the rewarded ones are bought instead, with their value.
std::vector<int> thrownRolls(const LoadedTranscript& t) {
    std::vector<int> values;
    for (const core::RefereedRoll& r : t.refereed.rolls)
        if (!r.rewarded) values.push_back(r.roll);
    return values;
}

bool allPeople(const core::RecordedMatch& m) {
    return std::all_of(m.rolls.begin(), m.rolls.end(),
                       [](const core::RecordedRoll& r) { return !r.ai; });
}

bool takesMovesBack(const core::RecordedMatch& m) {
    return std::any_of(m.rolls.begin(), m.rolls.end(),
                       [](const core::RecordedRoll& r) { return !r.undone.empty(); });
}

// What differs first, in words, for the report.
std::string firstDifference(const core::Position& shown, const core::Position& expected) {
    for (int id = 0; id < core::kSquareCount; ++id)
        if (!(shown.square(id) == expected.square(id))) return "square " + core::squareName(id);
    for (int s = 0; s < core::kSeats; ++s) {
        const core::SeatState& a = shown.seat(s);
        const core::SeatState& b = expected.seat(s);
        for (int k = 0; k < core::kPiecesPerSeat; ++k)
            if (!(a.pieces[static_cast<std::size_t>(k)] == b.pieces[static_cast<std::size_t>(k)]))
                return "piece " + std::to_string(s) + "." + std::to_string(k);
        if (!(a == b))
            return "seat " + std::to_string(s) + " (in play " + std::to_string(a.isActive) + "/" +
                   std::to_string(b.isActive) + ", computer " + std::to_string(a.isAI) + "/" +
                   std::to_string(b.isAI) + ", extra move " + std::to_string(a.extraMove) + "/" +
                   std::to_string(b.extraMove) + ", could move " + std::to_string(a.playerCanMove) +
                   "/" + std::to_string(b.playerCanMove) + ", stuck turns " +
                   std::to_string(a.rollCounter) + "/" + std::to_string(b.rollCounter) +
                   ", undos " + std::to_string(a.undoCounter) + "/" +
                   std::to_string(b.undoCounter) + ")";
    }
    return "the match's counters";
}

}  // namespace

ReplayViewer::ReplayViewer(Game& game, const LoadedTranscript& transcript)
    : game_(game), transcript_(transcript), scriptedRolls_(thrownRolls(transcript)) {}

ReplayViewer::~ReplayViewer() {
    match::GameManager& gm = game_.gameManager();
    gm.driver().unwatch(this);
    gm.rollSource = nullptr;
    gm.computerPolicies = {};
    gm.humanPolicies = {};
    if (frameCallback_ != 0) {  // started
        gm.onMatchEnded = endedBefore_;
        game_.engine().removeCallback(frameCallback_);
    }
}

core::Choice ReplayViewer::Choices::choose(core::Position& p, const core::SmallList& candidates) {
    const auto& rolls = viewer_.transcript_.match.rolls;
    const auto at = static_cast<std::size_t>(std::max(0, viewer_.rolls_ - 1));
    if (at >= rolls.size()) return {candidates[0]};
    const core::RecordedRoll& line = rolls[at];
    if (line.policy == core::RecordedPolicy::Strategy) return strategy_.choose(p, candidates);
    return {line.undone.empty() ? line.chosen : line.undone[0]};
}

void ReplayViewer::start() {
    const core::RecordedMatch& m = transcript_.match;
    match::GameManager& gm = game_.gameManager();
    ui::UIManager& screens = game_.uiManager();
    screens.gameSpeedIndex = m.speed;
    // The transcript decides every roll: nothing rolls by itself. A match with a move taken back
    // was played with undo on, and each move waits for its undo as it did.
    screens.AutoRoll = 0;
    gm.undoOnOff = takesMovesBack(m) ? 1 : 0;
    gm.rollSource = &scriptedRolls_;
    for (int s = 0; s < core::kSeats; ++s) {
        gm.computerPolicies[static_cast<std::size_t>(s)] = &choices_;
        gm.humanPolicies[static_cast<std::size_t>(s)] = &choices_;
    }
    gm.driver().watch(this);
    if (screens.StartGame != nullptr) screens.StartGame->setActive(false);
    if (screens.Game != nullptr) screens.Game->setActive(true);
    // The match is set up from the transcript's header alone.
    core::MatchSetup setup = gm.setupOf(!allPeople(m), 0);
    setup.mode = m.mode;
    setup.players = m.players;
    setup.speed = m.speed;
    setup.seed = m.seed;
    gm.startMatch(setup);
    // Each seat is a person or the computer as it was in the transcript.
    for (const core::RecordedRoll& r : m.rolls)
        gm.players[static_cast<std::size_t>(r.seat)]->isAI = r.ai;
    // The end as the game shows it: after the winning walk, with the end panels.
    endedBefore_ = gm.onMatchEnded;
    gm.onMatchEnded = [this](int winner) {
        ended_ = true;
        if (endedBefore_) endedBefore_(winner);
    };
    frameCallback_ = game_.engine().addFrameCallback([this](double) {
        takeBackWhenDue();
        pressDiceWhenDue();
    });
    pressDiceWhenDue();
}

void ReplayViewer::pressDiceWhenDue() {
    match::GameManager& gm = game_.gameManager();
    platform::Element* dice = gm.Dice;
    if (holdsClock() || won_ || ended_ || dice == nullptr || !dice->button ||
        !dice->button->enabled || !dice->activeInHierarchy() || !gm.matchRunning() || gm.GameEnd)
        return;
    const auto& rolls = transcript_.refereed.rolls;
    const auto next = static_cast<std::size_t>(rolls_);
    if (next >= rolls.size()) return;
    if (rolls[next].rewarded)
        gm.rollRewardedDice(rolls[next].roll);
    else
        dice->button->invoke();
}

void ReplayViewer::takeBackWhenDue() {
    match::GameManager& gm = game_.gameManager();
    const auto& rolls = transcript_.match.rolls;
    const auto at = static_cast<std::size_t>(rolls_ - 1);
    if (holdsClock() || rolls_ == 0 || at >= rolls.size() || !gm.matchRunning()) return;
    const core::RecordedRoll& line = rolls[at];
    if (tapDue_) {
        const int piece = undosShown_ < line.undone.size() ? line.undone[undosShown_] : line.chosen;
        auto& button = gm.currentPlayer().pieces[static_cast<std::size_t>(piece)]->element().button;
        if (!button || !button->enabled) return;
        tapDue_ = false;
        button->invoke();
        return;
    }
    if (undosShown_ < line.undone.size() && gm.undoWindowOpen)
        gm.isPlayerCanUndo(gm.colourOf(gm.currentPlayerIndex));
}

void ReplayViewer::rolled(const core::Position&, const core::SmallList&, int, int) {
    thrown("roll");
}

void ReplayViewer::rolledRewarded(const core::Position&, int, int) {
    thrown("rewarded roll");
}

void ReplayViewer::thrown(const char* when) {
    ++rolls_;
    undosShown_ = 0;
    tapDue_ = false;
    check(when);
}

void ReplayViewer::undone(const core::Position&, int) {
    ++undosShown_;
    tapDue_ = true;
}

// The board the scene shows, read back from its squares, against the transcript's position with
// the same roll known.
void ReplayViewer::check(const char* when) {
    const auto& rolls = transcript_.refereed.rolls;
    const auto at = static_cast<std::size_t>(rolls_ - 1);
    if (at >= rolls.size()) {
        mismatches_.push_back("a " + std::string(when) + " past the transcript's end");
        return;
    }
    const core::Position shown = match::positionOf(game_.gameManager());
    if (shown == rolls[at].rolled) return;
    const int line = transcript_.match.rolls[at].line;
    mismatches_.push_back(
        "the board at line " + std::to_string(line) +
        " differs from the transcript: " + firstDifference(shown, rolls[at].rolled));
}

void ReplayViewer::handedOver(const core::Position&) {
    // A step ends with the action it showed.
    if (stepping_) stepping_ = false;
}

void ReplayViewer::won(const core::Position&) {
    won_ = true;
}

void ReplayViewer::togglePause() {
    paused_ = !paused_;
    stepping_ = false;
}

void ReplayViewer::stepOne() {
    // Running, the move under way finishes, then the clock holds.
    paused_ = true;
    stepping_ = true;
}

void ReplayViewer::setSpeed(int speed) {
    game_.uiManager().gameSpeedIndex = std::clamp(speed, 0, 2);
}

}  // namespace app
