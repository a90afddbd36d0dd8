// The renderer's pixels: places, mirrors, turns, tints, text, the dice and the letterbox, drawn
// by SDL's software renderer into memory.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Element.h"
#include "engine/Skeleton.h"
#include "frontend/Pictures.h"
#include "frontend/Renderer.h"

#include <span>
#include <vector>

namespace {

using platform::Color;
using platform::Element;
using namespace platform::sdl;

class Render : public ::testing::Test {
  protected:
    void SetUp() override { open(1080, 1920); }
    void TearDown() override { close(); }
    void open(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        scene_ = std::make_unique<SceneRenderer>(renderer_);
    }
    void close() {
        scene_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }
    void draw() {
        const Letterbox box = fitCanvas(surface_->w, surface_->h);
        scene_->setPixelScale(box.scale);
        scene_->draw(root, box, 0.0, {});
        SDL_RenderPresent(renderer_);
    }
    // The pixel at a canvas point (origin at the centre, y up).
    Rgba at(float x, float y) const {
        const Letterbox box = fitCanvas(surface_->w, surface_->h);
        const platform::Vec2 s = box.toScreen({x, y});
        return pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Rgba pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return unpack(reinterpret_cast<const std::uint32_t*>(row)[x]);
    }
    Element& add(const std::string& name, platform::Vec2 at, platform::Vec2 size,
                 const std::string& sprite) {
        Element& e = root.addChild(name);
        e.localPosition = at;
        e.size = size;
        e.addPicture(sprite);
        return e;
    }
    static bool near(Rgba a, Rgba b, float eps = 0.06f) {
        return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
    }

    Element root{"root"};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

TEST_F(Render, PicturesLandWhereTheSceneSaysTintedByTheirColour) {
    add("Plain", {-300, 500}, {100, 100}, "").picture->color = Color::rgb(0, 200, 0);
    add("Red", {300, 500}, {56, 56}, "piece_red");
    Element& tinted = add("Tinted", {300, -500}, {100, 100}, "");
    tinted.picture->color = Color::rgb(255, 255, 255, 128);
    Element& hidden = add("Hidden", {0, 0}, {200, 200}, "");
    hidden.picture->color = Color::rgb(255, 0, 255);
    hidden.setActive(false);
    draw();
    EXPECT_TRUE(near(at(-300, 500), {0, 200 / 255.0f, 0, 1}));
    EXPECT_FALSE(near(at(-300 + 60, 500), {0, 200 / 255.0f, 0, 1}));  // just outside
    EXPECT_GT(at(300, 495).r, 0.6f);
    EXPECT_LT(at(300, 495).g, 0.4f);
    // Half-transparent white over the dark background: a mid grey.
    const Rgba half = at(300, -500);
    EXPECT_GT(half.r, 0.45f);
    EXPECT_LT(half.r, 0.7f);
    EXPECT_FALSE(near(at(0, 0), {1, 0, 1, 1}));  // inactive: not drawn
}

TEST_F(Render, MirroredAndTurnedElementsAreDrawnMirroredAndTurned) {
    // The turn arrow's tip points to the bottom-left; mirrored it points to the bottom-right.
    Element& plainArrow = add("Arrow", {-300, 0}, {200, 200}, "arrow");
    Element& mirrored = add("Mirrored", {300, 0}, {200, 200}, "arrow");
    mirrored.scale = {-1, 1};
    Element& turned = add("Turned", {0, -600}, {300, 20}, "");
    turned.rotation = 90;
    turned.picture->color = Color::rgb(255, 0, 0);
    draw();
    // The mirrored arrow is the plain one reflected: point for point, and the plain one is not
    // its own reflection.
    (void)plainArrow;
    int same = 0, asymmetric = 0, points = 0;
    for (float y = -90; y <= 90; y += 15)
        for (float x = 5; x <= 90; x += 15) {
            ++points;
            same += near(at(300 + x, y), at(-300 - x, y), 0.1f);
            asymmetric += !near(at(-300 + x, y), at(-300 - x, y), 0.1f);
        }
    EXPECT_GE(same, points - 2);  // allow for rounding at an edge or two
    EXPECT_GT(asymmetric, 5);
    // A 300 x 20 bar turned by a quarter turn stands upright.
    EXPECT_TRUE(near(at(0, -600 + 140), {1, 0, 0, 1}));
    EXPECT_FALSE(near(at(140, -600), {1, 0, 0, 1}));
}

TEST_F(Render, ATurnedBoardBringsEachColourToTheBottomLeft) {
    // Turned by a quarter turn per colour (counter-clockwise), colour c's base comes to the
    // bottom-left corner; the other corners follow in order.
    for (int colour = 0; colour < 4; ++colour) {
        root.setActive(true);
        Element& board = add("Board" + std::to_string(colour), {0, 0}, {1000, 1000}, "board");
        board.rotation = 90.0f * static_cast<float>(colour);
        draw();
        const platform::Vec2 corners[4] = {{-480, -300}, {-480, 300}, {480, 300}, {480, -300}};
        for (int k = 0; k < 4; ++k) {
            const Rgba c = at(corners[k].x, corners[k].y);
            EXPECT_TRUE(near(c, seatColour((colour + k) % 4), 0.12f))
                << "colour " << colour << " corner " << k << ": " << c.r << "," << c.g << ","
                << c.b;
        }
        board.setActive(false);
    }
}

TEST_F(Render, UnknownPicturesShowAsARoundedRectangleInTheirTint) {
    Element& e = add("Unknown", {0, 0}, {400, 200}, "not_drawn_yet");
    e.picture->color = Color::rgb(255, 128, 0);
    draw();
    EXPECT_TRUE(near(at(0, 0), {1, 128 / 255.0f, 0, 1}));
    EXPECT_TRUE(near(at(190, 0), {1, 128 / 255.0f, 0, 1}));
    EXPECT_FALSE(near(at(199, 99), {1, 128 / 255.0f, 0, 1}));  // the rounded corner
}

TEST_F(Render, LabelsAreDrawnInTheirColourAndAlignment) {
    Element& left = root.addChild("Left");
    left.localPosition = {0, 300};
    left.size = {800, 100};
    left.addLabel("IIIIIIII").fontSize = 80;
    left.label->align = platform::TextAlign::Left;
    left.label->color = Color::rgb(255, 255, 0);
    draw();
    // Yellow strokes near the left end of the box, nothing at its right end.
    int yellow = 0;
    for (int x = -400; x < -100; ++x)
        yellow += near(at(static_cast<float>(x), 300), {1, 1, 0, 1}, 0.2f);
    EXPECT_GT(yellow, 10);
    int right = 0;
    for (int x = 200; x < 400; ++x)
        right += near(at(static_cast<float>(x), 300), {1, 1, 0, 1}, 0.2f);
    EXPECT_EQ(right, 0);
}

// A tag that hides what follows is obeyed only by a label that takes markup: a typed name and a
// text field show it as typed.
TEST_F(Render, PlainLabelsAndTextFieldsShowTagsAsTyped) {
    struct Case {
        const char* name;
        float y;
        bool richText;
        bool field;
        bool visible;
    };
    const Case cases[] = {
        {"rich label", 500, true, false, false},
        {"plain label", 200, false, false, true},
        {"text field", -100, true, true, true},
    };
    for (const Case& c : cases) {
        Element& e = root.addChild(c.name);
        e.localPosition = {0, c.y};
        e.size = {800, 100};
        auto& label = e.addLabel("<color=#00000000>IIIIIIII");
        label.fontSize = 60;
        label.color = Color::rgb(255, 255, 0);
        label.richText = c.richText;
        if (c.field) e.addInput().text = label.text;
    }
    draw();
    for (const Case& c : cases) {
        int yellow = 0;
        for (int x = -400; x < 400; ++x)
            yellow += near(at(static_cast<float>(x), c.y), {1, 1, 0, 1}, 0.2f);
        EXPECT_EQ(yellow > 10, c.visible) << c.name << ": " << yellow << " yellow pixels";
    }
}

TEST_F(Render, TheDiceShowsTheFaceOfItsDataSet) {
    platform::SkeletonData three{"dice_3", {{"animation", 1.0}}};
    Element& dice = add("Dice", {0, 0}, {240, 240}, "dice");
    dice.addSkeleton().setData(&three);
    draw();
    const auto dark = [](Rgba c) { return c.r + c.g + c.b < 1.2f; };
    // Face 3: pips on the diagonal, none at the middle of the left edge.
    const float step = 240 * 0.23f;  // pip offset: 23 of the face's 100 units
    EXPECT_TRUE(dark(at(0, 0)));
    EXPECT_TRUE(dark(at(step, step)));
    EXPECT_TRUE(dark(at(-step, -step)));
    EXPECT_FALSE(dark(at(-step, 0)));
    EXPECT_FALSE(dark(at(-step, step)));
}

TEST_F(Render, AWideWindowShowsTheCanvasBetweenBars) {
    close();
    open(1920, 1080);
    add("Full", {0, 0}, {1080, 1920}, "").picture->color = Color::rgb(250, 250, 250);
    draw();
    const Rgba bar = pixel(20, 540), inside = pixel(960, 540), edge = pixel(1920 - 20, 540);
    EXPECT_LT(bar.r + bar.g + bar.b, 0.3f);
    EXPECT_LT(edge.r + edge.g + edge.b, 0.3f);
    EXPECT_GT(inside.r, 0.95f);
    // The canvas is 1080 * 0.5625 = 607.5 pixels wide, centred.
    EXPECT_GT(pixel(960 - 300, 540).r, 0.95f);
    EXPECT_LT(pixel(960 - 310, 540).r, 0.3f);
}

// ---- what controls and pieces show of their state ----

TEST_F(Render, ASwitchShowsItsValueInTrackAndKnobWhoeverSetIt) {
    Element& track = add("Switch", {0, 0}, {200, 80}, "switch_track");
    auto& slider = track.addSlider();
    Element& knob = track.addChild("Knob");
    knob.size = {80, 80};
    knob.addPicture("switch_on");  // a stale picture: the value decides
    knob.addButton();
    slider.handle = &knob;
    slider.handleTravel = 50;
    const auto green = [](Rgba c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
    for (const float value : {0.0f, 1.0f, 0.0f}) {
        slider.setValueWithoutNotify(value);
        draw();
        const bool on = value > 0.5f;
        EXPECT_EQ(knob.localPosition.x, on ? 50.0f : -50.0f);
        // The track shows through where the knob is not.
        EXPECT_EQ(green(at(on ? -70 : 70, 0)), on) << "value " << value;
        // The knob: a green tick when on, none when off.
        int tick = 0;
        for (float y = -30; y <= 30; y += 3)
            for (float x = -30; x <= 30; x += 3)
                tick += green(at(knob.localPosition.x + x, y));
        EXPECT_EQ(tick > 5, on) << "value " << value << ": " << tick;
    }
}

TEST_F(Render, APieceThatMayMoveStandsOnAGlowingRing) {
    Element& square = add("Square", {0, 0}, {66, 66}, "");
    square.picture->color = Color::rgb(255, 255, 255);
    Element& piece = square.addChild("Piece");
    piece.size = {62, 62};
    piece.addPicture("piece_red");
    piece.addButton().enabled = false;
    draw();
    const Rgba still = at(0, 34.5f);  // just above the square, on the ring
    piece.button->enabled = true;
    draw();
    const Rgba moveable = at(0, 34.5f);
    EXPECT_TRUE(near(still, at(-500, 34.5f)));  // the background
    EXPECT_GT(moveable.r + moveable.g, 1.2f);   // the ring's yellow
}

// The seat on turn pulses: its avatar block is a tint group, and its pictures follow its tint
// frame by frame.
TEST_F(Render, ABlocksTintReachesThePicturesInIt) {
    Element& block = add("Block", {0, 0}, {380, 170}, "tint_group");
    Element& avatar = block.addChild("Avatar");
    avatar.size = {140, 140};
    avatar.addPicture("avatar_3");
    Element& coin = block.addChild("Coins");
    coin.localPosition = {0, -120};
    coin.size = {170, 56};
    coin.addPicture("coin");
    coin.addChild("Text").addLabel("1,2K");
    std::vector<Rgba> frames;
    for (const float grey : {1.0f, 0.3f}) {
        block.picture->color = {grey, grey, grey, 1};
        draw();
        frames.push_back(at(0, 0));
    }
    EXPECT_GT(frames[0].r, frames[1].r + 0.3f);
    // Nothing is drawn for the block itself: outside its pictures the background shows.
    EXPECT_TRUE(near(at(170, 60), at(-500, 60)));
}

TEST_F(Render, AnEmptyCoinPillIsNotDrawn) {
    Element& pill = add("Coins", {0, 0}, {170, 56}, "coin");
    Element& text = pill.addChild("CoinText");
    text.size = {150, 50};
    text.addLabel("");
    draw();
    EXPECT_TRUE(near(at(-60, 0), at(-500, 0)));  // the background
    text.label->text = "0,0K";
    draw();
    EXPECT_FALSE(near(at(-60, 0), at(-500, 0)));  // the coin at the pill's left end
}

TEST_F(Render, TheChosenOptionIsRingedAndAFieldThatTakesNoTypingIsFaded) {
    std::array<Element*, 3> options{};
    for (int i = 0; i < 3; ++i) {
        options[static_cast<std::size_t>(i)] =
            &add("Option" + std::to_string(i), {-330.0f + 330.0f * i, 400}, {280, 200}, "");
        options[static_cast<std::size_t>(i)]->addButton();
    }
    options[1]->button->interactable = false;  // the one chosen
    Element& field = add("Field", {0, -300}, {560, 100}, "");
    field.addInput();
    draw();
    const auto bright = [](Rgba c) { return c.r + c.g + c.b > 2.4f; };
    // The white ring just outside the chosen option only.
    EXPECT_FALSE(bright(at(-330, 400 + 100 + 8)));
    EXPECT_TRUE(bright(at(0, 400 + 100 + 8)));
    const Rgba open = at(0, -300);
    field.input->interactable = false;
    draw();
    const Rgba shut = at(0, -300);
    EXPECT_GT(open.r, shut.r + 0.3f);
}

TEST_F(Render, OnlyTheFocusedFieldShowsItsWholeTextSelected) {
    Element& a = add("A", {0, 300}, {560, 100}, "");
    a.addInput().text = "Ada";
    Element& b = add("B", {0, -300}, {560, 100}, "");
    b.addInput().text = "Bob";
    const float x = -560 * 0.44f + 560 * 0.06f + 8;  // inside the first letter's cell
    const auto blue = [](Rgba c) { return c.b > c.r + 0.2f; };
    scene_->setPixelScale(1);
    scene_->draw(root, fitCanvas(surface_->w, surface_->h), 0.0, {nullptr, nullptr, &a, true});
    SDL_RenderPresent(renderer_);
    EXPECT_TRUE(blue(at(x, 300 + 20)));
    EXPECT_FALSE(blue(at(x, -300 + 20)));
}

}  // namespace

TEST_F(Render, APictureTurnedByAnyAngleKeepsItsShape) {
    // The bonus wheel turns by any angle: a bar turned by 30 degrees covers its own axis and
    // nothing beyond its outline.
    Element& bar = add("Bar", {0, 0}, {600, 60}, "turned_bar");
    bar.picture->color = Color::rgb(255, 0, 0);
    bar.rotation = 30;
    draw();
    const Rgba red{1, 0, 0, 1};
    const float c = std::cos(30 * std::numbers::pi_v<float> / 180),
                s = std::sin(30 * std::numbers::pi_v<float> / 180);
    int onAxis = 0, off = 0, points = 0;
    for (float t = -250; t <= 250; t += 50) {
        ++points;
        onAxis += near(at(t * c, t * s), red, 0.15f);
        // 80 units beside the axis on either side lies outside the 60-unit bar.
        off += near(at(t * c - 80 * s, t * s + 80 * c), red, 0.3f);
        off += near(at(t * c + 80 * s, t * s - 80 * c), red, 0.3f);
    }
    EXPECT_EQ(onAxis, points);
    EXPECT_EQ(off, 0);
}

TEST_F(Render, TheSpinningWheelLeavesNoStrayTexelsAroundIt) {
    // Stray texels of a turned picture land outside its outline: around the disc and its ring
    // of lights, the background stays as it is at every angle of a spin.
    Element& disc = add("Disc", {0, 0}, {760, 760}, "wheel");
    Element& lights = add("Lights", {0, 0}, {840, 840}, "wheel_lights");
    disc.setActive(false);
    lights.setActive(false);
    draw();
    const Rgba background = at(0, 0);
    disc.setActive(true);
    lights.setActive(true);
    for (float angle : {17.0f, 45.0f, 123.0f, 250.0f}) {
        disc.rotation = angle;
        lights.rotation = -angle;
        draw();
        int stray = 0;
        for (float x = -500; x <= 500; x += 25)
            for (float y = -500; y <= 500; y += 25)
                if (x * x + y * y > 430.0f * 430.0f) stray += !near(at(x, y), background);
        EXPECT_EQ(stray, 0) << "at " << angle << " degrees";
    }
}

// What a capture hands its writer: every row, in order.
class Rows : public ImageWriter {
  public:
    bool rows(std::span<const std::uint32_t> argb) override {
        pixels.insert(pixels.end(), argb.begin(), argb.end());
        return true;
    }
    bool finish() override { return finished = true; }
    std::vector<std::uint32_t> pixels;
    bool finished = false;
};

// A screenshot from a small window draws the canvas a band at a time: turned, mirrored and
// nine-sliced pictures, texts and dice across the bands' edges come out exactly as the whole
// canvas drawn at once. A window of the canvas's size gives its own kept canvas, also the same.
TEST_F(Render, ACaptureInBandsHasThePixelsOfTheWholeCanvas) {
    add("Board", {0, 100}, {1000, 1000}, "board").rotation = 90;
    add("Wheel", {40, -500}, {760, 760}, "wheel").rotation = 37;
    add("Panel", {0, 700}, {900, 333}, "panel").picture->color = Color::rgb(250, 240, 230);
    add("Arrow", {-300, -130}, {200, 200}, "arrow").scale = {-1, 1};
    Element& text = add("Text", {0, 320}, {800, 120}, "");
    text.picture->color = Color::rgb(0, 0, 0, 0);
    text.addLabel("Kazanılan Toplam Altın").fontSize = 70;
    add("Die", {350, -807}, {150, 150}, "dice_face_5").rotation = 30;
    add("Ribbon", {-100, -260}, {800, 180}, "win_ribbon").rotation = -12;
    draw();  // the whole canvas at 1080 x 1920
    std::vector<std::uint32_t> whole(1080 * 1920);
    for (int y = 0; y < 1920; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch),
                    1080, whole.data() + y * 1080);
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        close();
        open(w, h);
        const Letterbox box = fitCanvas(w, h);
        scene_->setPixelScale(box.scale);
        scene_->update(root, box, 0.0, {});
        Rows rows;
        ASSERT_TRUE(scene_->capture(root, 0.0, {}, rows));
        EXPECT_TRUE(rows.finished);
        ASSERT_EQ(rows.pixels.size(), whole.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            differ += rows.pixels[i] != whole[i];
        EXPECT_EQ(differ, 0u);
    }
}

// The full-size pictures and texts a capture from a small window drew are kept for the next
// capture, and let go once none came for a while, also while the idle window draws nothing;
// the window's own stay.
TEST_F(Render, WhatACaptureDrewGoesOnceNoCaptureWantsIt) {
    close();
    open(540, 960);
    add("Board", {0, 100}, {1000, 1000}, "board");
    Element& text = add("Text", {0, 700}, {800, 120}, "");
    text.addLabel("Kazanılan Toplam Altın").fontSize = 70;
    const Letterbox box = fitCanvas(540, 960);
    scene_->setPixelScale(box.scale);
    scene_->update(root, box, 0.0, {});
    const SceneRenderer::Kept before = scene_->kept();
    Rows rows;
    ASSERT_TRUE(scene_->capture(root, 0.0, {}, rows));
    const SceneRenderer::Kept captured = scene_->kept();
    EXPECT_GE(captured.pictures, before.pictures * 4);  // the board at twice the scale, kept
    EXPECT_GT(captured.texts, before.texts);
    scene_->tidy(9.0);
    EXPECT_EQ(scene_->kept().pictures, captured.pictures);
    scene_->tidy(11.0);
    EXPECT_EQ(scene_->kept().pictures, before.pictures);
    EXPECT_EQ(scene_->kept().texts, before.texts);
}
