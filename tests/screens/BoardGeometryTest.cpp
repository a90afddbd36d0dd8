// The board as scene data: four 62-square paths over 52 shared loop squares, the safe squares,
// and where the squares lie.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "screens/BoardGeometry.h"
#include "screens/MatchScene.h"

namespace {

using scene::BoardGeometry;

// The match screen built on a canvas of the game's size, wired to a match controller that has
// not been started: only the squares are looked at.
class Board : public ::testing::Test {
  protected:
    Board() {
        canvas.size = {1080, 1920};
        screen.size = canvas.size;
        built = scene::buildMatchScene(screen, gm);
    }
    const std::vector<platform::Element*>& path(int s) {
        return built.paths[static_cast<std::size_t>(s)];
    }
    static float distance(const platform::Element* a, const platform::Element* b) {
        const platform::Vec2 d = a->worldPosition() - b->worldPosition();
        return std::hypot(d.x, d.y);
    }

    platform::Engine engine;
    match::GameManager& gm =
        engine.root().addChild("GameManager").addBehaviour<match::GameManager>();
    platform::Element& canvas = engine.root().addChild("Canvas");
    platform::Element& screen = canvas.addChild("Game");
    scene::MatchScene built;
};

TEST_F(Board, PathsShareTheLoopThirteenSquaresApartAndKeepTheRestPrivate) {
    std::map<const platform::Element*, int> usedBy;  // square -> paths holding it
    for (int s = 0; s < 4; ++s) {
        ASSERT_EQ(path(s).size(), 62u);
        std::set<const platform::Element*> own(path(s).begin(), path(s).end());
        EXPECT_EQ(own.size(), 62u) << "seat " << s << " lists a square twice";
        for (const platform::Element* sq : own)
            ++usedBy[sq];
    }
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 62; ++i) {
            const bool loop = (i >= 4 && i <= 54) || i == 61;
            EXPECT_EQ(usedBy[path(s)[static_cast<std::size_t>(i)]], loop ? 4 : 1)
                << "seat " << s << " index " << i;
        }
    EXPECT_EQ(usedBy.size(), 52u + 4u * 10u);
    // Seat b starts 13 * m squares after seat a: a's 4 + k is b's 4 + (k - 13m) mod 52, 55
    // being 61.
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            const int m = (b - a + 4) % 4;
            for (int k = 0; k <= 50; ++k) {
                int j = 4 + ((k - 13 * m) % 52 + 52) % 52;
                if (j == 55) j = 61;
                EXPECT_EQ(path(a)[static_cast<std::size_t>(4 + k)],
                          path(b)[static_cast<std::size_t>(j)])
                    << a << " " << b << " " << k;
            }
        }
    EXPECT_EQ(path(1)[4], path(0)[17]);
    EXPECT_EQ(path(2)[4], path(0)[30]);
    EXPECT_EQ(path(3)[4], path(0)[43]);
}

TEST_F(Board, SafeIndexesNameTheSameEightSquaresOnEveryPath) {
    std::set<const platform::Element*> safe;
    for (int i : board::Piece::kJokerIndexes)
        safe.insert(path(0)[static_cast<std::size_t>(i)]);
    ASSERT_EQ(safe.size(), 8u);
    for (int s = 1; s < 4; ++s)
        for (int i : board::Piece::kJokerIndexes)
            EXPECT_TRUE(safe.count(path(s)[static_cast<std::size_t>(i)]) == 1) << s << " " << i;
}

TEST_F(Board, ConsecutiveSquaresOfAWalkAreNeighbours) {
    const float cell = BoardGeometry::kCellSize;
    for (int s = 0; s < 4; ++s) {
        for (int i = 4; i < 59; ++i)
            EXPECT_LT(distance(path(s)[static_cast<std::size_t>(i)],
                               path(s)[static_cast<std::size_t>(i + 1)]),
                      1.5f * cell)
                << "seat " << s << " from " << i;
        // The one square behind the start closes the loop.
        EXPECT_LT(distance(path(s)[54], path(s)[61]), 1.5f * cell);
        EXPECT_LT(distance(path(s)[61], path(s)[4]), 1.5f * cell);
        // The finish lies beyond the home column, towards the centre.
        EXPECT_LT(path(s)[60]->worldPosition().x * path(s)[60]->worldPosition().x +
                      path(s)[60]->worldPosition().y * path(s)[60]->worldPosition().y,
                  path(s)[59]->worldPosition().x * path(s)[59]->worldPosition().x +
                      path(s)[59]->worldPosition().y * path(s)[59]->worldPosition().y);
    }
}

TEST_F(Board, SquaresHaveTheirOwnPlacesNamesAndDisabledButtons) {
    std::set<std::pair<int, int>> places;
    std::set<std::string> names;
    std::set<const platform::Element*> seen;
    for (int s = 0; s < 4; ++s)
        for (const platform::Element* sq : path(s)) {
            if (!seen.insert(sq).second) continue;
            const platform::Vec2 p = sq->worldPosition();
            places.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
            names.insert(scene::squareId(*sq));
            ASSERT_TRUE(sq->button);
            EXPECT_FALSE(sq->button->enabled);
        }
    EXPECT_EQ(places.size(), seen.size());
    EXPECT_EQ(names.size(), seen.size());
    EXPECT_EQ(scene::squareId(*path(0)[4]), "L0");
    EXPECT_EQ(scene::squareId(*path(1)[4]), "L13");
    EXPECT_EQ(scene::squareId(*path(2)[1]), "B2.1");
    EXPECT_EQ(scene::squareId(*path(3)[57]), "H3.2");
    EXPECT_EQ(scene::squareId(*path(1)[60]), "F1");
}

// Turning the picture by 90 degrees times the colour brings that colour's base to corner 0.
TEST_F(Board, TurningByTheColourBringsItsBaseToTheHumansCorner) {
    const platform::Vec2 corner0 = BoardGeometry::baseCenter(0);
    for (int c = 0; c < 4; ++c) {
        const platform::Vec2 turned =
            platform::rotated(BoardGeometry::baseCenter(c), 90.0f * static_cast<float>(c));
        EXPECT_NEAR(turned.x, corner0.x, 0.01f) << "colour " << c;
        EXPECT_NEAR(turned.y, corner0.y, 0.01f) << "colour " << c;
    }
    // Base slots sit in their seat's corner, nearer its base centre than any other.
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 4; ++k)
            for (int other = 0; other < 4; ++other) {
                const platform::Vec2 slot = path(s)[static_cast<std::size_t>(k)]->worldPosition();
                const platform::Vec2 a = slot - BoardGeometry::baseCenter(s);
                const platform::Vec2 b = slot - BoardGeometry::baseCenter(other);
                EXPECT_TRUE(other == s || std::hypot(a.x, a.y) < std::hypot(b.x, b.y));
            }
}

}  // namespace
