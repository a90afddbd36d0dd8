// The generated pictures: their sizes, the colours at known places, and the dice's tumble.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/Pictures.h"
#include "screens/BoardGeometry.h"

namespace {

using namespace platform::sdl;
using scene::BoardGeometry;

// The nearest of the seat colours, white, or -2 for a transparent pixel.
int nearestColour(Rgba c) {
    if (c.a < 0.5f) return -2;
    int best = -1;
    float bestD = 0.05f * 3;  // white within a little
    auto d2 = [](Rgba a, Rgba b) {
        return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
    };
    bestD = d2(c, {1, 1, 1, 1});
    for (int s = 0; s < 4; ++s) {
        const float d = d2(c, seatColour(s));
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    return best;  // -1: white
}

constexpr int kWhite = -1, kClear = -2;

// The seat colour a light shade leans toward: the most similar direction away from white.
int tintOf(Rgba c) {
    int best = -1;
    float bestCos = 0.9f;
    for (int s = 0; s < 4; ++s) {
        const Rgba k = seatColour(s);
        const float a[3] = {1 - c.r, 1 - c.g, 1 - c.b}, b[3] = {1 - k.r, 1 - k.g, 1 - k.b};
        const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const float na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        const float nb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        if (na > 0.05f && dot / (na * nb) > bestCos) {
            bestCos = dot / (na * nb);
            best = s;
        }
    }
    return best;
}

// A board point (board units, y up) on a picture drawn at one pixel per unit.
Rgba boardPixel(const Image& board, platform::Vec2 p) {
    return board.at(static_cast<int>(p.x + 500), static_cast<int>(500 - p.y));
}

TEST(Pictures, AreDrawnAtTheWindowsScale) {
    struct Case {
        const char* name;
        float k;
        int w, h;
    };
    const Case cases[] = {
        {"board", 1.0f, 1000, 1000}, {"board", 0.5f, 500, 500},
        {"piece_red", 1.0f, 64, 64}, {"piece_mini_blue", 2.0f, 128, 128},
        {"coin", 1.0f, 70, 70},      {"coin_bar", 1.0f, 170, 56},
        {"avatar_12", 0.5f, 70, 70}, {"bot_10", 1.0f, 140, 140},
        {"wheel", 1.0f, 760, 760},
    };
    for (const Case& c : cases) {
        const Image img = drawPicture(c.name, c.k);
        EXPECT_EQ(img.width(), c.w) << c.name;
        EXPECT_EQ(img.height(), c.h) << c.name;
    }
    EXPECT_TRUE(drawPicture("no_such_picture", 1.0f).empty());
    EXPECT_FALSE(pictureSize("no_such_picture").has_value());
    // Nine-slice pictures are a square of four corners, whatever the element they cover.
    const auto panel = pictureSize("panel_bg");
    ASSERT_TRUE(panel.has_value());
    EXPECT_GT(panel->corner, 0);
    EXPECT_FLOAT_EQ(panel->width, panel->corner * 4);
}

TEST(Pictures, EveryKnownNameDrawsSomethingVisible) {
    for (const std::string& name : knownPictureNames()) {
        const Image img = drawPicture(name, 0.5f);
        ASSERT_FALSE(img.empty()) << name;
        bool visible = false;
        for (std::uint32_t p : img.pixels())
            visible = visible || (p >> 24) > 40;
        EXPECT_TRUE(visible) << name;
    }
}

TEST(Pictures, TheBoardHasEachColoursBaseInItsCornerAndTheMarkedSquares) {
    const Image board = drawPicture("board", 1.0f);
    // Base margins: red bottom-left, green top-left, yellow top-right, blue bottom-right.
    EXPECT_EQ(nearestColour(board.at(20, 800)), 0);
    EXPECT_EQ(nearestColour(board.at(20, 200)), 1);
    EXPECT_EQ(nearestColour(board.at(980, 200)), 2);
    EXPECT_EQ(nearestColour(board.at(980, 800)), 3);
    for (int s = 0; s < 4; ++s) {
        // The base's white panel, and a slot in a light shade of the seat's colour.
        EXPECT_EQ(nearestColour(boardPixel(board, BoardGeometry::baseCenter(s))), kWhite) << s;
        const Rgba slot = boardPixel(board, BoardGeometry::baseSlotPosition(s, 0));
        EXPECT_EQ(tintOf(slot), s) << s;
        EXPECT_GT(slot.r + slot.g + slot.b, seatColour(s).r + seatColour(s).g + seatColour(s).b);
        // The start square is the seat's colour (away from its white arrow), the home column
        // too, and the square after the start is plain.
        const auto start = BoardGeometry::cellCenter(BoardGeometry::loopCell(s * 13));
        EXPECT_EQ(nearestColour(boardPixel(board, start + platform::Vec2{-26, -26})), s) << s;
        EXPECT_EQ(nearestColour(boardPixel(board, start)), kWhite) << "arrow " << s;
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(nearestColour(boardPixel(
                          board, BoardGeometry::cellCenter(BoardGeometry::homeCell(s, j)))),
                      s)
                << s << " home " << j;
        EXPECT_EQ(nearestColour(boardPixel(
                      board, BoardGeometry::cellCenter(BoardGeometry::loopCell(s * 13 + 2)))),
                  kWhite);
        // The star of the safe square eight steps on is grey, neither white nor a seat colour.
        const Rgba star =
            boardPixel(board, BoardGeometry::cellCenter(BoardGeometry::loopCell(s * 13 + 8)));
        EXPECT_LT(star.r, 0.8f);
        EXPECT_LT(std::abs(star.r - star.b), 0.15f);
        // The centre triangle on the seat's side, between the finish and the home column.
        const auto toward = BoardGeometry::cellCenter(BoardGeometry::homeCell(s, 4)) * 0.6f;
        EXPECT_EQ(nearestColour(boardPixel(board, toward)), s) << s;
    }
}

TEST(Pictures, PiecesAndBadgesShowTheirColour) {
    static constexpr const char* kNames[4] = {"red", "green", "yellow", "blue"};
    for (int c = 0; c < 4; ++c) {
        const std::string n = kNames[c];
        const Image pawn = drawPicture("piece_" + n, 1.0f);
        EXPECT_EQ(nearestColour(pawn.at(32, 42)), c) << n;  // the body
        EXPECT_EQ(nearestColour(pawn.at(32, 12)), c) << n;  // the head
        EXPECT_EQ(nearestColour(pawn.at(1, 1)), kClear) << n;
        // With colour marks the body carries a white shape, the colour around it.
        const Image marked = drawPicture("piece_" + n + "_marked", 1.0f);
        EXPECT_EQ(nearestColour(marked.at(32, 42)), kWhite) << n;
        EXPECT_EQ(nearestColour(marked.at(32, 12)), c) << n;
        // A crowded square's picture: pawns of the seat, the front one in the middle.
        const Image mini = drawPicture("piece_mini_" + n, 1.0f);
        EXPECT_EQ(nearestColour(mini.at(32, 40)), c) << n;
        EXPECT_EQ(nearestColour(mini.at(18, 24)), c) << n;  // a pawn behind it
        // The count badge: the seat's colour in a ring round a dark middle for a white number.
        const Image badge = drawPicture("badge_" + n, 1.0f);
        EXPECT_EQ(nearestColour(badge.at(21, 6)), c) << n;
        EXPECT_LT(badge.at(21, 21).r + badge.at(21, 21).g + badge.at(21, 21).b, 0.8f) << n;
        EXPECT_EQ(nearestColour(drawPicture("color_" + n, 1.0f).at(40, 40)), c) << n;
    }
}

// Colour marks: each colour's home column and start square carry its shape (white, in the
// middle of the square) on the marked board only.
TEST(Pictures, TheMarkedBoardShowsEachColoursShapeOnItsSquares) {
    const Image plain = drawPicture("board", 1.0f), marked = drawPicture("board_marked", 1.0f);
    for (int s = 0; s < 4; ++s) {
        for (int j = 0; j < 5; ++j) {
            const auto home = BoardGeometry::cellCenter(BoardGeometry::homeCell(s, j));
            EXPECT_EQ(nearestColour(boardPixel(plain, home)), s) << s << "." << j;
            EXPECT_EQ(nearestColour(boardPixel(marked, home)), kWhite) << s << "." << j;
        }
        const auto start = BoardGeometry::cellCenter(BoardGeometry::loopCell(s * 13));
        EXPECT_EQ(nearestColour(boardPixel(marked, start)), kWhite) << s;
    }
}

TEST(Pictures, TheBaseHighlightLeavesTheSlotsOpen) {
    const Image h = drawPicture("base_highlight", 1.0f);
    const float cell = BoardGeometry::kCellSize;
    const int mid = h.width() / 2;
    const int d = static_cast<int>(cell * 1.1f);
    EXPECT_EQ(nearestColour(h.at(mid, mid)), kWhite);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            EXPECT_EQ(nearestColour(h.at(mid + sx * d, mid + sy * d)), kClear);
    EXPECT_EQ(nearestColour(h.at(2, 2)), kClear);
}

TEST(Pictures, TheTurnArrowPointsTowardTheBottomLeftCorner) {
    const Image a = drawPictureAt("arrow", 100, 100);  // pixels are design units
    // The axis runs from the top-right to the bottom-left corner. Twenty units off it, the
    // wide head is there toward the bottom-left, the narrow tail is not toward the top-right.
    EXPECT_NE(nearestColour(a.at(30, 70)), kClear);  // near the tip, on the axis
    EXPECT_NE(nearestColour(a.at(56, 73)), kClear);
    EXPECT_EQ(nearestColour(a.at(78, 50)), kClear);
}

TEST(Pictures, DiceFacesShowTheirPips) {
    // Pip places in the face's 100-unit design, and which faces use each.
    struct Pip {
        int x, y;
        std::set<int> faces;
    };
    const Pip pips[] = {
        {27, 27, {4, 5, 6}}, {73, 27, {2, 3, 4, 5, 6}}, {27, 50, {6}},       {50, 50, {1, 3, 5}},
        {73, 50, {6}},       {27, 73, {2, 3, 4, 5, 6}}, {73, 73, {4, 5, 6}},
    };
    for (int v = 1; v <= 6; ++v) {
        const Image face = drawPictureAt("dice_face_" + std::to_string(v), 100, 100);
        ASSERT_EQ(face.width(), 100);
        for (const Pip& p : pips) {
            const Rgba c = face.at(p.x, p.y);
            const bool dark = c.r + c.g + c.b < 1.5f || (v == 1 && nearestColour(c) == 0);
            EXPECT_EQ(dark, p.faces.count(v) == 1) << "face " << v << " at " << p.x << "," << p.y;
        }
    }
}

TEST(Pictures, AvatarsAndBotsAreAllDifferent) {
    std::set<std::vector<std::uint32_t>> seen;
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(seen.insert(drawPicture("avatar_" + std::to_string(i), 0.5f).pixels()).second)
            << i;
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(seen.insert(drawPicture("bot_" + std::to_string(i), 0.5f).pixels()).second)
            << i;
}

TEST(Pictures, TheWheelsFirstSectorStartsAtTwelveOClock) {
    // Just clockwise of twelve o'clock is sector 0, just counter-clockwise sector 9: different
    // colours either side of the spoke.
    const Image wheel = drawPictureAt("wheel", 200, 200);
    const Rgba right = wheel.at(108, 40), left = wheel.at(92, 40), below = wheel.at(108, 160);
    EXPECT_GT(std::abs(right.r - left.r) + std::abs(right.g - left.g) + std::abs(right.b - left.b),
              0.3f);
    EXPECT_GT(
        std::abs(right.r - below.r) + std::abs(right.g - below.g) + std::abs(right.b - below.b),
        0.3f);
    // The lights leave the disc under them clear.
    EXPECT_EQ(nearestColour(drawPictureAt("wheel_lights", 200, 200).at(100, 60)), kClear);
}

TEST(Pictures, CoinPicksTheBarOnWideElements) {
    EXPECT_EQ(pictureVariant("coin", 170, 56), "coin_bar");
    EXPECT_EQ(pictureVariant("coin", 70, 70), "coin");
    EXPECT_EQ(pictureVariant("board", 1000, 10), "board");
}

TEST(Pictures, TheNeutralPictureIsARoundedWhiteSquare) {
    const Image n = neutralPicture(8);
    ASSERT_EQ(n.width(), 32);
    EXPECT_EQ(nearestColour(n.at(0, 0)), kClear);
    EXPECT_EQ(nearestColour(n.at(16, 16)), kWhite);
    EXPECT_EQ(nearestColour(n.at(16, 0)), kWhite);
}

TEST(DiceRoll, TumblesThroughChangingFacesAndLandsOnTheValue) {
    for (std::uint64_t entry : {1ull, 2ull, 77ull, 123456789ull}) {
        for (int value = 1; value <= 6; ++value) {
            EXPECT_EQ(tumblingFace(entry, value, 1.0), value);
            EXPECT_EQ(tumblingFace(entry, value, 0.999), value);
            // Every step shows a face other than the one before, so nine steps are nine
            // changes; the last one shows the value.
            int previous = 0, changes = 0;
            for (int i = 0; i < 1000; ++i) {
                const int face = tumblingFace(entry, value, i / 1000.0);
                ASSERT_GE(face, 1);
                ASSERT_LE(face, 6);
                if (face != previous) ++changes;
                previous = face;
            }
            EXPECT_EQ(changes, 9) << entry << " " << value;
            EXPECT_NE(tumblingFace(entry, value, 0.6), value) << "the step before the end";
        }
    }
    const DiceTumble rest = diceTumble(5, 1.0), start = diceTumble(5, 0.0),
                     mid = diceTumble(5, 0.2);
    EXPECT_EQ(rest.rotation, 0);
    EXPECT_EQ(rest.lift, 0);
    EXPECT_EQ(start.scale, 1);
    EXPECT_NE(mid.rotation, 0);
    EXPECT_GT(mid.lift, 0);
}

}  // namespace
