// The window's view of the scene: transforms as the engine composes them, the letterboxed
// canvas, and which control a press reaches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Element.h"
#include "frontend/SceneView.h"

namespace {

using platform::Element;
using platform::Vec2;
using namespace platform::sdl;

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct Chain {
    Vec2 position, scale;
    float rotation;
};

// Three nested elements with the given transforms: the window must place the innermost where
// the engine says it is.
TEST(WorldTransform, MatchesTheEngineOnNestedTurnedAndMirroredElements) {
    const std::vector<std::array<Chain, 3>> cases = {
        {{{{10, 20}, {1, 1}, 0}, {{5, -5}, {1, 1}, 0}, {{1, 2}, {1, 1}, 0}}},
        {{{{0, 0}, {1, 1}, 90}, {{100, 0}, {1, 1}, 0}, {{10, 0}, {1, 1}, 0}}},
        {{{{-330, 640}, {-1, 1}, 0}, {{60, 35}, {-1, 1}, 0}, {{0, 10}, {2, 2}, 0}}},
        {{{{0, 0}, {2, 0.5f}, 30}, {{40, -20}, {1, -1}, -45}, {{7, 3}, {-1, -1}, 180}}},
        {{{{330, -640}, {-1, -1}, 0},
          {{-100, 0}, {1.2f, 1.2f}, 270},
          {{15, 15}, {0.65f, 0.65f}, 0}}},
    };
    for (const auto& c : cases) {
        Element root("root");
        Element* e = &root;
        root.localPosition = c[0].position;
        root.scale = c[0].scale;
        root.rotation = c[0].rotation;
        for (int i = 1; i < 3; ++i) {
            e = &e->addChild("child");
            e->localPosition = c[static_cast<std::size_t>(i)].position;
            e->scale = c[static_cast<std::size_t>(i)].scale;
            e->rotation = c[static_cast<std::size_t>(i)].rotation;
        }
        const WorldTransform t = transformOf(*e);
        expectNear(t.position, e->worldPosition());
        expectNear(t.scale, e->worldScale());
        EXPECT_NEAR(t.rotation, e->worldRotation(), 1e-3f);
        // The inverse brings a world point back to the local point the engine computes.
        const Vec2 world{12, -34};
        expectNear(t.toLocal(world), e->toLocal(world), 2e-3f);
    }
}

TEST(WorldTransform, CornersAndContainmentFollowTurnsAndMirrors) {
    WorldTransform turned{{100, 0}, {1, 1}, 90};
    const auto c = worldCorners(turned, {40, 20});
    // A quarter turn counter-clockwise: the top-left corner (-20, 10) goes to (-10, -20).
    expectNear(c[0], {90, -20});
    expectNear(c[2], {110, 20});
    EXPECT_TRUE(contains(turned, {40, 20}, {100, 19}));  // along the turned long side
    EXPECT_FALSE(contains(turned, {40, 20}, {119, 0}));  // beyond the turned short side

    WorldTransform mirrored{{0, 0}, {-1, 1}, 0};
    const auto m = worldCorners(mirrored, {40, 20});
    EXPECT_GT(m[0].x, m[1].x);  // mirrored: the "left" corner is on the right
    EXPECT_TRUE(contains(mirrored, {40, 20}, {-19, 9}));

    WorldTransform flat{{0, 0}, {0, 1}, 0};
    EXPECT_FALSE(contains(flat, {40, 20}, {0, 0}));
}

struct FitCase {
    int w, h;
    float scale, left, top;
};

TEST(Letterbox, FitsTheCanvasWithBarsAndMapsBothWays) {
    const FitCase cases[] = {
        {540, 960, 0.5f, 0, 0},             // the default window: exact
        {1080, 1920, 1.0f, 0, 0},           // the reference size
        {1920, 1080, 0.5625f, 656.25f, 0},  // landscape: bars left and right
        {540, 1200, 0.5f, 0, 120},          // tall: bars above and below
        {1000, 1000, 0.5208333f, 218.75f, 0},
    };
    for (const FitCase& c : cases) {
        const Letterbox lb = fitCanvas(c.w, c.h);
        EXPECT_NEAR(lb.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(lb.left, c.left, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(lb.top, c.top, 1e-2f) << c.w << "x" << c.h;
        // The canvas centre lands in the middle of the window, the top-left corner at the bars.
        expectNear(lb.toScreen({0, 0}), {c.w / 2.0f, c.h / 2.0f}, 1e-2f);
        expectNear(lb.toScreen({-540, 960}), {c.left, c.top}, 1e-2f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{-500, 900}, Vec2{321, -777}})
            expectNear(lb.toCanvas(lb.toScreen(p)), p, 1e-2f);
    }
    EXPECT_FALSE(fitCanvas(1920, 1080).insideCanvas(fitCanvas(1920, 1080).toCanvas({10, 500})));
}

// Matching the height fills a wide window's height; matching the width fills a tall one's width.
TEST(Letterbox, FollowsTheScalersMatch) {
    struct ScalerCase {
        int w, h;
        float match, scale;
    };
    for (const ScalerCase& c :
         {ScalerCase{1280, 1024, 1.0f, 1024 / 1920.0f}, ScalerCase{1080, 2400, 0.0f, 1.0f},
          ScalerCase{540, 960, 1.0f, 0.5f},
          // Narrower than the canvas with the height matched: the whole width stays in view.
          ScalerCase{540, 1200, 1.0f, 0.5f}}) {
        platform::CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        const Letterbox lb = fitCanvas(c.w, c.h, scaler);
        EXPECT_NEAR(lb.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
        expectNear(lb.toScreen({0, 0}), {c.w / 2.0f, c.h / 2.0f}, 1e-2f);
    }
}

// A small scene: a backdrop picture, a panel with buttons, a square holding a piece.
class HitTestScene : public ::testing::Test {
  protected:
    void SetUp() override {
        board = &root.addChild("Board");
        board->size = {1000, 1000};
        board->addPicture("board");
        square = &root.addChild("Square");
        square->localPosition = {100, 100};
        square->size = {66, 66};
        square->addButton();
        piece = &square->addChild("Piece");
        piece->size = {56, 56};
        piece->addPicture("piece_red");
        piece->addButton();
        panel = &root.addChild("Panel");
        panel->size = {1080, 1920};
        panel->addPicture("panel_backdrop");
        ok = &panel->addChild("Ok");
        ok->localPosition = {0, -300};
        ok->size = {300, 100};
        ok->addPicture("button_green");
        ok->addButton();
        caption = &ok->addChild("Label");
        caption->size = {280, 60};
        caption->addPicture("icon_video");  // a picture inside the button
        slider = &panel->addChild("Switch");
        slider->localPosition = {0, 300};
        slider->size = {200, 80};
        slider->addSlider();
        field = &panel->addChild("Name");
        field->localPosition = {0, 0};
        field->size = {560, 100};
        field->addInput();
    }

    Element root{"root"};
    Element *board, *square, *piece, *panel, *ok, *caption, *slider, *field;
};

TEST_F(HitTestScene, APanelOnTopTakesThePressAndBlocksWhatIsBelow) {
    EXPECT_EQ(hitTest(root, {0, -300}).element, ok);
    EXPECT_EQ(hitTest(root, {0, -300}).kind, ControlKind::Button);
    EXPECT_EQ(hitTest(root, {0, 300}).kind, ControlKind::Slider);
    EXPECT_EQ(hitTest(root, {0, 0}).kind, ControlKind::Input);
    // The backdrop is a picture over the board: the piece under it cannot be pressed.
    EXPECT_EQ(hitTest(root, {100, 100}).element, nullptr);
    panel->setActive(false);
    EXPECT_EQ(hitTest(root, {100, 100}).element, piece);
    EXPECT_EQ(hitTest(root, {0, -300}).element, nullptr);  // inactive panels take nothing
}

TEST_F(HitTestScene, APictureInsideAButtonPassesThePressToTheButton) {
    EXPECT_EQ(hitTest(root, {100, -300}).element, ok);  // on the caption picture
}

TEST_F(HitTestScene, ASwitchedOffButtonPassesThePressUpAndANonInteractableOneSwallowsIt) {
    panel->setActive(false);
    piece->button->enabled = false;
    EXPECT_EQ(hitTest(root, {100, 100}).element, square);
    piece->button->enabled = true;
    piece->button->interactable = false;
    EXPECT_EQ(hitTest(root, {100, 100}).element, nullptr);
    // Beside the piece but on its square, the square takes it.
    piece->button->interactable = true;
    EXPECT_EQ(hitTest(root, {100 + 31, 100}).element, square);
    // On the bare board nothing reacts.
    EXPECT_EQ(hitTest(root, {-300, -300}).element, nullptr);
}

TEST_F(HitTestScene, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    panel->setActive(false);
    square->rotation = 45;
    square->scale = {2, 2};
    // The piece's corner region, turned by 45 degrees, is no longer under (100 + 50, 100 + 50)...
    EXPECT_EQ(hitTest(root, {100 + 55, 100 + 55}).element, nullptr);
    // ...but its doubled size reaches 55 units straight to the right.
    EXPECT_EQ(hitTest(root, {100 + 55, 100}).element, piece);
}

TEST(InTree, FindsOnlyElementsBelowTheRoot) {
    Element root("root"), other("other");
    Element& child = root.addChild("a").addChild("b");
    EXPECT_TRUE(inTree(root, &child));
    EXPECT_TRUE(inTree(root, &root));
    EXPECT_FALSE(inTree(root, &other));
    EXPECT_FALSE(inTree(root, nullptr));
}

}  // namespace
