// What the board shows of the turn: the layout for the human's colour, the turn arrow, and the
// hop and flashing of the moveable pieces.
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/Tween.h"

namespace testing_match {
namespace {

using platform::Vec2;
using testing_match::PrintTo;

struct CornerCase {
    const char* name;
    bool local;
    int colour;
    std::vector<Vec2> blockScale;  // by corner: the block of colour (colour + corner) % 4
};
class Corners : public MatchFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(Corners, PutTheHumansColourInCornerZero) {
    const CornerCase& c = GetParam();
    if (c.local)
        startLocal(2, 4);
    else
        startAI(2, 4, c.colour);
    EXPECT_EQ(gm().Board->rotation, 90.0f * static_cast<float>(c.colour));
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE("corner " + std::to_string(corner));
        const int colour = (c.colour + corner) % 4;
        platform::Element& block = *gm().PlayerAvatars[static_cast<std::size_t>(colour)];
        EXPECT_EQ(block.localPosition, gm().baseLocations[static_cast<std::size_t>(corner)]);
        EXPECT_EQ(block.scale, c.blockScale[static_cast<std::size_t>(corner)]);
        // The undo button and the coin label cancel a mirrored block's mirroring.
        const float inner = corner >= 2 ? -1.0f : 1.0f;
        EXPECT_EQ(gm().avatarPart(colour, 2).scale.x, inner);
        EXPECT_EQ(gm().pieceDropBase[static_cast<std::size_t>(colour)]->localPosition,
                  gm().pieceDropBaseLocations[static_cast<std::size_t>(corner)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Corners,
    ::testing::Values(CornerCase{"Red", false, 0, {{1, 1}, {1, 1}, {-1, 1}, {-1, 1}}},
                      CornerCase{"Yellow", false, 2, {{1, 1}, {1, 1}, {-1, 1}, {-1, 1}}},
                      CornerCase{"Blue", false, 3, {{1, 1}, {1, 1}, {-1, 1}, {-1, 1}}},
                      CornerCase{"LocalFour", true, 0, {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

using Effects = MatchFixture;

TEST_F(Effects, TheArrowPointsAtTheSeatOnTurn) {
    startLocal(2, 4);
    const Vec2 position[4] = {{-5, 50}, {-5, -50}, {5, -50}, {5, 50}};
    const Vec2 scale[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(gm().currentPlayerIndex, s);
        EXPECT_EQ(gm().ArrowNew->localPosition, position[s]) << "seat " << s;
        EXPECT_EQ(gm().ArrowNew->scale, scale[s]) << "seat " << s;
        gm().rolledDice = 2;
        gm().GameLogic();
    }
}

TEST_F(Effects, StoppingOnePieceStopsTheHopAndFlashingOfAll) {
    startAI(2, 2);
    moveTo(piece(0, 0), 20);
    moveTo(piece(0, 1), 30);
    relayout();
    roll(3);
    ASSERT_TRUE(runUntil([&] { return tappable().size() == 2; }));
    advance(0.3);
    const platform::Color dimmed = piece(0, 1).element().picture->color;
    EXPECT_TRUE(platform::tween::isTweening(board::Piece::kJumpId));
    EXPECT_NE(dimmed, platform::Color::white()) << "both pieces flash";
    gm().moveablePieceJumpAnimation(piece(0, 0), false);
    EXPECT_FALSE(platform::tween::isTweening(board::Piece::kJumpId));
    gm().moveablePieceAnimation(piece(0, 0), false);
    advance(0.6 + 1.0 / 60);
    EXPECT_EQ(piece(0, 1).element().picture->color, platform::Color::white());
    advance(2.0);
    EXPECT_EQ(piece(0, 1).element().picture->color, platform::Color::white())
        << "the loop found nothing left to flash";
}

}  // namespace
}  // namespace testing_match
