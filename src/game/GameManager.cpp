#include "game/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/SetupDraws.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "game/MatchPosition.h"
#include "localization/LocalizationManager.h"
#include "store/KeyValueStore.h"

namespace match {

GameManager* GameManager::instance = nullptr;

namespace {
std::string localized(std::string_view key) {
    return localization::LocalizationManager::GetLocalizedText(key);
}
}  // namespace

GameManager::GameManager() {
    GameMode.bind(position_.GameMode);
    currentPlayerIndex.bind(position_.currentPlayerIndex);
    rolledDice.bind(position_.rolledDice);
    specialDiceCounter.bind(position_.specialDiceCounter);
    GameEnd.bind(position_.GameEnd);
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

Element& GameManager::avatarPart(int colour, int part) const {
    return *PlayerAvatars[static_cast<std::size_t>(colour & 3)]->child(
        static_cast<std::size_t>(part));
}

int GameManager::gameSpeed() const {
    return static_cast<int>(core::speedSlot(matchHost().gameSpeed()));
}

MatchHost& GameManager::matchHost() const {
    static MatchHost plain;
    return host != nullptr ? *host : plain;
}

void GameManager::removeObserver(MatchObserver& listener) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &listener),
                     observers_.end());
}

void GameManager::setDicePress(bool enabled) {
    if (Dice != nullptr && Dice->button) Dice->button->enabled = enabled;
}

void GameManager::setLabel(Element* label, const std::string& text, bool visible) {
    if (label == nullptr) return;
    if (label->label) label->label->text = text;
    label->setActive(visible);
}

// ---- life ----

void GameManager::Awake() {
    auto& store = platform::KeyValueStore::current();
    AvatarId = store.GetInt("Avatar", 12);
    // A damaged store may hold anything: the name is kept to what the name field could give.
    PlayerName =
        platform::typedLine(store.GetString("PlayerName", localized("Player")), kNameLimit);
    if (Dice != nullptr && Dice->skeleton) Dice->skeleton->setToSetupPose();
    if (dicePositions[1] != nullptr) path1 = dicePositions[1]->localPosition;
    if (dicePositions[2] != nullptr) path2 = dicePositions[2]->localPosition;
    if (auto* engine = platform::Engine::currentOrNull()) engine->targetFrameRate = 60;
    platform::App::keepScreenAwake = true;
    earnedCoins = 0;
    wheelMultiplier = 1;
    instance = this;
    PathList = {redPiecesPath, greenPiecesPath, yellowPiecesPath, bluePiecesPath};
    for (int s = 0; s < core::kSeats; ++s)
        for (int i = 0; i < core::kPathLength; ++i)
            if (static_cast<std::size_t>(i) < PathList[static_cast<std::size_t>(s)].size())
                squareElements_[static_cast<std::size_t>(core::squareAt(s, i))] =
                    PathList[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
    currentPlayerIndex = 0;
    const double ratio =
        static_cast<double>(platform::App::screenWidth) / std::max(1, platform::App::screenHeight);
    if (ratio > 0.55 && canvasScaler != nullptr) canvasScaler->matchWidthOrHeight = 1.0f;
    specialDiceCounter = 0;
    PlayerCount = 4;
    GameMode = 1;
    targetPiece = nullptr;
}

void GameManager::Start() {
    matchHost().playerAvatarChosen(AvatarId);
    if (platform::App::internetReachable()) {
        if (rewardedRequester_ == nullptr)
            rewardedRequester_ = &element().addBehaviour<platform::Behaviour>();
        rewardedRequest_ =
            rewardedRequester_->InvokeRepeating([this] { CallForRewarded(); }, 5.0, 10.0);
    }
    matchHost().checkTracking();
    // One listener for the whole run: it reaches whichever controller is current, so none is
    // left pointing at a controller that is gone.
    [[maybe_unused]] static const bool listening = [] {
        platform::App::onPause().add([](bool paused) {
            if (instance != nullptr) instance->OnApplicationPause(paused);
        });
        return true;
    }();
}

void GameManager::OnApplicationPause(bool paused) {
    platform::Log::info(paused ? "pause" : "focus");
    // Without the advertising facade there is no banner.
    if (!matchHost().hasAds()) return;
    matchHost().showBanner(!paused);
}

void GameManager::cancelRewardedRequest() {
    if (rewardedRequester_ != nullptr) rewardedRequester_->CancelInvoke(rewardedRequest_);
}

void GameManager::CallForRewarded() {
    matchHost().requestRewardedVideo();
}

// ---- setup ----

void GameManager::clearForSetup() {
    // A setup always starts from a cleared controller and a board without the last match's objects,
    // whether that match is still in place under the menus or was cleared without them.
    for (Element* e : platform::findAllByTag(platform::Engine::current().root(), "klon"))
        platform::destroy(*e);
    if (matchRunning()) ClearGame();
}

void GameManager::createSeats(bool computer) {
    position_ = core::Position::setUp(setup_.mode, setup_.players);
    driver_.reset();
    // Avatar block s belongs to colour s; its coin label and undo button start plain.
    for (int s = 0; s < 4; ++s) {
        avatarPart(s, 3).scale = {1, 1};
        Element& el = platform::instantiate(*player, *Board);
        el.tag = "klon";
        Player* p = el.behaviour<Player>();
        p->bind(position_.seat(s));
        p->host = this;
        players.push_back(p);
        p->isAI = computer;
        avatarPart(s, 2).setActive(!computer);
    }
}

void GameManager::createPieces(int choosedColor) {
    for (int s = 0; s < 4; ++s) {
        Player& seat = *players[static_cast<std::size_t>(s)];
        if (seat.isActive)
            seat.getPiecesToTheScene(PathList[static_cast<std::size_t>(s)], (choosedColor + s) % 4,
                                     s);
    }
}

void GameManager::applyModeLayout() {
    if (GameMode == 1) {
        ClassicMode();
    } else if (GameMode == 0) {
        QuickMode();
    } else {
        setLabel(testLBL, "USTA", true);
        DiceMode = 0;
    }
}

void GameManager::startMatch(const core::MatchSetup& setup) {
    setUp(setup, true);
}

void GameManager::setUp(const core::MatchSetup& setup, bool firstTurn) {
    setup_ = setup;
    GameMode = setup.mode;
    PlayerCount = setup.players;
    if (setup.againstComputer)
        setUpWithAI(setup.colour, firstTurn);
    else
        setUpLocal(setup.colour, firstTurn);
}

core::MatchSetup GameManager::setupOf(bool againstComputer, int choosedColor) const {
    core::MatchSetup setup;
    setup.mode = GameMode;
    setup.players = PlayerCount;
    setup.speed = gameSpeed();
    setup.againstComputer = againstComputer;
    setup.colour = choosedColor;
    for (int s = 0; s < core::kSeats; ++s)
        setup.names[static_cast<std::size_t>(s)] = matchHost().localName(s);
    return setup;
}

void GameManager::startGameWithAI(int choosedColor) {
    startMatch(setupOf(true, choosedColor));
}

void GameManager::startGameLocal(int choosedColor) {
    startMatch(setupOf(false, choosedColor));
}

void GameManager::setUpWithAI(int choosedColor, bool firstTurn) {
    clearForSetup();
    stats = {};
    if (ArrowNew != nullptr) ArrowNew->setActive(true);
    wheelMultiplier = 1;
    createSeats(true);
    startingTime = static_cast<int>(platform::Engine::current().time());
    wonAfterSeconds.reset();
    keptWinSeconds.reset();
    PlayerchoosedColor = choosedColor;
    currentPlayerIndex = 0;
    setPlayerAvatars();
    TurnBoard(choosedColor);
    TurnPlayerAvatar(choosedColor, 0);
    SetPieceDropPoints(choosedColor);
    if (Dice != nullptr && dicePositions[0] != nullptr)
        Dice->setWorldPosition(dicePositions[0]->worldPosition());
    setDicePress(false);
    avatarPart(choosedColor, 2).setActive(true);
    players[0]->isAI = false;
    for (int s = 0; s < core::kSeats; ++s)
        players[static_cast<std::size_t>(s)]->isActive = core::seatInPlay(PlayerCount, s);
    createPieces(choosedColor);
    setLabelsAI();
    applyModeLayout();
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(choosedColor)], true);
    UserMode = 1;
    // A resumed match skips the first turn's offer: its turn goes on as it was.
    if (firstTurn && !matchHost().openStartOffer()) setDicePress(true);
    matchHost().matchSetUp();
    rewardedCounter = 2;
    rewardedDiceDeclined = false;
    setChips();
    setUndoCounters();
    waitForRewardedAdButton();
    ArrowAnimationNew();
}

void GameManager::setUpLocal(int choosedColor, bool firstTurn) {
    clearForSetup();
    stats = {};
    if (ArrowNew != nullptr) ArrowNew->setActive(true);
    wheelMultiplier = 1;
    createSeats(false);
    if (diceAdButton != nullptr) diceAdButton->setActive(false);
    PlayerchoosedColor = choosedColor;
    currentPlayerIndex = 0;
    SetPieceDropPoints(choosedColor);
    setLocalGameAvatars();
    TurnBoard(choosedColor);
    TurnPlayerAvatar(choosedColor, 1);
    if (Dice != nullptr && dicePositions[0] != nullptr)
        Dice->setWorldPosition(dicePositions[0]->worldPosition());
    setDicePress(true);
    auto dropSeat = [&](int s) {
        avatarPart(colourOf(s), 2).setActive(false);
        players[static_cast<std::size_t>(s)]->isActive = false;
    };
    for (int s = 0; s < core::kSeats; ++s)
        if (!core::seatInPlay(PlayerCount, s)) dropSeat(s);
    for (int s = 0; s < 4; ++s)
        if (players[static_cast<std::size_t>(s)]->isActive) {
            if (auto& b = avatarPart(colourOf(s), 1).button) b->enabled = true;
        }
    createPieces(choosedColor);
    if (dicePositions[1] != nullptr) dicePositions[1]->localPosition.y -= 12;
    if (dicePositions[2] != nullptr) dicePositions[2]->localPosition.y -= 12;
    setLabelsLocal();
    applyModeLayout();
    baseAndAvatarAnimations(*PlayerAvatars[static_cast<std::size_t>(choosedColor)], true);
    UserMode = 0;
    if (Dice != nullptr && dicePositions[0] != nullptr)
        Dice->setWorldPosition(dicePositions[0]->worldPosition());
    setDicePress(true);
    ArrowAnimationNew();
    setUndoCounters();
    if (firstTurn && matchHost().autoRoll()) {
        setDicePress(false);
        StartCoroutine(AutoRollDice());
    }
}

void GameManager::showOnStart() {
    // The position set the mode's pieces out on the start squares; the scene shows them there.
    for (Player* seat : players) {
        if (!seat->isActive || seat->pieces.empty()) continue;
        for (Piece* p : seat->pieces) {
            if (p->currentLocationIndex != core::kStartIndex) continue;
            p->showPicture(p->newPieces[static_cast<std::size_t>(p->colour())]);
            p->element().scale = {1, 1};
            p->placeOn(p->square());
        }
        showSquare(core::squareAt(seat->pieces.front()->playerIndex & 3, core::kStartIndex));
    }
}

void GameManager::QuickMode() {
    showOnStart();
    DiceMode = 0;
    setLabel(testLBL, "HIZLI", true);
}

void GameManager::ClassicMode() {
    showOnStart();
    DiceMode = 1;
    setLabel(testLBL, "KLASIK", true);
}

// ---- the position ----

void GameManager::adoptScene() {
    position_ = positionOf(*this);
    driver_.reset();
}

void GameManager::showSquare(int square) {
    Element& sq = squareElement(square);
    const core::Square& occupants = position_.square(square);
    for (int i = 0; i < occupants.count; ++i)
        if (!core::isBadge(occupants[i])) {
            pieceFor(occupants[i]).showStack(sq, occupants);
            return;
        }
    Piece::clearBadges(sq);
}

void GameManager::showSquares(const core::Restacked& squares) {
    for (int i = 0; i < squares.count; ++i)
        showSquare(squares[i]);
}

void GameManager::restackOnPath(int seat, int index) {
    if (index < 0 || index >= core::kPathLength) return;
    position_.restackOnPath(seat, index);
    showSquare(core::squareAt(seat, index));
}

void GameManager::setPlayerAvatars() {
    const std::vector<std::string>& pictures = matchHost().avatarPictures();
    Element& own = avatarPart(PlayerchoosedColor, 0);
    own.setActive(true);
    if (auto& b = avatarPart(PlayerchoosedColor, 1).button) b->enabled = true;
    if (!pictures.empty()) {
        const auto idx = static_cast<std::size_t>(
            std::clamp(AvatarId, 0, static_cast<int>(pictures.size()) - 1));
        if (own.picture) own.picture->sprite = pictures[idx];
    }
    auto give = [&](int seat, int index) {
        Element& pic = avatarPart(colourOf(seat), 0);
        if (pic.picture && static_cast<std::size_t>(index) < AIAvatars.size())
            pic.picture->sprite = AIAvatars[static_cast<std::size_t>(index)];
        pic.setActive(true);
    };
    const core::Avatars drawn = core::drawAvatars(platform::Random::stream(), PlayerCount);
    // The computer seats in seat order.
    const std::vector<int> seats = computerSeats(PlayerCount);
    for (int i = 0; i < drawn.count && static_cast<std::size_t>(i) < seats.size(); ++i)
        give(seats[static_cast<std::size_t>(i)], drawn.pictures[static_cast<std::size_t>(i)]);
}

void GameManager::setLocalGameAvatars() {
    const std::vector<std::string>& pictures = matchHost().avatarPictures();
    for (int s = 0; s < core::kSeats; ++s) {
        if (!core::seatInPlay(PlayerCount, s)) continue;
        const int index = platform::Random::Range(0, 11);
        Element& pic = avatarPart(colourOf(s), 0);
        if (pic.picture && static_cast<std::size_t>(index) < pictures.size())
            pic.picture->sprite = pictures[static_cast<std::size_t>(index)];
        pic.setActive(true);
    }
}

void GameManager::setLabelsAI() {
    const bool defaultName = PlayerName == "Oyuncu" || PlayerName == "Player";
    setLabel(p1, defaultName ? localized("Player") : PlayerName, true);
    labels = {p1};
    // The computer seats in play are "Bot 1", "Bot 2", ... in seat order; the others are hidden.
    const std::array<Element*, 4> seatLabels = {p1, p2, p3, p4};
    int bot = 0;
    for (int s = 1; s < core::kSeats; ++s) {
        Element* label = seatLabels[static_cast<std::size_t>(s)];
        if (!core::seatInPlay(PlayerCount, s)) {
            setLabel(label, "", false);
            continue;
        }
        setLabel(label, "Bot " + std::to_string(++bot), true);
        labels.push_back(label);
    }
}

void GameManager::setLabelsLocal() {
    labels = {p1, p2, p3, p4};
    // The seats in play take the setup's names in order; the others are hidden.
    int player = 0;
    for (int s = 0; s < core::kSeats; ++s) {
        const bool inPlay = core::seatInPlay(PlayerCount, s);
        setLabel(labels[static_cast<std::size_t>(s)],
                 inPlay ? setup_.names[static_cast<std::size_t>(player++)] : std::string{}, inPlay);
    }
    if (p3 != nullptr) p3->scale = {-1, -1};
    if (PlayerCount == 4 && p2 != nullptr) p2->scale = {-1, -1};
    for (int s = 1; s < 4; ++s) {
        Element& coin = avatarPart(s, 3);
        coin.scale.x = PlayerAvatars[static_cast<std::size_t>(s)]->scale.x < 0 ? -1.0f : 1.0f;
    }
}

void GameManager::ClearGame() {
    aiCoinList.clear();
    moveablePiecesList.clear();
    if (skull != nullptr) skull->setWorldPosition({-7999, -7999});
    setLabel(testLBL, "", testLBL != nullptr && testLBL->activeSelf());
    matchHost().matchCleared();
    handOverHeld_ = false;
    if (dicePositions[1] != nullptr) dicePositions[1]->localPosition = path1;
    if (dicePositions[2] != nullptr) dicePositions[2]->localPosition = path2;
    ArrowAnimationNew();
    if (ArrowNew != nullptr) ArrowNew->setActive(false);
    StopAllCoroutines();
    if (PlayerAvatars[0] != nullptr)
        baseAndAvatarAnimations(
            *PlayerAvatars[static_cast<std::size_t>(colourOf(currentPlayerIndex))], false);
    if (matchRunning()) {
        Player& current = currentPlayer();
        for (int k = 0; k < 4; ++k) {
            if (static_cast<std::size_t>(k) < current.pieces.size()) {
                Piece& pc = *current.pieces[static_cast<std::size_t>(k)];
                moveablePieceAnimation(pc, false);
                moveablePieceJumpAnimation(pc, false);
            }
            Element& block = *PlayerAvatars[static_cast<std::size_t>(k)];
            if (Element* text = avatarPart(k, 3).child(0); text != nullptr && text->label)
                text->label->text.clear();
            for (auto& part : block.children())
                part->scale = {1, 1};
            Element& badge = avatarPart(k, 5);
            badge.setActive(false);
            avatarPart(k, 0).setActive(false);
            if (Element* t = badge.child(0); t != nullptr && t->label) t->label->text.clear();
            if (auto& b = avatarPart(k, 1).button) b->enabled = false;
        }
    }
    for (Element* badge :
         platform::findAllByTag(platform::Engine::current().root(), "piececounter"))
        platform::destroy(*badge);
    if (p2 != nullptr) p2->scale = {1, 1};
    if (p3 != nullptr) p3->scale = {1, 1};
    players.clear();
    labels.clear();
    currentPlayerIndex = 0;
    if (Dice != nullptr && dicePositions[0] != nullptr)
        Dice->setWorldPosition(dicePositions[0]->worldPosition());
    if (Board != nullptr) Board->rotation = 0;
    for (int k = 0; k < 4; ++k)
        avatarPart(k, 2).scale = {1, 1};
    PlayerchoosedColor = 0;
    specialDiceCounter = 0;
    GameEnd = Undo = GoON = allMoveablePiecesInSameTile = false;
    undoWindowOpen = false;
    movedPiece = targetPiece = shownMove = nullptr;
    setDicePress(false);
    if (diceAdButton != nullptr) diceAdButton->setActive(false);
    if (rewardedCounterObject != nullptr) rewardedCounterObject->setActive(false);
}

void GameManager::makeEveryoneAI() {
    for (Player* p : players)
        p->isAI = true;
}

void GameManager::makeEveryonePly() {
    for (Player* p : players)
        p->isAI = false;
}

}  // namespace match
