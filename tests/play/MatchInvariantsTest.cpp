// The hand-over check of the full game: the match's position is sound and the scene shows exactly
// it, square by square.
#include <string>

#include "MatchFixture.h"
#include "game/MatchInvariants.h"

namespace testing_match {
namespace {

using MatchInvariants = MatchFixture;

// A human against the computer with undo on, every move of both kinds and the undo window: at
// every hand-over the scene read back is the match's position.
TEST_F(MatchInvariants, TheSceneShowsThePositionAtEveryHandOver) {
    for (int mode = 0; mode < 3; ++mode) {
        makeGame(20 + static_cast<std::uint64_t>(mode));
        gm().undoOnOff = 1;
        std::vector<std::string> faults;
        int handOvers = 0;
        recorder->onHandOver = [&] {
            ++handOvers;
            for (auto& f : match::checkMatchInvariants(gm()))
                faults.push_back(f);
        };
        startAI(mode, 4);
        ASSERT_TRUE(playToEnd(firstChoice)) << "mode " << mode;
        EXPECT_GT(handOvers, 20) << "mode " << mode;
        EXPECT_TRUE(faults.empty()) << "mode " << mode << ": " << faults.front();
    }
}

TEST_F(MatchInvariants, ASceneThatDiffersFromThePositionIsReported) {
    startAI(1, 2);
    ASSERT_TRUE(match::checkMatchInvariants(gm()).empty());
    // A piece element put on another square behind the match's back.
    piece(0, 2).placeOn(square(0, 30));
    const auto faults = match::checkMatchInvariants(gm());
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("but the match holds"), std::string::npos) << faults.front();
}

}  // namespace
}  // namespace testing_match
