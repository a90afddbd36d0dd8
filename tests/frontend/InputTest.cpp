// Input as a person gives it: clicks, drags, typing and the back key.
#include <gtest/gtest.h>

#include <functional>

#include "engine/App.h"
#include "engine/Engine.h"
#include "frontend/Input.h"
#include "frontend/SceneView.h"

namespace {

using platform::Element;
using namespace platform::sdl;

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        ok = &root().addChild("Ok");
        ok->localPosition = {0, -300};
        ok->size = {300, 100};
        ok->addPicture("button_green");
        ok->addButton().onClick.add([this] { ++okPresses; });
        other = &root().addChild("Other");
        other->localPosition = {0, 300};
        other->size = {300, 100};
        other->addButton().onClick.add([this] { ++otherPresses; });
        track = &root().addChild("Track");
        track->localPosition = {200, 0};
        track->size = {200, 80};
        track->addSlider().onValueChanged.add([this](float v) { values.push_back(v); });
        track->slider->setValueWithoutNotify(0.3f);
        field = &root().addChild("Field");
        field->localPosition = {-200, 0};
        field->size = {300, 80};
        field->addInput().characterLimit = 6;
        field->input->text = "Player";
        field->input->onEndEdit.add([this](const std::string& s) { ended.push_back(s); });
    }
    Element& root() { return engine.root(); }

    platform::Engine engine;
    InputRouter input{engine.root()};
    Element *ok, *other, *track, *field;
    int okPresses = 0, otherPresses = 0;
    std::vector<float> values;
    std::vector<std::string> ended;
};

TEST_F(Controls, AClickIsAPressAndAReleaseOnTheSameButton) {
    input.pointerDown({10, -300});
    EXPECT_EQ(okPresses, 0);  // nothing yet: the release decides
    EXPECT_EQ(input.pressed(), ok);
    input.pointerUp({20, -290});
    EXPECT_EQ(okPresses, 1);
    // Pressed on one, released on another: neither.
    input.pointerDown({0, -300});
    input.pointerUp({0, 300});
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(otherPresses, 0);
    // A button switched off between press and release does not react.
    input.pointerDown({0, -300});
    ok->button->interactable = false;
    input.pointerUp({0, -300});
    EXPECT_EQ(okPresses, 1);
}

TEST_F(Controls, SlidersFollowTheDragAcrossTheirWidth) {
    input.pointerDown({100, 0});  // the left end
    input.pointerMove({200, 0});
    input.pointerMove({400, 0});  // past the right end
    input.pointerUp({250, 0});
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_FLOAT_EQ(values[1], 0.5f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    EXPECT_FLOAT_EQ(values[3], 0.75f);
    input.pointerMove({100, 0});  // no longer dragging
    EXPECT_EQ(values.size(), 4u);
    // A mirrored track runs the other way.
    track->scale = {-1, 1};
    input.pointerDown({150, 0});
    EXPECT_FLOAT_EQ(track->slider->value(), 0.75f);
}

TEST_F(Controls, FieldsTakeTypingAfterAClickAndEndOnEnter) {
    input.text("x");
    EXPECT_EQ(field->input->text, "Player");  // not focused: nothing typed
    input.pointerDown({-200, 0});
    input.pointerUp({-200, 0});
    EXPECT_TRUE(input.editing());
    EXPECT_TRUE(input.allSelected());
    input.text("Ş");  // the first character replaces the selected text
    input.text("ü");
    EXPECT_EQ(field->input->text, "Şü");
    input.key(Key::Backspace);  // removes a whole two-byte letter
    EXPECT_EQ(field->input->text, "Ş");
    input.text("abcdefgh");  // cut at the field's limit of six characters
    EXPECT_EQ(field->input->text, "Şabcde");
    input.key(Key::Space);  // shortcuts are off while typing
    input.key(Key::Enter);
    EXPECT_FALSE(input.editing());
    EXPECT_FALSE(field->input->focused);
    EXPECT_EQ(ended, std::vector<std::string>{"Şabcde"});
}

TEST_F(Controls, ClickingElsewhereEndsTheEditAndBackspaceClearsASelection) {
    input.pointerDown({-200, 0});
    input.key(Key::Backspace);
    EXPECT_EQ(field->input->text, "");
    input.pointerDown({0, -300});
    EXPECT_FALSE(input.editing());
    EXPECT_EQ(ended, std::vector<std::string>{""});
}

TEST_F(Controls, EscapeIsTheBackKeyOfTheNextFrame) {
    input.key(Key::Back);
    EXPECT_FALSE(platform::App::backKeyDown());
    engine.step();
    EXPECT_TRUE(platform::App::backKeyDown());
    engine.step();
    EXPECT_FALSE(platform::App::backKeyDown());
}

TEST(PopUtf8, RemovesWholeCharacters) {
    const std::pair<std::string, std::string> cases[] = {{"abc", "ab"}, {"ağ", "a"}, {"İ", ""},
                                                         {"€", ""},     {"a😀", "a"}, {"", ""}};
    for (auto [in, want] : cases) {
        std::string s = in;
        popUtf8(s);
        EXPECT_EQ(s, want) << in;
    }
}

}  // namespace
