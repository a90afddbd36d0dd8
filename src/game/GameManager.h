#pragma once
// The match controller: owns the four seats of a match and the match's position with its one
// turn driver (core::TurnDriver), which decides every step; the controller shows what it decided
// (the dice, the moves, the undo window, the turn cycle's hand-over, the end of the match and its
// points, the coins shown on the board, the board's effects) and calls its next step. It tells
// listeners what it shows (MatchObserver) and asks the game around it through its host.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/Policies.h"
#include "core/MatchSetup.h"
#include "core/Play.h"
#include "core/Rules.h"
#include "core/Timing.h"
#include "core/TurnDriver.h"
#include "engine/Controls.h"
#include "engine/Element.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "game/MatchHost.h"
#include "game/MatchObserver.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "game/SavedMatch.h"

namespace match {

using board::Path;
using board::Piece;
using board::Player;
using platform::Element;
using platform::Routine;
using platform::Vec2;

class GameManager : public platform::Behaviour, public board::PieceHost {
    // The match as plain data. The driver decides every step of the turn on it; the scene
    // (piece elements, each square's children, badges) and the counters below show it.
    core::Position position_;
    core::StreamRolls streamRolls_{platform::Random::stream()};
    core::TurnDriver driver_{position_, streamRolls_};

  public:
    static GameManager* instance;

    // ---- scene (wired by the scene builder) ----
    Element* Board = nullptr;
    const Element* player = nullptr;  // the seat template
    Path redPiecesPath, greenPiecesPath, yellowPiecesPath, bluePiecesPath;
    std::array<Element*, 4> PlayerAvatars{};  // avatar blocks, by colour
    std::array<Element*, 4> dicePositions{};  // dice anchors, by seat
    std::array<Vec2, 4> baseLocations{};      // avatar block corners
    std::array<Vec2, 4> pieceDropBaseLocations{};
    std::array<Element*, 4> pieceDropBase{};  // base highlights, by colour
    std::array<platform::SkeletonData, 6> skeletonDatas;
    Element* Dice = nullptr;
    Element* ArrowNew = nullptr;
    Element* p1 = nullptr;
    Element* p2 = nullptr;
    Element* p3 = nullptr;
    Element* p4 = nullptr;
    Element* skull = nullptr;
    Element* diceAdButton = nullptr;
    Element* rewardedCounterObject = nullptr;
    Element* testLBL = nullptr;
    platform::CanvasScaler* canvasScaler = nullptr;
    std::vector<std::string> AIAvatars;

    // ---- match state ----
    float wheelMultiplier = 1.0f;
    int PlayerCount = 4;
    int PlayerchoosedColor = 0;
    board::IndexField currentPlayerIndex;
    std::vector<Player*> players;
    board::IndexField rolledDice;
    std::vector<Path> PathList;
    std::vector<Piece*> moveablePiecesList;
    Vec2 path1, path2;
    int UserMode = 1;
    int DiceMode = 0;
    board::IndexField GameMode;
    double startingTime =
        0;  // game time of the setup, less the play of a resumed match's earlier runs
    // The time played up to the win, taken when the match is won: the points count it, not the
    // time they are shown at. A resumed match that replays a kept win takes that win's time
    // (`keptWinSeconds`) instead, until it hands over again.
    std::optional<double> wonAfterSeconds;
    std::optional<double> keptWinSeconds;
    int WinStreak = 0;
    board::FlagField GameEnd;
    std::vector<Element*> labels;
    // The computer's scores of moveablePiecesList, in its order (the strategy's choice).
    std::vector<float> moveAblePiecesWeightList;
    // The dice animation's speed factors by game speed: a view of the core's table.
    static constexpr const std::array<float, 3>& diceTimes = core::kDiceTimes;
    std::int32_t userChip = 0;
    std::int32_t earnedCoins = 0;
    board::IndexField specialDiceCounter;
    Piece* movedPiece = nullptr;
    // The piece whose move the scene is still showing: the driver has put it (and a captured
    // piece) where the move ends, the scene gets there step by step.
    Piece* shownMove = nullptr;
    bool Undo = false;
    bool GoON = false;
    bool allMoveablePiecesInSameTile = false;
    Piece* targetPiece = nullptr;
    int undoOnOff = 0;
    int AvatarId = 12;
    std::string PlayerName;
    // The longest name the name fields take, in characters; a stored name is held to it too.
    static constexpr std::size_t kNameLimit = 16;
    int rewardedCounter = 2;
    // The player asked not to be offered the rewarded dice again in this match.
    bool rewardedDiceDeclined = false;
    std::vector<int> bannedDices;
    int targetPieceCurrentLocation = 0;
    bool isDiceRolled = false;
    std::vector<std::int32_t> aiCoinList;
    platform::TweenRef seq;        // the most recent pulse
    platform::TweenRef JumpSq;     // the most recent hop
    platform::TweenRef lasttween;  // the most recent flash fade
    std::vector<Element*> allchildL;
    // An undo is accepted only while the window after a move is open.
    bool undoWindowOpen = false;
    // What the seat's move in progress (or just made) did: what an undo takes back.
    const core::MoveResult& lastMove() const { return driver_.lastMove(); }

    // ---- the position and its driver ----
    const core::Position& position() const override { return position_; }
    core::Position& position() { return position_; }
    // The match's one turn sequence: watchers hear what it decides (transcripts, checks).
    core::TurnDriver& driver() { return driver_; }
    // Seams for a match driven from outside (a replay): where the rolls come from (null: the
    // random stream) and who chooses for a seat of each kind (null: the seat's own policy).
    core::RollSource* rollSource = nullptr;
    std::array<core::SeatPolicy*, 4> computerPolicies{};
    std::array<core::SeatPolicy*, 4> humanPolicies{};
    // Takes the board the scene shows as the match's position: for boards arranged by hand
    // (tests, the debug console), never during play.
    void adoptScene();
    Element& squareElement(int square) const {
        return *squareElements_[static_cast<std::size_t>(square)];
    }
    Piece& pieceFor(core::Occupant piece) const override {
        return *players[static_cast<std::size_t>(core::seatOf(piece))]
                    ->pieces[static_cast<std::size_t>(core::pieceOf(piece))];
    }
    // Lays the scene's square out as the position holds it.
    void showSquare(int square) override;
    void showSquares(const core::Restacked& squares);
    // Restacks the square at `index` of `seat`'s path in the position and shows it.
    void restackOnPath(int seat, int index) override;

    // ---- life ----
    GameManager();
    void Awake();  // creation step
    void Start();  // start step
    void OnApplicationPause(bool paused);
    ~GameManager() override;

    // ---- setup (match setup) ----
    // Sets a match up from `setup` (mode, seat count, against the computer or local, colour,
    // names) and starts its first turn. The match reads nothing else to set itself up.
    void startMatch(const core::MatchSetup& setup);
    // The setup the fields name now (GameMode, PlayerCount), for callers that set them.
    core::MatchSetup setupOf(bool againstComputer, int choosedColor) const;
    // Thin entry points: a match of the fields' mode and seat count.
    void startGameWithAI(int choosedColor);
    void startGameLocal(int choosedColor);
    void QuickMode();
    void ClassicMode();
    void setPlayerAvatars();
    void setLocalGameAvatars();
    void setLabelsAI();
    void setLabelsLocal();
    void ClearGame();
    void makeEveryoneAI();
    void makeEveryonePly();
    void CallForRewarded();
    // The match as it stands at a hand-over, to be resumed in a later run.
    SavedMatch savedMatch() const;
    // Sets the saved match up again exactly as it was and goes on with the seat on turn, as
    // the hand-over it was saved at goes on. False, with nothing set up, when the board cannot
    // be laid out as saved.
    bool resumeMatch(const SavedMatch& saved);

    // ---- turn cycle ----
    void GameLogic();
    void isActive();
    void deactivateCurrentPlayersPieces();
    Routine AutoRollDice();
    void waitForRewardedAdButton();
    // The rewarded-dice offer closed without a rewarded roll: the hand-over the cycle held back
    // while it was open runs now (none held: nothing happens).
    void resumeHeldHandOver();
    bool handOverHeld() const { return handOverHeld_; }
    // A roll bought with a video (the first six, the chooser's value). Play goes on with the
    // seat on turn, so a hand-over held meanwhile is dropped.
    void rollRewardedDice(int dice);

    // ---- dice ----
    void DiceAnimation();
    void rollDiceWithThisNumber(int dice);
    void PlayerDiceRollLimiter();
    void rewardedDiceRollLimiter();
    Routine WaitForSpine(std::uint64_t track);
    void dicea(Element& obj);

    // ---- the move the driver made, shown ----
    // The seat on turn moves `piece` (the driver decides the move; the piece shows it).
    void startMove(Piece& piece);
    // What the pieces and seats ask of the match (PieceMoves.cpp): the steps of a move shown.
    void offer(Piece& piece) override;
    void pieceTapped(Piece& piece) override;
    void getPieceOutOfBase(Piece& piece) override;
    void AIMakeMove(Piece& piece) override;
    Routine Step(Piece& piece, int dice) override;
    void stepped(Piece& piece) override;
    Routine endOfMovement(Piece& piece) override;
    void newEat(Piece& piece) override;
    Routine skullSequenceNew(Piece& piece) override;
    Routine moveforbase(Piece& piece) override;
    Routine WaitForUndo(Piece& piece) override;
    Routine undoTimer(Piece& piece) override;
    Routine undoCounterText(Piece& piece) override;
    void stopCounterRoutines(Piece& piece) override;

    // ---- human moves and undo ----
    Routine playerMakeMove();
    void PlayerMakeMove();
    void TileButtonOnClickAction(Element& tile);
    void PieceButtonMoveTile(Piece& pc);
    void isPlayerCanUndo(int avatarIndex);
    void undoButtonAction();
    // The same roll is chosen for again: the candidates glow, and the move's squares are laid
    // out anew.
    void afterUndo();
    void setUndoCounters();

    // ---- end of match ----
    void isGameOver();
    void CalculatePoints();
    int calculateMovesLeft() const;

    // ---- coins ----
    void setChips();
    // The computer seats in play against the computer, in the order their balances are drawn.
    static std::vector<int> computerSeats(int playerCount);
    // The computer seats' balances (aiCoinList) on their coin labels.
    void showComputerCoins();
    static void FormatCoin(std::int32_t bc_coin, Element& textToFormat);

    // ---- computer turn driver ----
    void AIScript();
    Routine aiRoll();
    bool isAIcanPlay();
    void AIchoosePiece();
    // The strategy's choice for the scores in moveAblePiecesWeightList, as an index into
    // moveablePiecesList (the driver's chooser, core::chooseByScores).
    int ChooseTheMostAdvancedandSecuredPiece() const;

    // ---- board effects ----
    void TurnBoard(int choosedColor);
    void TurnPlayerAvatar(int choosedColor, int Mode);
    void flipAvatarObject(Element& fading, int avatarIndex);
    void SetPieceDropPoints(int choosedColor);
    void ArrowAnimationNew(bool startAnimation = true);
    void baseAndAvatarAnimations(Element& pc, bool startAnimation);
    void moveablePieceJumpAnimation(Piece& movablePiece, bool startStop);
    void StopJumpAnimation();
    void moveablePieceAnimation(Piece& pc, bool startAnimation);
    void AllChilds(Element& tr, const Element* stoptr);
    void Blackout();
    void FlashOut();
    void FadeToBlackDif(Element& tr, double duration, bool last);
    void BlackToFadeDif(Element& tr, double duration, bool last, const Element* stoptr = nullptr);

    // ---- helpers ----
    Player& currentPlayer() const { return *players[static_cast<std::size_t>(currentPlayerIndex)]; }
    int colourOf(int seat) const override { return (PlayerchoosedColor + seat) % 4; }
    Element& avatarPart(int colour, int part) const;
    int gameSpeed() const override;
    bool matchRunning() const { return !players.empty(); }
    // Counts of what the match did, read by simulations and tests.
    struct Stats {
        int rolls = 0;
        int moves = 0;
        int captures = 0;
        int winner = -1;
        double endTime = 0.0;
    } stats;
    // Called once when a match ends (winner seat); tests and simulations hook it.
    std::function<void(int)> onMatchEnded;
    // Watches the match (simulations, tests); may be null. Told first.
    MatchObserver* observer = nullptr;
    // The listeners the composition adds (sounds, the kept match, statistics). Not owned.
    void addObserver(MatchObserver& listener) { observers_.push_back(&listener); }
    void removeObserver(MatchObserver& listener);
    // What the match asks of the game around it; null: the plain answers.
    MatchHost* host = nullptr;
    // Simulation baselines only: seats that choose uniformly among their moveable pieces.
    std::array<bool, 4> randomChoice{};
    // Seats that choose by the expert's search; `expertOpponents` (the "Opponents" preference)
    // makes every computer seat one.
    std::array<bool, 4> expertChoice{};
    bool expertOpponents = false;
    // Seats that play like a beginner (core::chooseEasy with `easySeed`); `easyOpponents` (the
    // "Opponents" preference) makes every computer seat one. The window keeps seed 0.
    std::array<bool, 4> easyChoice{};
    bool easyOpponents = false;
    std::uint64_t easySeed = 0;

    // Tells every listener, the observer slot first.
    template <class Call>
    void tell(const Call& call) {
        if (observer != nullptr) call(*observer);
        for (MatchObserver* o : observers_)
            call(*o);
    }
    // The host, or the plain answers without one.
    MatchHost& matchHost() const;

  private:
    std::vector<MatchObserver*> observers_;
    // The setups; `firstTurn` false sets a match up without starting its first turn (a resume).
    void setUp(const core::MatchSetup& setup, bool firstTurn);
    void setUpWithAI(int choosedColor, bool firstTurn);
    void setUpLocal(int choosedColor, bool firstTurn);
    // GameLogic()'s decision after the tidy-up: the same seat again, or the next one.
    void passTurn();
    // The driver's inputs for the coming step: the roll source, the seats' policies.
    void prepareDriver();
    Routine glideFromBase(Piece& piece);
    // The move is shown: the undo window when the driver offers one, else the hand-over.
    void handOn(Piece& piece);
    // Lays the scene out from the match's position (a resumed match).
    void layOut();
    void rollAgain(bool allowAutoRoll, bool enableRewardedButton);
    void startAutoRoll();
    void showRoll(int value);
    // The pieces the mode sets out, shown on the start squares.
    void showOnStart();
    void clearForSetup();
    void createSeats(bool computer);
    void createPieces(int choosedColor);
    void applyModeLayout();
    void setDicePress(bool enabled);
    void setLabel(Element* label, const std::string& text, bool visible);
    void cancelRewardedRequest();
    // The periodic rewarded-video request of the start step has its own owner, so that stopping
    // the controller's routines (a cleared match, an automatic roll) leaves it going until a
    // ready video cancels it.
    platform::Behaviour* rewardedRequester_ = nullptr;
    platform::RoutineHandle rewardedRequest_;
    bool handOverHeld_ = false;
    core::MatchSetup setup_;
    core::RandomPolicy randomPolicy_{platform::Random::stream()};
    core::ExpertPolicy expertPolicy_;
    core::EasyPolicy easyPolicy_;
    std::array<Element*, core::kSquareCount> squareElements_{};
    float diceTimeScale_ = 1.0f;  // the dice animation's speed factor, set by ordinary rolls
};

}  // namespace match
