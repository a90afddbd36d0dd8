#include "ai/Expert.h"

#include <algorithm>
#include <array>

#include "ai/OneToOneValue.h"
#include "ai/RaceTable.h"
#include "core/Computer.h"
#include "core/Play.h"

namespace core {

namespace {

// How likely a seat that can hit a piece takes it (a random seat often picks another piece).
constexpr double kTakesHit = 0.75;
// How much of the threat to a piece is left when its own seat moves first.
constexpr double kGetsAway = 0.25;
// The other seats' race counts for less than the seat's own.
constexpr double kOthersWeight = 0.3;
// A roll again that the search does not follow, in turns.
constexpr double kRollAgain = 0.3;
constexpr double kWon = 1e6;
// Rolls the search follows after the one being chosen for (a third special roll is banned,
// so longer runs need a capture or a finish).
constexpr int kFollowRolls = 2;

using Odds = std::array<double, 7>;  // by value 1..6

// The chances of each value of the next roll of the seat on turn, as drawRoll deals them.
Odds rollOdds(const Position& p) {
    Odds odds{};
    if (p.current().rollCounter == 3) {
        odds[6] = 1;
        return odds;
    }
    const SmallList banned = bannedValues(p);
    if (banned.size() >= 6) {
        const int top = p.specialDiceCounter == 2 ? 5 : 6;
        for (int v = 1; v <= top; ++v)
            odds[static_cast<std::size_t>(v)] = 1.0 / top;
        return odds;
    }
    for (int v = 1; v <= 6; ++v)
        if (!banned.contains(v))
            odds[static_cast<std::size_t>(v)] = 1.0 / static_cast<double>(6 - banned.size());
    return odds;
}

// Sets the roll as drawRoll would have drawn it.
void setRoll(Position& p, int v) {
    if (bannedValues(p).size() >= 6 && p.specialDiceCounter == 2) p.specialDiceCounter = 0;
    SeatState& seat = p.current();
    if (seat.rollCounter == 3) seat.rollCounter = 0;
    p.rolledDice = static_cast<std::int8_t>(v);
}

// Plays `piece` (a candidate) as the match does; returns whether the same seat rolls again.
bool playsAgain(Position& p, int piece) {
    const int s = p.currentPlayerIndex;
    playMove(p, piece);
    return !p.GameEnd && p.currentPlayerIndex == s;
}

// The seat on turn has no candidate: it passes as the match does; returns whether it rolls again.
bool passesAgain(Position& p) {
    const int s = p.currentPlayerIndex;
    passTurn(p);
    return !p.GameEnd && p.currentPlayerIndex == s;
}

// The index of path `seat` at which loop square `loop` lies, 4..54 or 61.
int indexOnPath(int seat, int loop) {
    const int k = (loop - seat * kStartSpacing + 2 * kLoopSquares) % kLoopSquares;
    return k == kLoopSquares - 1 ? kBehindStartIndex : kStartIndex + k;
}

// The chance that the other seats hit the piece of `seat` at path index `index` before the seat
// moves again: each other seat gets one turn, with its own limiter.
double hitChance(Position& probe, int seat, int index) {
    if (index < kStartIndex || index > kLastLoopIndex || isSafeIndex(index)) return 0;
    // Two or more occupants: no seat may roll onto the square.
    if (probe.squareOnPath(seat, index).count >= 2) return 0;
    const int loop = loopSquareOf(seat, index);
    double safe = 1;
    for (int o = 0; o < kSeats; ++o) {
        if (o == seat || !probe.seat(o).isActive) continue;
        const int at = indexOnPath(o, loop);
        if (at > kLastLoopIndex) continue;  // the square lies behind that seat's start
        std::array<bool, 7> once{}, afterSix{};
        bool any = false;
        for (const PieceState& pc : probe.seat(o).pieces) {
            const int c = pc.currentLocationIndex;
            if (c > kLastLoopIndex) continue;
            // A piece in its base leaves with a six onto the start square and rolls again.
            const int d = at - (c < kStartIndex ? kStartIndex - 6 : c);
            if (d >= 1 && d <= 6 && c >= kStartIndex) {
                once[static_cast<std::size_t>(d)] = any = true;
            } else if (d >= 7 && d <= 12) {
                afterSix[static_cast<std::size_t>(d - 6)] = any = true;
            }
        }
        if (!any) continue;
        probe.currentPlayerIndex = static_cast<std::int8_t>(o);
        const Odds odds = rollOdds(probe);
        double hit = 0;
        for (std::size_t v = 1; v <= 6; ++v)
            hit += odds[v] * ((once[v] ? 1.0 : 0.0) + (afterSix[v] ? odds[6] : 0.0));
        safe *= 1 - std::min(1.0, hit) * kTakesHit;
    }
    return 1 - safe;
}

// The turns a seat still needs to win alone, with its threatened pieces counted as partly lost
// (their chances of being hit times `threat`).
double turnsToWin(Position& probe, const Position& p, int seat, double threat) {
    const RaceTable& table = RaceTable::of(p.GameMode);
    std::array<int, kPiecesPerSeat> distance{};
    for (int k = 0; k < kPiecesPerSeat; ++k) {
        const int c = p.piece(seat, k).currentLocationIndex;
        distance[static_cast<std::size_t>(k)] =
            c < kStartIndex ? RaceTable::kInBase : kFinishIndex - c;
    }
    const double alone = table.turns(distance);
    double total = alone;
    for (int k = 0; k < kPiecesPerSeat; ++k) {
        const int c = p.piece(seat, k).currentLocationIndex;
        if (c < kStartIndex) continue;
        const double hit = std::min(1.0, threat * hitChance(probe, seat, c));
        if (hit == 0) continue;
        std::array<int, kPiecesPerSeat> lost = distance;
        lost[static_cast<std::size_t>(k)] = RaceTable::kInBase;
        total += hit * (table.turns(lost) - alone + kRollAgain * kOthersWeight);
    }
    return total;
}

double leafValue(const Position& p, int seat) {
    if (p.GameEnd) return p.winner == seat ? kWon : -kWon;
    Position probe = p;
    double others = 0;
    // With the seat itself to roll next, it takes the hits it rolls and its own threatened
    // pieces may still get away.
    const bool onTurn = p.currentPlayerIndex == seat;
    for (int o = 0; o < kSeats; ++o)
        if (o != seat && p.seat(o).isActive)
            others += turnsToWin(probe, p, o, onTurn ? 1 / kTakesHit : 1);
    return kOthersWeight * others - turnsToWin(probe, p, seat, onTurn ? kGetsAway : 1);
}

double moveValue(const Position& p, int piece, int seat, int follow);
double handOverValue(const Position& p, int seat);

// The seat on turn's next roll: each value by its chance, as the limiter leaves them, with
// `value(rolled, candidates)` of the position with that value rolled.
template <class Value>
double overRolls(const Position& p, Value value) {
    const Odds odds = rollOdds(p);
    double total = 0;
    for (int v = 1; v <= 6; ++v) {
        const double chance = odds[static_cast<std::size_t>(v)];
        if (chance == 0) continue;
        Position q = p;
        setRoll(q, v);
        const SmallList candidates = findCandidates(q);
        total += chance * value(q, candidates);
    }
    return total;
}

// `value(piece)` of each candidate of the seat on turn, in their order. Pieces still in the base
// are alike: leaving with one is leaving with any, so it is valued once.
template <class Value>
std::array<double, 6> eachCandidate(const Position& p, const SmallList& candidates, Value value) {
    std::array<double, 6> values{};
    const int s = p.currentPlayerIndex;
    int leaving = -1;  // the first candidate that leaves the base
    for (int i = 0; i < candidates.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool fromBase = p.piece(s, candidates[i]).currentLocationIndex < kStartIndex;
        if (fromBase && leaving >= 0) {
            values[at] = values[static_cast<std::size_t>(leaving)];
            continue;
        }
        values[at] = value(candidates[i]);
        if (fromBase) leaving = i;
    }
    return values;
}

// The value of the position when `seat` is about to roll: the seat's best answer to each value.
double rollValue(const Position& p, int seat, int follow) {
    return overRolls(p, [seat, follow](Position& q, const SmallList& candidates) {
        if (candidates.empty()) {
            const bool again = passesAgain(q);
            return again ? rollValue(q, seat, follow - 1) : handOverValue(q, seat);
        }
        double best = -2 * kWon;
        for (int i = 0; i < candidates.size(); ++i)
            best = std::max(best, moveValue(q, candidates[i], seat, follow - 1));
        return best;
    });
}

bool oneToOne(const Position& p) {
    int inPlay = 0;
    for (const SeatState& s : p.seats)
        inPlay += s.isActive ? 1 : 0;
    return inPlay == 2;
}

// One to one, the other seat's turn after `seat` hands over: each of its rolls by the odds its
// limiter leaves, each of its candidates alike (the expert presumes no strategy of the other
// seat), a roll again of the other seat valued where it stands.
double replyValue(const Position& p, int seat) {
    return overRolls(p, [seat](Position& q, const SmallList& candidates) {
        if (candidates.empty()) {
            passesAgain(q);
            return leafValue(q, seat);
        }
        const auto values = eachCandidate(q, candidates, [&q, seat](int piece) {
            Position r = q;
            const bool again = playsAgain(r, piece);
            return leafValue(r, seat) - (again ? kOthersWeight * kRollAgain : 0.0);
        });
        double sum = 0;
        for (int i = 0; i < candidates.size(); ++i)
            sum += values[static_cast<std::size_t>(i)];
        return sum / candidates.size();
    });
}

// The value of the position `seat` has just handed over.
double handOverValue(const Position& p, int seat) {
    if (!p.GameEnd && oneToOne(p)) return replyValue(p, seat);
    return leafValue(p, seat);
}

double moveValue(const Position& p, int piece, int seat, int follow) {
    Position q = p;
    const bool again = playsAgain(q, piece);
    if (q.GameEnd || !again) return handOverValue(q, seat);
    if (follow > 0) return rollValue(q, seat, follow);
    return leafValue(q, seat) + kRollAgain;
}

// Master one to one is read by the learned table instead: its win chance of the position
// `rolls` rolls after it, whoever rolls them, the seat taking its best answer to each and the
// other seat's candidates weighed alike.
constexpr int kLearnedRolls = 2;

// The table reads the seat against the one across, as two players sit.
bool learnedReading(const Position& p, int seat) {
    return p.GameMode == Position::kMaster && oneToOne(p) && p.seat((seat + 2) % kSeats).isActive;
}

double learnedValue(const Position& p, int seat, int rolls) {
    if (p.GameEnd || rolls == 0) return OneToOneValue::learned().winChance(p, seat);
    return overRolls(p, [seat, rolls](Position& q, const SmallList& candidates) {
        if (candidates.empty()) {
            passTurn(q);
            return learnedValue(q, seat, rolls - 1);
        }
        const auto values = eachCandidate(q, candidates, [&q, seat, rolls](int piece) {
            Position r = q;
            playMove(r, piece);
            return learnedValue(r, seat, rolls - 1);
        });
        double best = 0, sum = 0;
        for (int i = 0; i < candidates.size(); ++i) {
            best = std::max(best, values[static_cast<std::size_t>(i)]);
            sum += values[static_cast<std::size_t>(i)];
        }
        return q.currentPlayerIndex == seat ? best : sum / candidates.size();
    });
}

double candidateValue(const Position& p, int piece, int seat) {
    if (!learnedReading(p, seat)) return moveValue(p, piece, seat, kFollowRolls);
    Position q = p;
    playMove(q, piece);
    return learnedValue(q, seat, kLearnedRolls);
}

}  // namespace

double expertValue(const Position& p, int seat) {
    return learnedReading(p, seat) ? OneToOneValue::learned().winChance(p, seat)
                                   : leafValue(p, seat);
}

int chooseExpert(const Position& p, const SmallList& candidates) {
    const int s = p.currentPlayerIndex;
    if (candidates.size() == 1) return candidates[0];
    const auto values =
        eachCandidate(p, candidates, [&p, s](int piece) { return candidateValue(p, piece, s); });
    // The best value, the earliest candidate on a tie.
    int best = 0;
    for (int i = 1; i < candidates.size(); ++i)
        if (values[static_cast<std::size_t>(i)] > values[static_cast<std::size_t>(best)]) best = i;
    return candidates[best];
}

}  // namespace core
