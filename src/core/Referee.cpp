#include "core/Referee.h"

#include "core/TurnDriver.h"

namespace core {

namespace {

// A roll's first move: the one taken back first, when any was.
int firstMove(const RecordedRoll& r) {
    return r.undone.empty() ? r.chosen : r.undone[0];
}

std::string pieceName(Occupant o) {
    return std::to_string(seatOf(o)) + "." + std::to_string(pieceOf(o));
}

std::string occupantsText(const Square& sq) {
    std::string out = "[";
    for (int i = 0; i < sq.count; ++i) {
        if (i > 0) out += ' ';
        out += isBadge(sq[i]) ? "badge" + std::to_string(seatOf(sq[i])) : pieceName(sq[i]);
    }
    return out + "]";
}

std::string listText(const SmallList& list) {
    std::string out = "[";
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(list[i]);
    }
    return out + "]";
}

bool sameSet(const SmallList& a, const SmallList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (!b.contains(a[i])) return false;
    return true;
}

bool sameList(const SmallList& a, const SmallList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The line's roll, given to the driver as the draw that made it; a value the dice could not have
// given is refused.
class RecordedRollSource final : public RollSource {
  public:
    const RecordedRoll* line = nullptr;
    std::optional<std::string> fault;

    int draw(Position& p, const SmallList& banned) override {
        const RecordedRoll& r = *line;
        if (!sameSet(banned, r.banned))
            fault = "banned values " + listText(r.banned) + ", the rules ban " + listText(banned);
        else if (const bool earnedSix = p.current().rollCounter == 3; earnedSix && r.roll != 6)
            fault = "a third turn stuck in the base rolls a six";
        else if (!earnedSix && banned.size() >= 6 && p.specialDiceCounter == 2 && r.roll == 6)
            fault = "a third special roll in a row";
        else if (!earnedSix && banned.size() < 6 && banned.contains(r.roll))
            fault = "the roll " + std::to_string(r.roll) + " is banned";
        return applyRoll(p, banned, r.roll);
    }
};

// The line's chosen piece. A Standard seat's line must also hold the strategy's scores and
// choice.
class RecordedChoice final : public SeatPolicy {
  public:
    const RecordedRoll* line = nullptr;
    std::optional<std::string> fault;

    Choice choose(Position& p, const SmallList& candidates) override {
        const RecordedRoll& r = *line;
        // A person's first move of the roll, which may have been taken back.
        if (r.policy != RecordedPolicy::Strategy) return {firstMove(r)};
        const Choice c = strategy_.choose(p, candidates);
        if (r.scoreCount != candidates.size()) {
            fault = std::to_string(r.scoreCount) + " scores for " +
                    std::to_string(candidates.size()) + " moveable pieces";
            return c;
        }
        for (int i = 0; i < candidates.size(); ++i)
            if (r.scores[static_cast<std::size_t>(i)] != c.scores[i]) {
                fault = "piece " + std::to_string(candidates[i]) + " scores " +
                        std::to_string(c.scores[i]) + ", not " +
                        std::to_string(r.scores[static_cast<std::size_t>(i)]);
                return c;
            }
        if (c.piece != r.chosen)
            fault = "the strategy chooses piece " + std::to_string(c.piece) + ", not piece " +
                    std::to_string(r.chosen);
        return c;
    }

  private:
    StrategyPolicy strategy_;
};

// Remembers the capture a move makes.
class CaptureWatch final : public MatchWatcher {
  public:
    void captured(const Position&, Occupant target) override { target_ = target; }
    int target_ = kNoOccupant;
};

class Referee {
  public:
    explicit Referee(const RecordedMatch& m) : m_(m) {}

    RefereedMatch run() {
        RefereedMatch out;
        if (m_.mode < Position::kQuick || m_.mode > Position::kMaster)
            return fail(out, m_.headerLine, "mode " + std::to_string(m_.mode) + " is no mode");
        if (m_.players < 2 || m_.players > 4)
            return fail(out, m_.headerLine,
                        "a match has 2 to 4 players, not " + std::to_string(m_.players));
        p_ = Position::setUp(m_.mode, m_.players);
        if (auto fault = learnSeats()) {
            out.fault = std::move(fault);
            return out;
        }
        driver_.reset();
        driver_.setAgainstComputer(againstComputer());
        driver_.watch(&captures_);
        for (int s = 0; s < kSeats; ++s) {
            driver_.setPolicy(s, SeatKind::Computer, &choices_);
            driver_.setPolicy(s, SeatKind::Human, &choices_);
        }
        for (const RecordedRoll& r : m_.rolls) {
            if (p_.GameEnd)
                return fail(out, r.line,
                            "a roll after the match was won by seat " + std::to_string(p_.winner));
            if (auto why = play(r, out)) return fail(out, r.line, *why);
        }
        if (m_.endLine == 0) {
            const int last = m_.rolls.empty() ? m_.headerLine : m_.rolls.back().line;
            return fail(out, last, "match " + std::to_string(m_.match) + " has no end line");
        }
        if (m_.winner != (p_.GameEnd ? p_.winner : -1))
            return fail(out, m_.endLine,
                        p_.GameEnd ? "the winner is seat " + std::to_string(p_.winner) +
                                         ", not seat " + std::to_string(m_.winner)
                                   : "seat " + std::to_string(m_.winner) +
                                         " is named the winner of a match still going on");
        if (m_.moves != moves_)
            return fail(
                out, m_.endLine,
                std::to_string(moves_) + " moves were made, not " + std::to_string(m_.moves));
        return out;
    }

  private:
    static RefereedMatch& fail(RefereedMatch& out, int line, std::string why) {
        out.fault = TranscriptFault{line, std::move(why)};
        return out;
    }

    // A seat is a person or the computer for the whole match; the rules of a turn depend on it.
    std::optional<TranscriptFault> learnSeats() {
        std::array<int, kSeats> seen{};  // the first line of each seat
        for (const RecordedRoll& r : m_.rolls) {
            if (r.seat < 0 || r.seat >= kSeats)
                return TranscriptFault{r.line, "seat " + std::to_string(r.seat) + " is no seat"};
            if (r.ai == (r.policy == RecordedPolicy::Human))
                return TranscriptFault{r.line, "\"ai\" is false exactly for a person's seat"};
            SeatState& seat = p_.seat(r.seat);
            int& first = seen[static_cast<std::size_t>(r.seat)];
            if (first == 0) {
                first = r.line;
                seat.isAI = r.ai;
            } else if (seat.isAI != r.ai) {
                return TranscriptFault{r.line, "seat " + std::to_string(r.seat) +
                                                   " changes between person and computer (line " +
                                                   std::to_string(first) + ")"};
            }
        }
        // A seat that never rolls (out of play) is a person's in a match of people only, as the
        // local setup makes it.
        bool computerSeen = false;
        for (int s = 0; s < kSeats; ++s)
            computerSeen =
                computerSeen || (seen[static_cast<std::size_t>(s)] != 0 && p_.seat(s).isAI);
        for (int s = 0; s < kSeats; ++s)
            if (seen[static_cast<std::size_t>(s)] == 0) p_.seat(s).isAI = computerSeen;
        return std::nullopt;
    }

    bool againstComputer() const {
        for (const SeatState& s : p_.seats)
            if (s.isActive && s.isAI) return true;
        return false;
    }

    std::optional<std::string> checkRecordedState(const RecordedRoll& r) const {
        if (r.special != p_.specialDiceCounter)
            return "special rolls running: " + std::to_string(r.special) + ", the rules have " +
                   std::to_string(p_.specialDiceCounter);
        if (r.rollCounter != p_.current().rollCounter)
            return "turns stuck in the base: " + std::to_string(r.rollCounter) +
                   ", the rules have " + std::to_string(p_.current().rollCounter);
        return std::nullopt;
    }

    std::optional<std::string> checkPosition(const RecordedRoll& r) const {
        for (int s = 0; s < kSeats; ++s) {
            const SeatState& seat = p_.seat(s);
            if (r.inPlay[static_cast<std::size_t>(s)] != seat.isActive)
                return "seat " + std::to_string(s) +
                       (seat.isActive ? " is in play" : " is not in play");
            if (!seat.isActive) continue;
            for (int k = 0; k < kPiecesPerSeat; ++k) {
                const int recorded =
                    r.pieces[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
                if (recorded != p_.piece(s, k).currentLocationIndex)
                    return "piece " + std::to_string(s) + "." + std::to_string(k) +
                           " stands on index " + std::to_string(recorded) +
                           ", the rules have it on " +
                           std::to_string(p_.piece(s, k).currentLocationIndex);
            }
        }
        for (int id = 0; id < kSquareCount; ++id) {
            const Square& mine = p_.square(id);
            const Square& theirs = r.squares[static_cast<std::size_t>(id)];
            if (!(mine == theirs))
                return "square " + squareName(id) + " holds " + occupantsText(theirs) +
                       ", the rules have " + occupantsText(mine);
        }
        return std::nullopt;
    }

    std::optional<std::string> play(const RecordedRoll& r, RefereedMatch& out) {
        if (r.seat != p_.currentPlayerIndex)
            return "seat " + std::to_string(r.seat) + " rolls, but seat " +
                   std::to_string(p_.currentPlayerIndex) + " is on turn";
        if (auto why = checkRecordedState(r)) return why;
        const bool human = !p_.current().isAI;
        if (r.rewarded && !human) return std::string("a rewarded roll for a computer seat");
        rolls_.line = choices_.line = &r;
        if (r.rewarded)
            driver_.rollRewarded(r.roll);
        else
            driver_.roll();
        if (rolls_.fault) return rolls_.fault;
        if (auto why = checkPosition(r)) return why;

        RefereedRoll step;
        step.roll = r.roll;
        step.rewarded = r.rewarded;
        step.rolled = p_;
        const SmallList candidates = driver_.candidates();
        if (!sameList(candidates, r.moveable))
            return "moveable pieces " + listText(r.moveable) + ", the rules give " +
                   listText(candidates);
        if (candidates.empty()) {
            if (r.chosen >= 0) return "piece " + std::to_string(r.chosen) + " cannot move";
            if (!r.undone.empty())
                return "piece " + std::to_string(r.undone[0]) + " cannot move to be taken back";
            driver_.pass();
        } else if (auto why = playMoves(r, candidates)) {
            return why;
        }
        driver_.endAction();
        step.chosen = candidates.empty() ? -1 : r.chosen;
        step.after = p_;
        out.rolls.push_back(step);
        return std::nullopt;
    }

    // The line's moves: each one taken back, then the one that stands.
    std::optional<std::string> playMoves(const RecordedRoll& r, const SmallList& candidates) {
        if (r.chosen < 0) return std::string("no piece is chosen");
        if (!r.undone.empty() && p_.current().isAI)
            return std::string("a move taken back on a computer seat's line");
        const int first = firstMove(r);
        if (!candidates.contains(first)) return "piece " + std::to_string(first) + " cannot move";
        // Taking back is offered only with undo on; the window had it on for such a line.
        driver_.setUndo(!r.undone.empty());
        const int choice = driver_.choice();
        if (choices_.fault) return choices_.fault;
        if (choice != first)
            return "piece " + std::to_string(choice) + " moves by itself, not piece " +
                   std::to_string(first);
        for (int i = 0; i < r.undone.size(); ++i) {
            const int piece = r.undone[i];
            if (!driver_.candidates().contains(piece))
                return "piece " + std::to_string(piece) + " cannot move";
            driver_.move(piece);
            ++moves_;
            if (!driver_.undoOffered()) return whyNoUndo(piece);
            driver_.undo();
            driver_.restackForReplay();
        }
        if (!driver_.candidates().contains(r.chosen))
            return "piece " + std::to_string(r.chosen) + " cannot move";
        captures_.target_ = kNoOccupant;
        driver_.move(r.chosen);
        ++moves_;
        const int target = captures_.target_;
        if (target == r.captured) return std::nullopt;
        return target == kNoOccupant
                   ? "a capture of " + pieceName(static_cast<Occupant>(r.captured)) +
                         " that the move does not make"
                   : "the move captures " + pieceName(static_cast<Occupant>(target)) +
                         (r.captured == kNoOccupant
                              ? std::string(", not recorded")
                              : ", not " + pieceName(static_cast<Occupant>(r.captured)));
    }

    // The driver offered no undo after the move of `piece`.
    std::string whyNoUndo(int piece) const {
        const std::string move = "the move of piece " + std::to_string(piece);
        if (driver_.lastMove().finished)
            return move + " reached the finish: it cannot be taken back";
        if (p_.current().undoCounter <= 0)
            return move + " is taken back, but seat " + std::to_string(p_.currentPlayerIndex) +
                   " has no undo left";
        return move +
               " played itself (every moveable piece on one square): it cannot be taken "
               "back";
    }

    const RecordedMatch& m_;
    Position p_;
    RecordedRollSource rolls_;
    RecordedChoice choices_;
    CaptureWatch captures_;
    TurnDriver driver_{p_, rolls_};
    int moves_ = 0;
};

}  // namespace

RefereedMatch refereeMatch(const RecordedMatch& match) {
    return Referee(match).run();
}

}  // namespace core
