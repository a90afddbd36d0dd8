#include "screens/TableHint.h"

#include "ai/Expert.h"
#include "ai/RaceTable.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"

namespace ui {

TableHint::TableHint(platform::Element& glow) : glow_(&glow) {
    glow_->setActive(false);
    auto& engine = platform::Engine::current();
    engine_ = engine.id();
    // The moveable pieces change only in frames where something happened: a frame callback.
    callback_ = engine.addFrameCallback([this](double) { follow(); });
}

TableHint::~TableHint() {
    if (auto* engine = platform::Engine::currentOrNull();
        engine != nullptr && engine->id() == engine_)
        engine->removeCallback(callback_);
}

void TableHint::setEnabled(bool on) {
    enabled_ = on;
    // The expert's race tables are built off the game thread before its first hint.
    if (on)
        for (int mode = 0; mode < 3; ++mode)
            core::RaceTable::prepare(mode);
    follow();
}

bool TableHint::choosing() const {
    auto* gm = match::GameManager::instance;
    // Against the computer: the hint is the human's, as the expert would play its seat.
    if (!enabled_ || gm == nullptr || !gm->matchRunning() || gm->GameEnd || gm->UserMode != 1)
        return false;
    // A choice is open: a human seat's pieces wait for a tap (a single one moves by itself).
    if (gm->currentPlayer().isAI || gm->moveablePiecesList.size() < 2) return false;
    for (const board::Piece* p : gm->moveablePiecesList) {
        const platform::Element& e = p->element();
        if (!e.button || !e.button->enabled || !e.button->interactable) return false;
    }
    return true;
}

void TableHint::follow() {
    if (!choosing()) {
        // What was worked out stays for the same choice (a panel over it and away again), as
        // the piece's number: the pieces themselves may be gone by then.
        hinted_ = nullptr;
        if (glow_->activeSelf()) glow_->setActive(false);
        return;
    }
    // Asked once for each choice (the search is not cheap), whatever it gives; the glow shows
    // when the answer is back.
    auto& gm = *match::GameManager::instance;
    const std::vector<const board::Piece*> among(gm.moveablePiecesList.begin(),
                                                 gm.moveablePiecesList.end());
    const int dice = gm.rolledDice, seat = gm.currentPlayerIndex, moves = gm.stats.moves;
    if (among != choosingAmong_ || dice != dice_ || seat != seat_ || moves != moves_) {
        choosingAmong_ = among;
        dice_ = dice;
        seat_ = seat;
        moves_ = moves;
        hintedPiece_ = -1;
        core::SmallList candidates;
        for (const board::Piece* p : among)
            candidates.addOnce(p->startingPositionIndex & 3);
        if (!worker_) worker_ = std::make_unique<platform::BackgroundWorker>();
        const std::uint64_t asked = ++asked_;
        worker_->post<int>(
            [position = gm.position(), candidates]() mutable {
                return core::chooseExpert(position, candidates);
            },
            [this, asked](int&& piece) {
                if (asked != asked_) return;  // the choice has moved on
                hintedPiece_ = piece;
                follow();
            });
    }
    hinted_ = nullptr;
    for (const board::Piece* p : among)
        if ((p->startingPositionIndex & 3) == hintedPiece_) hinted_ = p;
    const platform::Element* square = hinted_ != nullptr ? hinted_->element().parent() : nullptr;
    if (square == nullptr) {
        if (glow_->activeSelf()) glow_->setActive(false);
        return;
    }
    glow_->setWorldPosition(square->worldPosition());
    if (!glow_->activeSelf()) glow_->setActive(true);
}

bool TableHint::waitForSearch(std::chrono::milliseconds bound) {
    return !worker_ || worker_->waitIdle(bound);
}

}  // namespace ui
