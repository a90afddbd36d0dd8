// A match saved at a hand-over and set up again in a later run: the setup of its kind without
// a first turn, the board laid out as saved, the counters, names, pictures and the random stream
// put back, then the hand-over's decision goes on.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/GameManager.h"
#include "game/MatchPosition.h"

namespace match {

SavedMatch GameManager::savedMatch() const {
    SavedMatch m;
    m.position = position_;
    m.UserMode = UserMode;
    m.PlayerchoosedColor = PlayerchoosedColor;
    m.gameSpeed = gameSpeed();
    const std::array<Element*, 4> seatLabels = {p1, p2, p3, p4};
    for (std::size_t i = 0; i < seatLabels.size(); ++i)
        if (const Element* l = seatLabels[i]; l != nullptr && l->activeSelf() && l->label)
            m.names[i] = l->label->text;
    for (int c = 0; c < 4; ++c)
        if (const Element& pic = avatarPart(c, 0); pic.activeSelf() && pic.picture)
            m.avatars[static_cast<std::size_t>(c)] = pic.picture->sprite;
    if (UserMode == 1) m.aiCoins = aiCoinList;
    m.rewardedCounter = rewardedCounter;
    m.rewardedDiceDeclined = rewardedDiceDeclined;
    m.WinStreak = WinStreak;
    m.playedSeconds = std::max(0.0, platform::Engine::current().time() - startingTime);
    m.random = platform::Random::stream().state();
    m.rolls = stats.rolls;
    m.moves = stats.moves;
    m.captures = stats.captures;
    return m;
}

void GameManager::layOut() {
    // The setup's stacks go; every piece is put back, square by square, in the saved order, and
    // the squares that were laid out as stacks or pairs are restacked and shown again (a square
    // kept in an order no game leaves then differs from what was kept).
    const core::Position& position = position_;
    for (Element* badge :
         platform::findAllByTag(platform::Engine::current().root(), "piececounter"))
        platform::destroy(*badge);
    for (int id = 0; id < core::kSquareCount; ++id) {
        const core::Square& sq = position.square(id);
        for (int j = 0; j < sq.count; ++j) {
            if (core::isBadge(sq[j])) continue;
            Piece& pc = pieceFor(sq[j]);
            pc.placeOn(squareElement(id));
            pc.element().scale = {1, 1};
            pc.showPicture(
                pc.isInBase()
                    ? pc.baseSprite
                    : pc.newPieces[static_cast<std::size_t>(colourOf(core::seatOf(sq[j])))]);
        }
    }
    for (int id = 0; id < core::kSquareCount; ++id) {
        const core::Square& sq = position.square(id);
        const int pieces = sq.count - sq.badges;
        // A square of three or more pieces that was never restacked keeps them as they stand.
        if (pieces == 0 || (sq.badges == 0 && pieces >= core::kStackFrom)) continue;
        position_.restack(id);
        showSquare(id);
    }
}

bool GameManager::resumeMatch(const SavedMatch& saved) {
    const core::Position& p = saved.position;
    core::MatchSetup setup = setupOf(saved.UserMode == 1, saved.PlayerchoosedColor);
    setup.mode = p.GameMode;
    setup.players = p.PlayerCount;
    setUp(setup, false);
    // The setup began the seat-0 turn's highlight; the seat on turn gets its own below.
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(colourOf(0))], false);
    stats = {};
    stats.rolls = saved.rolls;
    stats.moves = saved.moves;
    stats.captures = saved.captures;
    // The seats and pieces of the setup show the saved position from now on.
    position_ = p;
    driver_.reset();
    layOut();
    if (!(positionOf(*this) == p)) {
        platform::Log::warning("The saved match cannot be laid out as it was saved");
        clearForSetup();
        return false;
    }

    rewardedCounter = saved.rewardedCounter;
    rewardedDiceDeclined = saved.rewardedDiceDeclined;
    WinStreak = saved.WinStreak;
    startingTime = platform::Engine::current().time() - saved.playedSeconds;
    keptWinSeconds = saved.wonAfterSeconds;
    if (saved.UserMode == 1) {
        aiCoinList = saved.aiCoins;
        showComputerCoins();
    } else {
        // Typed names are the match's own; the computer's match names its seats afresh, in the
        // language shown now.
        const std::array<Element*, 4> seatLabels = {p1, p2, p3, p4};
        for (std::size_t i = 0; i < seatLabels.size(); ++i)
            if (saved.names[i] && seatLabels[i] != nullptr && seatLabels[i]->label)
                seatLabels[i]->label->text = *saved.names[i];
    }
    const std::vector<std::string>& pictures = matchHost().avatarPictures();
    auto known = [&](const std::string& sprite) {
        const bool ours = std::find(pictures.begin(), pictures.end(), sprite) != pictures.end();
        return ours || std::find(AIAvatars.begin(), AIAvatars.end(), sprite) != AIAvatars.end();
    };
    for (int c = 0; c < 4; ++c) {
        const std::string& sprite = saved.avatars[static_cast<std::size_t>(c)];
        if (Element& pic = avatarPart(c, 0); pic.picture && known(sprite))
            pic.picture->sprite = sprite;
    }
    for (int s = 0; s < core::kSeats; ++s) {
        const Player& seat = *players[static_cast<std::size_t>(s)];
        if (!seat.isActive || seat.isAI) continue;
        if (Element* t = avatarPart(colourOf(s), 5).child(0); t != nullptr && t->label)
            t->label->text = std::to_string(seat.undoCounter);
    }
    if (Dice != nullptr && dicePositions[static_cast<std::size_t>(currentPlayerIndex)] != nullptr)
        Dice->setWorldPosition(
            dicePositions[static_cast<std::size_t>(currentPlayerIndex)]->worldPosition());
    // Last: nothing of the setup may draw from the stream after it is put back.
    platform::Random::stream().restore(saved.random);
    passTurn();
    return true;
}

}  // namespace match
