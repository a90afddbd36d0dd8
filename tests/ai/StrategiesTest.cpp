// The mode's strategies scoring one candidate, on positions arranged by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "TestPosition.h"
#include "core/Computer.h"

namespace ai {
namespace {

using core::Situation;
using testing::TestPosition;

// Selects which strategy function scoreFor calls, so that one table can cover all three.
enum class Mode { Quick, Classic, Master };

// The candidate: piece `k` of seat 0 (or of `seat`).
struct Candidate {
    TestPosition& t;
    int k;
    int seat = 0;
    core::PieceState& state() const { return t.piece(seat, k); }
};

float scoreFor(Mode mode, const Candidate& c, int roll, int piecesInBase) {
    c.t.p.GameMode = static_cast<std::int8_t>(mode);
    return core::scoreCandidate(c.t.p, c.seat, c.k, roll, piecesInBase);
}

const char* nameOf(Mode mode) {
    switch (mode) {
        case Mode::Quick:
            return "Quick";
        case Mode::Classic:
            return "Classic";
        case Mode::Master:
            return "Master";
    }
    return "?";
}

constexpr std::array<Situation, 6> kSituations = {Situation::A, Situation::B, Situation::C,
                                                  Situation::D, Situation::E, Situation::F};
// In the order A to F. The weights rank the situations: C counts most with 6, then D, B, E, F, and
// A least with 1.
constexpr std::array<int, 6> kSituationWeights = {1, 4, 6, 5, 3, 2};
// Placed in moveablePieceWeight before scoring. It equals no situation's weight, so finding it
// afterwards shows that the strategy wrote nothing there.
constexpr int kUntouched = -7;

// Flags that put a piece into a situation; the flag a situation ignores is set against it.
void setSituation(core::PieceState& piece, Situation situation) {
    struct Flags {
        bool joker, after, before;
    };
    constexpr std::array<Flags, 6> kFlags = {{{true, true, true},
                                              {true, false, true},
                                              {false, false, true},
                                              {false, false, false},
                                              {false, true, true},
                                              {false, true, false}}};
    const Flags& f = kFlags[static_cast<std::size_t>(situation)];
    piece.pieceInJokerIndex = f.joker;
    piece.isTargetAfter = f.after;
    piece.isTargetBefore = f.before;
}

TEST(Strategies, SituationsFollowTheFlagsInOrder) {
    core::PieceState piece;
    piece.currentLocationIndex = 20;
    for (std::size_t i = 0; i < kSituations.size(); ++i) {
        setSituation(piece, kSituations[i]);
        EXPECT_EQ(core::situationOf(piece), kSituations[i]) << i;
        EXPECT_EQ(core::situationWeight(kSituations[i]), kSituationWeights[i]) << i;
    }
    piece.pieceInJokerIndex = true;
    piece.isTargetAfter = false;
    piece.isTargetBefore = false;
    EXPECT_EQ(core::situationOf(piece), Situation::B);
}

// The board each rule is seen on; seat 0 is the computer seat.
enum class Setup {
    Finish,     // the roll ends exactly on the finish square
    Home,       // the roll enters the home column
    Base,       // onto a single piece of another seat, with the base rule's count in the base
    Capture,    // onto a single piece of another seat
    Own,        // onto an own piece with another seat's piece behind it on the square
    Safe,       // onto a safe square holding another seat's piece
    Advanced,   // from index 44 onto an empty ordinary square
    OutOfBase,  // from base slot 0 onto an empty square
    Nothing,    // from index below 44 onto an empty ordinary square
};

Candidate build(TestPosition& t, Setup setup, int roll) {
    switch (setup) {
        case Setup::Finish:
            return {t, t.addPiece(0, 60 - roll)};
        case Setup::Home:
            return {t, t.addPiece(0, 55 - roll)};
        case Setup::Base:
        case Setup::Capture:
            t.addPiece(1, 13);  // seat 0's index 26
            return {t, t.addPiece(0, 26 - roll)};
        case Setup::Own:
            t.addPiece(0, 26);
            t.addPiece(1, 13);
            return {t, t.addPiece(0, 26 - roll)};
        case Setup::Safe:
            t.addPieceOn(2, 0, 38);
            return {t, t.addPiece(0, 38 - roll)};
        case Setup::Advanced:
            return {t, t.addPiece(0, 44)};
        case Setup::OutOfBase:
            return {t, t.addPiece(0, 0)};
        case Setup::Nothing:
            return {t, t.addPiece(0, 26 - roll)};
    }
    return {t, t.addPiece(0, 0)};
}

struct ScoreRow {
    Mode mode;
    int roll;
    Setup setup;
    // Handed straight to the strategy as an argument; the board does not hold that many pieces in
    // the base.
    int piecesInBase;
    std::array<float, 6> expected;  // by situation A..F
};

using W = std::array<float, 6>;
// A zero score has a second effect that the table test checks: the situation's weight is stored in
// the piece.
constexpr W kZero = {0, 0, 0, 0, 0, 0};

// Scores of the upper table (a six; a one in Classic).
constexpr W kFinish6 = {45, 48, 50, 49, 47, 46};
// Each rule owns a band of six scores, and the situation's weight gives the place within it:
// finish is 44 + weight, home 38, base 32 and capture 26 + weight. Home in situation D is
// therefore 38 + 5 = 43, and the best home score, 44, is still below the worst finish score, 45.
constexpr W kHome6 = {39, 42, 44, 43, 41, 40};
constexpr W kBase6 = {33, 36, 38, 37, 35, 34};
constexpr W kCapture6 = {27, 30, 32, 31, 29, 28};
// Own and safe share two bands, starting from 20 and 14, and trade places by situation. In A to C
// the own piece has the higher one (C: 20 + 6 = 26), in D to F the safe square has it (D: 20 + 5 =
// 25, against 14 + 5 = 19 for own).
constexpr W kOwn6 = {21, 24, 26, 19, 17, 16};
constexpr W kSafe6 = {15, 18, 20, 25, 23, 22};
// The lower table differs in A throughout and swaps own and safe in F.
constexpr W kFinishLow = {28, 48, 50, 49, 47, 46};
// B to F equal the upper table; only A drops, from 39 to 24.
constexpr W kHomeLow = {24, 42, 44, 43, 41, 40};
constexpr W kBaseLow = {20, 36, 38, 37, 35, 34};
constexpr W kCaptureLow = {16, 30, 32, 31, 29, 28};
// In F the own piece takes the higher band here, 20 + 2 = 22, where the upper table gives it 14 +
// 2 = 16.
constexpr W kOwnLow = {13, 24, 26, 19, 17, 22};
// A safe square is worth nothing in A, so that case must store the weight and leave
// canGoJokerIndex false.
constexpr W kSafeLow = {0, 18, 20, 25, 23, 16};

// In these rows Advanced scores only with a six, and OutOfBase only with a one in Classic. Base
// appears with three or more in the base for Quick and Classic, but with one for Master.
constexpr ScoreRow kRows[] = {
    {Mode::Quick, 6, Setup::Finish, 4, kFinish6},
    {Mode::Quick, 6, Setup::Home, 4, kHome6},
    {Mode::Quick, 6, Setup::Base, 3, kBase6},
    {Mode::Quick, 6, Setup::Capture, 2, kCapture6},
    {Mode::Quick, 6, Setup::Own, 2, kOwn6},
    {Mode::Quick, 6, Setup::Safe, 2, kSafe6},
    {Mode::Quick, 6, Setup::Advanced, 2, {5, 8, 10, 9, 7, 6}},
    {Mode::Quick, 6, Setup::OutOfBase, 2, kZero},
    {Mode::Quick, 6, Setup::Nothing, 0, kZero},
    {Mode::Quick, 3, Setup::Finish, 4, kFinishLow},
    {Mode::Quick, 3, Setup::Home, 4, kHomeLow},
    {Mode::Quick, 3, Setup::Base, 4, kBaseLow},
    {Mode::Quick, 3, Setup::Capture, 2, kCaptureLow},
    {Mode::Quick, 3, Setup::Own, 2, kOwnLow},
    {Mode::Quick, 3, Setup::Safe, 2, kSafeLow},
    {Mode::Quick, 3, Setup::Advanced, 2, kZero},
    {Mode::Quick, 1, Setup::Finish, 4, kFinishLow},
    {Mode::Quick, 1, Setup::Own, 1, kOwnLow},
    {Mode::Quick, 1, Setup::Safe, 1, kSafeLow},
    {Mode::Quick, 1, Setup::OutOfBase, 2, kZero},

    {Mode::Classic, 6, Setup::Finish, 4, kFinish6},
    {Mode::Classic, 6, Setup::Home, 4, kHome6},
    {Mode::Classic, 6, Setup::Base, 3, kBase6},
    {Mode::Classic, 6, Setup::Capture, 2, kCapture6},
    {Mode::Classic, 6, Setup::Own, 2, kOwn6},
    {Mode::Classic, 6, Setup::Safe, 2, kSafe6},
    {Mode::Classic, 6, Setup::Advanced, 2, {2, 5, 7, 6, 4, 3}},
    {Mode::Classic, 6, Setup::OutOfBase, 2, kZero},
    {Mode::Classic, 1, Setup::Finish, 4, kFinish6},
    {Mode::Classic, 1, Setup::Home, 4, kHome6},
    {Mode::Classic, 1, Setup::Base, 3, kBase6},
    {Mode::Classic, 1, Setup::Capture, 2, kCapture6},
    {Mode::Classic, 1, Setup::Own, 2, kOwn6},
    {Mode::Classic, 1, Setup::Safe, 2, kSafe6},
    {Mode::Classic, 1, Setup::OutOfBase, 2, {9, 12, 14, 13, 11, 10}},
    {Mode::Classic, 1, Setup::Advanced, 2, kZero},
    {Mode::Classic, 1, Setup::Nothing, 2, kZero},
    {Mode::Classic, 4, Setup::Finish, 4, kFinishLow},
    {Mode::Classic, 4, Setup::Base, 3, kBaseLow},
    {Mode::Classic, 4, Setup::Capture, 2, kCaptureLow},
    {Mode::Classic, 4, Setup::Own, 2, kOwnLow},
    {Mode::Classic, 4, Setup::Safe, 2, kSafeLow},
    {Mode::Classic, 4, Setup::Advanced, 2, kZero},
    {Mode::Classic, 2, Setup::Home, 2, kHomeLow},
    {Mode::Classic, 5, Setup::Safe, 0, kSafeLow},

    {Mode::Master, 6, Setup::Finish, 1, kFinish6},
    {Mode::Master, 6, Setup::Home, 1, kHome6},
    {Mode::Master, 6, Setup::Base, 1, kBase6},
    {Mode::Master, 6, Setup::Capture, 0, kCapture6},
    {Mode::Master, 6, Setup::Own, 0, kOwn6},
    {Mode::Master, 6, Setup::Safe, 0, kSafe6},
    {Mode::Master, 6, Setup::Advanced, 0, {5, 8, 10, 9, 7, 6}},
    {Mode::Master, 3, Setup::Base, 1, kBaseLow},
    {Mode::Master, 3, Setup::Capture, 0, kCaptureLow},
    {Mode::Master, 3, Setup::Own, 0, kOwnLow},
    {Mode::Master, 3, Setup::Safe, 0, kSafeLow},
    {Mode::Master, 3, Setup::Nothing, 0, kZero},
};

TEST(Strategies, ScoreBySituationRuleRollAndMode) {
    for (const ScoreRow& row : kRows) {
        for (std::size_t s = 0; s < kSituations.size(); ++s) {
            SCOPED_TRACE(std::string(nameOf(row.mode)) + " roll " + std::to_string(row.roll) +
                         " setup " + std::to_string(static_cast<int>(row.setup)) + " situation " +
                         std::string(1, static_cast<char>('A' + s)));
            TestPosition t;
            const Candidate c = build(t, row.setup, row.roll);
            setSituation(c.state(), kSituations[s]);
            c.state().moveablePieceWeight = kUntouched;

            const float score = scoreFor(row.mode, c, row.roll, row.piecesInBase);

            EXPECT_EQ(score, row.expected[s]);
            EXPECT_EQ(c.state().moveablePieceWeight,
                      score == 0 ? kSituationWeights[s] : kUntouched);
            EXPECT_EQ(c.state().canGoJokerIndex, row.setup == Setup::Safe && score > 0);
        }
    }
}

// What lies on the tested square before the piece is scored; BadgeFirst puts a badge there ahead
// of another seat's piece.
enum class OnSquare { Nothing, OwnPiece, ForeignPiece, BadgeFirst };

struct BaseCase {
    Mode mode;
    int roll;
    int piecesInBase;
    int slot;
    OnSquare onSquare;
    // Has no effect when onSquare is Nothing, where the square is looked up but left empty.
    int squareIndex;  // on seat 0's path
    float expected;   // in situation D
    bool joker;
    const char* what;
};

TEST(Strategies, DestinationIsSlotPlusRollForAPieceInTheBase) {
    using enum OnSquare;
    const BaseCase cases[] = {
        {Mode::Classic, 1, 2, 3, Nothing, 0, 25, true, "one from slot 3 reaches the start"},
        {Mode::Classic, 1, 2, 0, Nothing, 0, 13, false, "one from slot 0, slot 1 empty"},
        {Mode::Classic, 1, 2, 0, OwnPiece, 1, 19, false, "one from slot 0, slot 1 held"},
        {Mode::Classic, 1, 2, 2, OwnPiece, 3, 19, false, "one from slot 2, slot 3 held"},
        {Mode::Classic, 1, 3, 3, Nothing, 0, 37, false, "one with three in the base"},
        {Mode::Quick, 6, 2, 2, ForeignPiece, 8, 31, false, "six from slot 2 onto index 8"},
        {Mode::Quick, 6, 2, 2, ForeignPiece, 4, 0, false, "six from slot 2, start square held"},
        {Mode::Master, 6, 0, 0, OwnPiece, 6, 19, false, "six from slot 0 onto own piece"},
        {Mode::Quick, 6, 1, 1, BadgeFirst, 7, 19, false, "six from slot 1 onto a badge first"},
    };
    for (const BaseCase& bc : cases) {
        SCOPED_TRACE(bc.what);
        TestPosition t;
        switch (bc.onSquare) {
            case Nothing:
                break;
            case OwnPiece:
                t.addPiece(0, bc.squareIndex);
                break;
            case ForeignPiece:
                t.addPieceOn(3, 0, bc.squareIndex);
                break;
            case BadgeFirst:
                t.addBadge(0, bc.squareIndex);
                t.addPieceOn(1, 0, bc.squareIndex);
                break;
        }
        const Candidate c{t, t.addPiece(0, bc.slot)};
        setSituation(c.state(), Situation::D);
        EXPECT_EQ(scoreFor(bc.mode, c, bc.roll, bc.piecesInBase), bc.expected);
        EXPECT_EQ(c.state().canGoJokerIndex, bc.joker);
    }
}

TEST(Strategies, PositionalRuleNeedsAnIndexAbove43) {
    struct Case {
        Mode mode;
        Situation situation;
        int location;
        float expected;
        int weight;
    };
    const Case cases[] = {
        {Mode::Quick, Situation::A, 46, 5, kUntouched},  // onto 52, empty and ordinary
        {Mode::Quick, Situation::A, 40, 0, 1},
        {Mode::Quick, Situation::C, 43, 0, 6},
        {Mode::Classic, Situation::B, 44, 5, kUntouched},
        {Mode::Master, Situation::F, 47, 6, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.mode)) + " from " + std::to_string(c.location));
        TestPosition t;
        const Candidate piece{t, t.addPiece(0, c.location)};
        setSituation(piece.state(), c.situation);
        piece.state().moveablePieceWeight = kUntouched;
        EXPECT_EQ(scoreFor(c.mode, piece, 6, 0), c.expected);
        EXPECT_EQ(piece.state().moveablePieceWeight, c.weight);
    }
}

TEST(Strategies, BaseThresholdPerMode) {
    struct Case {
        Mode mode;
        int piecesInBase;
        float expected;  // situation D, onto another seat's piece
    };
    const Case cases[] = {
        {Mode::Quick, 2, 31},   {Mode::Quick, 3, 37},  {Mode::Classic, 2, 31},
        {Mode::Classic, 4, 37}, {Mode::Master, 0, 31}, {Mode::Master, 1, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.mode)) + " with " + std::to_string(c.piecesInBase));
        TestPosition t;
        const Candidate piece = build(t, Setup::Capture, 6);
        setSituation(piece.state(), Situation::D);
        EXPECT_EQ(scoreFor(c.mode, piece, 6, c.piecesInBase), c.expected);
    }
}

TEST(Strategies, ThreatFlagsFromTheBoardChooseTheSituation) {
    // Roll 6 from 20 onto an own piece on 26: another seat's piece on 15 threatens the piece
    // now, one on 22 threatens its destination.
    struct Case {
        bool behindNow;
        bool behindDestination;
        float expected;
    };
    const Case cases[] = {
        {false, false, 19}, {true, false, 26}, {true, true, 17}, {false, true, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.behindNow) + std::to_string(c.behindDestination));
        TestPosition t;
        t.addPiece(0, 26);
        if (c.behindNow) t.addPieceOn(2, 0, 15);
        if (c.behindDestination) t.addPieceOn(3, 0, 22);
        const Candidate piece{t, t.addPiece(0, 20)};
        core::analyseThreats(t.p, 0, piece.k, 6);
        EXPECT_EQ(scoreFor(Mode::Quick, piece, 6, 0), c.expected);
    }
}

TEST(Strategies, ScoreAnySeatOnItsOwnPath) {
    // Seat 1 from its index 23 onto its index 26, held by a piece of seat 2.
    TestPosition t;
    t.addPieceOn(2, 1, 26);
    const Candidate piece{t, t.addPiece(1, 23), 1};
    setSituation(piece.state(), Situation::D);
    EXPECT_EQ(scoreFor(Mode::Quick, piece, 3, 2), 31);
    EXPECT_EQ(scoreFor(Mode::Classic, piece, 3, 2), 31);
    EXPECT_EQ(scoreFor(Mode::Master, piece, 3, 2), 37);
    EXPECT_EQ(scoreFor(Mode::Quick, piece, 3, 3), 37);
    EXPECT_EQ(scoreFor(Mode::Classic, piece, 3, 3), 37);
    EXPECT_EQ(scoreFor(Mode::Master, piece, 3, 0), 31);
    EXPECT_EQ(scoreFor(Mode::Quick, piece, 4, 2), 0) << "onto its index 27, empty";
}

}  // namespace
}  // namespace ai
