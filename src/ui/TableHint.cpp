#include "ui/TableHint.h"

#include "board/Piece.h"
#include "board/Player.h"
#include "core/Expert.h"
#include "core/RaceTable.h"
#include "match/GameManager.h"
#include "platform/Engine.h"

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

const board::Piece* TableHint::choice() {
    auto* gm = match::GameManager::instance;
    if (!enabled_ || gm == nullptr || !gm->matchRunning() || gm->GameEnd) return nullptr;
    const board::Player& seat = gm->currentPlayer();
    const auto& moveable = gm->moveablePiecesList;
    // A choice is open: a human seat's pieces wait for a tap (a single one moves by itself).
    if (seat.isAI || moveable.size() < 2) return nullptr;
    for (const board::Piece* p : moveable) {
        const platform::Element& e = p->element();
        if (!e.button || !e.button->enabled || !e.button->interactable) return nullptr;
    }
    const std::vector<const board::Piece*> among(moveable.begin(), moveable.end());
    const int dice = gm->rolledDice, seatIndex = gm->currentPlayerIndex;
    if (among != choosingAmong_ || dice != dice_ || seatIndex != seat_) {
        choosingAmong_ = among;
        dice_ = dice;
        seat_ = seatIndex;
        core::SmallList candidates;
        for (const board::Piece* p : among)
            candidates.add(p->startingPositionIndex & 3);
        const int piece = core::chooseExpert(gm->position(), candidates);
        hinted_ = nullptr;
        for (const board::Piece* p : among)
            if ((p->startingPositionIndex & 3) == piece) hinted_ = p;
    }
    return hinted_;
}

void TableHint::follow() {
    const board::Piece* piece = choice();
    if (piece == nullptr) {
        // The next choice is worked out afresh, even with the same pieces and roll.
        choosingAmong_.clear();
        hinted_ = nullptr;
        if (glow_->activeSelf()) glow_->setActive(false);
        return;
    }
    const platform::Element* square = piece->element().parent();
    if (square == nullptr) return;
    glow_->setWorldPosition(square->worldPosition());
    if (!glow_->activeSelf()) glow_->setActive(true);
}

}  // namespace ui
