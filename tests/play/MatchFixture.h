#pragma once
// The real scene and managers on a virtual clock with a seeded random source and an in-memory
// store; plays by pressing the buttons a person would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/MatchObserver.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "screens/UIManager.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "support/CaseNames.h"
#include "support/MatchQueries.h"

namespace platform {
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace platform

namespace testing_match {

using testing_support::PrintTo;  // table cases print as their name

// One roll as the match saw it, with where every piece stood when the value was known.
struct RollRecord {
    int seat = 0;
    int value = 0;
    bool rewarded = false;
    int specialBefore = 0;
    int rollCounterBefore = 0;
    std::vector<int> banned;
    std::vector<int> indexes;  // every piece of every seat, seat by seat, piece by piece
    double time = 0;

    bool operator==(const RollRecord&) const = default;
};
inline void PrintTo(const RollRecord& r, std::ostream* os) {
    *os << "seat " << r.seat << " rolled " << r.value << (r.rewarded ? " (rewarded)" : "") << " at "
        << r.time << ", indexes";
    for (int i : r.indexes)
        *os << ' ' << i;
}

// Records what a match reports; tests add hooks where they need them.
class Recorder : public match::MatchObserver {
  public:
    explicit Recorder(match::GameManager& gm) : gm_(gm) {}

    void rolled(bool rewarded, int specialBefore, int rollCounterBefore) override {
        RollRecord r;
        r.seat = gm_.currentPlayerIndex;
        r.value = gm_.rolledDice;
        r.rewarded = rewarded;
        r.specialBefore = specialBefore;
        r.rollCounterBefore = rollCounterBefore;
        r.banned = gm_.bannedDices;
        for (const board::Player* p : gm_.players)
            for (const board::Piece* pc : p->pieces)
                r.indexes.push_back(pc->currentLocationIndex);
        r.time = platform::Engine::current().time();
        rolls.push_back(std::move(r));
    }
    void captured(board::Piece& target) override {
        captures.push_back(&target);
        captureTimes.push_back(platform::Engine::current().time());
    }
    void handedOver() override {
        ++handOvers;
        if (onHandOver) onHandOver();
    }
    void ended(int winner) override {
        winners.push_back(winner);
        endTime = platform::Engine::current().time();
        if (onEnded) onEnded(winner);
    }

    std::vector<RollRecord> rolls;
    std::vector<board::Piece*> captures;
    std::vector<double> captureTimes;
    std::vector<int> winners;
    double endTime = -1;
    int handOvers = 0;
    std::function<void()> onHandOver;
    std::function<void(int)> onEnded;

  private:
    match::GameManager& gm_;
};

class MatchFixture : public ::testing::Test {
  protected:
    void SetUp() override { makeGame(1); }
    void TearDown() override {
        recorder.reset();
        game.reset();
        platform::KeyValueStore::install(nullptr);
        platform::App::setInternetReachable(std::nullopt);
    }

    void makeGame(std::uint64_t seed) {
        recorder.reset();
        game.reset();
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        platform::App::setInternetReachable(false);
        game = std::make_unique<app::Game>(app::Game::Options{seed});
        recorder = std::make_unique<Recorder>(gm());
        gm().observer = recorder.get();
        atEnd.reset();
        recorder->onEnded = [this](int winner) {
            EndSnapshot e;
            e.winner = winner;
            for (const board::Player* p : gm().players)
                e.finished.push_back(p->PiecesInLastPoint);
            e.faults = boardFaults();
            atEnd = e;
        };
    }

    // The board as the match ended, before any end-of-match panel could clear it.
    struct EndSnapshot {
        int winner = -1;
        std::vector<int> finished;  // PiecesInLastPoint by seat
        std::vector<std::string> faults;
    };
    std::optional<EndSnapshot> atEnd;
    // The end as the match shows it (the driver decides the win as the last move starts).
    bool ended() { return atEnd.has_value(); }

    match::GameManager& gm() { return game->gameManager(); }
    ui::UIManager& ui() { return game->uiManager(); }
    platform::Engine& engine() { return game->engine(); }
    board::Player& seat(int s) { return *gm().players[static_cast<std::size_t>(s)]; }
    board::Piece& piece(int s, int k) { return *seat(s).pieces[static_cast<std::size_t>(k)]; }
    platform::Element& square(int s, int index) {
        return *gm().PathList[static_cast<std::size_t>(s)][static_cast<std::size_t>(index)];
    }

    void startAI(int mode, int players, int colour = 0) {
        gm().GameMode = mode;
        gm().PlayerCount = players;
        gm().startGameWithAI(colour);
    }
    void startLocal(int mode, int players) {
        gm().GameMode = mode;
        gm().PlayerCount = players;
        gm().startGameLocal(0);
    }

    bool diceEnabled() { return testing_support::diceEnabled(gm()); }
    bool pressDice() { return platform::press(*gm().Dice); }
    bool tap(board::Piece& p) { return platform::press(p.element()); }
    bool tapSquare(platform::Element& sq) { return platform::press(sq); }
    platform::Element& undoButton(int colour) { return gm().avatarPart(colour, 2); }
    bool pressUndo(int colour) { return platform::press(undoButton(colour)); }

    // Advances until `done` or `seconds` of virtual time pass.
    bool runUntil(const std::function<bool()>& done, double seconds = 30, bool fastForward = true) {
        return engine().runUntil(done, seconds, fastForward);
    }
    void advance(double seconds, bool fastForward = true) {
        engine().advance(seconds, fastForward);
    }

    // The enabled piece buttons of the seat on turn.
    std::vector<board::Piece*> tappable() { return testing_support::tappablePieces(gm()); }

    // Waits for the human to be asked something: the dice or a choice of piece.
    bool waitForHuman(double seconds = 60) {
        return runUntil([&] { return ended() || diceEnabled() || !tappable().empty(); }, seconds);
    }

    // Plays the match to its end with `choose` picking among the tappable pieces.
    bool playToEnd(const std::function<board::Piece*(std::vector<board::Piece*>&)>& choose,
                   double maxSeconds = 7200, bool fastForward = true) {
        const double end = engine().time() + maxSeconds;
        while (!ended() && engine().time() < end) {
            if (!engine().runUntil([&] { return ended() || diceEnabled() || !tappable().empty(); },
                                   end - engine().time(), fastForward))
                break;
            if (ended()) break;
            auto options = tappable();
            if (!options.empty() && !diceEnabled()) {
                tap(*choose(options));
            } else if (diceEnabled()) {
                pressDice();
            }
            engine().step();
        }
        return ended();
    }

    // ---- positions built by hand ----

    // Puts `p` on index `index` of its own path (a base index means its own slot) as the
    // square's last occupant, keeping its seat's counts in step with the pieces.
    void moveTo(board::Piece& p, int index) {
        board::Player& s = seat(p.playerIndex);
        if (index <= 3) index = p.startingPositionIndex;
        const int from = p.currentLocationIndex;
        s.PiecesInBase += (index <= 3 ? 1 : 0) - (from <= 3 ? 1 : 0);
        s.PiecesInLastPoint += (index == 60 ? 1 : 0) - (from == 60 ? 1 : 0);
        p.placeOn(*p.myPath[static_cast<std::size_t>(index)]);
        p.currentLocationIndex = index;
        gm().adoptScene();  // the match takes the board as arranged
    }
    // Puts `p` on the square that index `index` of seat `pathSeat`'s path names.
    void moveOnto(board::Piece& p, int pathSeat, int index) {
        moveTo(p, indexOn(p.playerIndex, square(pathSeat, index)));
    }
    // The index on seat `s`'s path of `sq` (the loop part first, 61 last), or -1.
    int indexOn(int s, const platform::Element& sq) {
        const auto& path = gm().PathList[static_cast<std::size_t>(s)];
        for (int i = 0; i <= 61; ++i)
            if (path[static_cast<std::size_t>(i)] == &sq) return i;
        return -1;
    }
    // Whether the scene shows `p` on index `index` of its path (the driver moves a piece at once,
    // the scene follows step by step).
    static bool shownAt(const board::Piece& p, int index) {
        return p.element().parent() == p.myPath[static_cast<std::size_t>(index)];
    }
    static bool shownInBase(const board::Piece& p) { return shownAt(p, p.startingPositionIndex); }
    // Every piece of every seat back in its base slot, all squares re-laid.
    void clearBoard() {
        for (board::Player* s : gm().players)
            for (board::Piece* p : s->pieces)
                moveTo(*p, p->startingPositionIndex);
        relayout();
    }
    // Re-lays every square a piece stands on.
    void relayout() {
        for (board::Player* s : gm().players)
            for (board::Piece* p : s->pieces)
                p->newStack(p->currentLocationIndex);
    }
    // Shows `value` for the seat on turn and lets the choosing start (no limiter, no forced six).
    void roll(int value) { gm().rollDiceWithThisNumber(value); }
    // Runs until no move, capture or undo window of the seat on turn is in progress any more and
    // the turn cycle has run at least once.
    bool runToHandOver(double seconds = 30) {
        const int before = recorder->handOvers;
        return runUntil([&] { return ended() || recorder->handOvers > before; }, seconds);
    }

    // What is wrong with the board now; empty when every rule of the record holds. Mid-move
    // (`settled` false) a walk may stand on the finish square before the finish is counted.
    std::vector<std::string> boardFaults(bool settled = true) {
        std::vector<std::string> faults;
        if (!gm().matchRunning()) return faults;
        std::vector<const board::Piece*> inFlight;  // captured pieces still walking back
        for (board::Player* s : gm().players)
            for (board::Piece* p : s->pieces)
                if (p->targetPiece != nullptr && engine().running(p->moveForBaseCr))
                    inFlight.push_back(p->targetPiece);
        // The move being shown: the driver has put the piece (and what it took) at the end.
        if (gm().shownMove != nullptr) {
            inFlight.push_back(gm().shownMove);
            if (gm().lastMove().captured)
                inFlight.push_back(&gm().pieceFor(gm().lastMove().target));
        }
        for (std::size_t si = 0; si < gm().players.size(); ++si) {
            const board::Player& s = *gm().players[si];
            int inBase = 0, finished = 0;
            for (const board::Piece* p : s.pieces) {
                const int i = p->currentLocationIndex;
                auto who = [&] {
                    return "seat " + std::to_string(si) + " piece " +
                           std::to_string(p->startingPositionIndex);
                };
                if (i < 0 || i > 60) {
                    faults.push_back(who() + " index " + std::to_string(i));
                    continue;
                }
                if (i <= 3 && i != p->startingPositionIndex)
                    faults.push_back(who() + " in another slot");
                inBase += i <= 3;
                finished += i == 60;
                // The walk back lowers the index at once while the piece is still on its square.
                const bool walkingBack =
                    std::find(inFlight.begin(), inFlight.end(), p) != inFlight.end();
                if (!walkingBack && p->element().parent() != p->myPath[static_cast<std::size_t>(i)])
                    faults.push_back(who() + " is not on the square of index " + std::to_string(i));
            }
            if (s.pieces.empty()) continue;  // a seat not in play keeps its creation counts
            if (inBase != s.PiecesInBase)
                faults.push_back("seat " + std::to_string(si) + " PiecesInBase " +
                                 std::to_string(s.PiecesInBase) + " but " + std::to_string(inBase));
            if (settled && finished != s.PiecesInLastPoint)
                faults.push_back("seat " + std::to_string(si) + " PiecesInLastPoint " +
                                 std::to_string(s.PiecesInLastPoint) + " but " +
                                 std::to_string(finished));
        }
        return faults;
    }

    std::unique_ptr<app::Game> game;
    std::unique_ptr<Recorder> recorder;
};

inline board::Piece* firstChoice(std::vector<board::Piece*>& options) {
    return options.front();
}

}  // namespace testing_match
