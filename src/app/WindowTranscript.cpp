#include "app/WindowTranscript.h"

#include "app/Game.h"
#include "core/HumanTurn.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "screens/UIManager.h"

namespace app {

WindowTranscript::WindowTranscript(Game& game, const std::string& path, std::uint64_t seed)
    : game_(game), out_(path, std::ios::binary | std::ios::trunc), seed_(seed) {
    game_.gameManager().driver().watch(this);
}

WindowTranscript::~WindowTranscript() {
    game_.gameManager().driver().unwatch(this);
    if (open_) endMatch(-1);
    out_.flush();
}

bool WindowTranscript::follow(const core::Position& p) {
    match::GameManager& gm = game_.gameManager();
    // The match's first roll: its counts were cleared by the setup.
    if (gm.stats.rolls == 0) {
        if (open_) endMatch(-1);
        options_.mode = p.GameMode;
        options_.players = p.PlayerCount;
        options_.speed = game_.uiManager().gameSpeedIndex;
        options_.seats.fill(gm.expertOpponents ? SeatPolicy::Expert : SeatPolicy::Strategy);
        recorder_.begin(match_);
        out_ << transcriptHeader(match_, options_, seed_).dump() << '\n';
        open_ = true;
        moves_ = 0;
        startTime_ = game_.engine().time();
    }
    return open_;
}

void WindowTranscript::rolled(const core::Position& p, const core::SmallList& banned,
                              int specialBefore, int rollCounterBefore) {
    if (!follow(p)) return;
    recorder_.rolled(p, banned, specialBefore, rollCounterBefore);
    startLine(p);
}

void WindowTranscript::rolledRewarded(const core::Position& p, int specialBefore,
                                      int rollCounterBefore) {
    if (!follow(p)) return;
    recorder_.rolledRewarded(p, specialBefore, rollCounterBefore);
    startLine(p);
}

void WindowTranscript::startLine(const core::Position& p) {
    humanLine_ = !p.current().isAI;
    if (humanLine_) humanCandidates_ = core::humanCandidates(p);
    acted_ = false;
    lineMoves_ = 0;
}

void WindowTranscript::chose(const core::Position& p, const core::SmallList& candidates,
                             const float* scores, int chosen) {
    if (open_) recorder_.chose(p, candidates, scores, chosen);
}

void WindowTranscript::captured(const core::Position& p, core::Occupant target) {
    if (open_) recorder_.captured(p, target);
}

// A person's move is known only when it is made (a tap, or the move that plays itself).
void WindowTranscript::moved(const core::Position& p, int piece, const core::MoveResult&) {
    if (!open_) return;
    ++moves_;
    ++lineMoves_;
    acted_ = true;
    if (humanLine_) recorder_.chose(p, humanCandidates_, nullptr, piece);
}

void WindowTranscript::passed(const core::Position&) {
    acted_ = true;
}

void WindowTranscript::undone(const core::Position& p, int piece) {
    acted_ = false;
    if (open_) recorder_.undone(p, piece);
}

void WindowTranscript::won(const core::Position& p) {
    if (open_) endMatch(p.winner);
}

void WindowTranscript::endMatch(int winner) {
    // Left before the roll's move was made: the match is kept up to the action before it.
    if (!acted_) {
        recorder_.discardPending();
        moves_ -= lineMoves_;
    }
    recorder_.finish();
    MatchResult r;
    r.winner = winner;
    r.moves = moves_;
    r.virtualSeconds = game_.engine().time() - startTime_;
    out_ << transcriptEnd(match_, r).dump() << '\n';
    out_.flush();
    open_ = false;
    ++match_;
}

}  // namespace app
