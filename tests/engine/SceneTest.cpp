#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"

using namespace platform;

namespace {

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// ---- controls ----

TEST(Slider, NotifiesOnceForADifferentValueAndNeverForTheSameOne) {
    struct Case {
        const char* name;
        float start;
        float set;
        std::vector<float> notified;
    };
    const Case cases[] = {
        {"new value", 0.0f, 0.5f, {0.5f}},      {"same value", 0.5f, 0.5f, {}},
        {"clamped above", 0.0f, 1.5f, {1.0f}},  {"clamped to the present value", 1.0f, 7.0f, {}},
        {"clamped below", 0.3f, -2.0f, {0.0f}}, {"not a number", 0.3f, std::nanf(""), {}},
    };
    for (const Case& c : cases) {
        Slider s;
        s.setValueWithoutNotify(c.start);
        std::vector<float> got;
        s.onValueChanged.add([&](float v) { got.push_back(v); });
        s.setValue(c.set);
        EXPECT_EQ(got, c.notified) << c.name;
        EXPECT_FALSE(std::isnan(s.value())) << c.name;
    }
    Slider quiet;
    int calls = 0;
    quiet.onValueChanged.add([&](float) { ++calls; });
    quiet.setValueWithoutNotify(0.7f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(quiet.value(), 0.7f);
}

TEST(InputField, CutsToTheCharacterLimitAndNotifiesOnlyOnChange) {
    InputField f;
    f.characterLimit = 4;
    std::vector<std::string> seen;
    f.onValueChanged.add([&](const std::string& t) { seen.push_back(t); });
    f.setText("Şükrü Bey");  // multi-byte letters count once
    f.setText("Şükrü");      // cut to the same text: no news
    f.setText("ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"Şükr", "ab"}));
    EXPECT_EQ(utf8Truncate("ğğğ", 0), "");
    EXPECT_EQ(utf8Truncate("ğğğ", 5), "ğğğ");
}

TEST(InputField, TakesNoControlCharactersOrBrokenBytesBeforeTheLimitIsCounted) {
    InputField f;
    f.characterLimit = 4;
    f.setText(
        "\n\tAd\x1b"
        "a\u202E!!");
    EXPECT_EQ(f.text, "Ada!");
    f.setText(
        "Ad\xFF"
        "a");
    EXPECT_EQ(f.text,
              "Ad\uFFFD"
              "a");
}

TEST(Event, ListenersAddedWhileFiringWaitForTheNextFiring) {
    Event<> e;
    int first = 0, added = 0;
    e.add([&] {
        ++first;
        e.add([&] { ++added; });
    });
    e();
    EXPECT_EQ(added, 0);
    e();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 1);
}

TEST(CanvasScaler, BlendsWidthAndHeightMatchInLogSpace) {
    struct Case {
        float w, h, match, factor;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {2160, 1920, 0.0f, 2.0f},
        {2160, 1920, 1.0f, 1.0f},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
        {1080, 3840, 0.25f, 1.189207f},
        {0, 1920, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        CanvasScaler s;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.scaleFactor(c.w, c.h), c.factor, 1e-5f)
            << c.w << "x" << c.h << " m" << c.match;
    }
}

// ---- the tree ----

class SceneTest : public ::testing::Test {
  protected:
    Engine engine;
    Element& root = engine.root();
};

TEST_F(SceneTest, WorldAndLocalPositionFollowParentScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 parentPos, parentScale;
        float parentRotation;
        Vec2 local, world;
    };
    const Case cases[] = {
        {"plain", {10, 0}, {1, 1}, 0, {1, 2}, {11, 2}},
        {"scaled", {10, 0}, {2, 3}, 0, {1, 2}, {12, 6}},
        {"rotated", {10, 0}, {1, 1}, 90, {1, 0}, {10, 1}},
        {"scaled and rotated", {10, 5}, {2, 2}, 90, {1, 0}, {10, 7}},
        {"rotated back", {0, 0}, {0.5f, 0.5f}, -90, {4, 0}, {0, -2}},
    };
    for (const Case& c : cases) {
        Element& p = root.addChild(c.name);
        p.localPosition = c.parentPos;
        p.scale = c.parentScale;
        p.rotation = c.parentRotation;
        Element& child = p.addChild();
        child.localPosition = c.local;
        Element& grandchild = child.addChild();  // at the child's origin
        expectNear(child.worldPosition(), c.world, c.name);
        expectNear(grandchild.worldPosition(), c.world, std::string(c.name) + " grandchild");
        expectNear(p.toLocal(c.world), c.local, std::string(c.name) + " back to local");
        child.setWorldPosition({3, 4});
        expectNear(child.worldPosition(), {3, 4}, std::string(c.name) + " set world");
    }
}

TEST_F(SceneTest, ReparentingAppendsLastAndKeepsTheWorldPosition) {
    Element& square = root.addChild("square");
    square.localPosition = {50, 50};
    square.scale = {2, 2};
    square.rotation = 45;
    Element& first = square.addChild("first");
    Element& other = root.addChild("other");
    other.localPosition = {-5, 7};
    Element& piece = other.addChild("piece");
    piece.localPosition = {1, 1};
    const Vec2 world = piece.worldPosition();

    piece.setParent(square);
    EXPECT_EQ(piece.parent(), &square);
    EXPECT_EQ(other.childCount(), 0u);
    ASSERT_EQ(square.childCount(), 2u);
    EXPECT_EQ(square.child(0), &first);
    EXPECT_EQ(square.child(1), &piece);
    expectNear(piece.worldPosition(), world, "world kept");

    // Put again on the same square: it becomes the last occupant.
    first.setParent(square);
    EXPECT_EQ(square.child(0), &piece);
    EXPECT_EQ(square.child(1), &first);
    first.setSiblingIndex(0);
    EXPECT_EQ(square.child(0), &first);
    EXPECT_EQ(first.siblingIndex(), 0u);
    first.setAsLastSibling();
    EXPECT_EQ(square.child(1), &first);

    const Vec2 local = piece.localPosition;
    piece.setParent(other, false);
    EXPECT_EQ(other.child(0), &piece);
    EXPECT_EQ(piece.localPosition, local);
    expectNear(piece.worldPosition(), Vec2{-5, 7} + local, "local kept");
}

TEST_F(SceneTest, FindAllByTagWalksTheTreeInOrder) {
    Element& a = root.addChild("a");
    a.tag = "klon";
    Element& b = a.addChild("b");
    b.tag = "piececounter";
    Element& c = a.addChild("c");
    c.tag = "klon";
    Element& d = root.addChild("d");
    d.tag = "klon";
    EXPECT_EQ(findAllByTag(root, "klon"), (std::vector<Element*>{&a, &c, &d}));
    EXPECT_EQ(findAllByTag(root, "none"), std::vector<Element*>{});
    EXPECT_EQ(countChildrenWithTag(a, "klon"), 1u);
    EXPECT_EQ(root.find("c"), &c);
    EXPECT_EQ(root.find("zz"), nullptr);
    // A path names children level by level; a name further down does not match.
    EXPECT_EQ(root.findPath("a/c"), &c);
    EXPECT_EQ(root.findPath("c"), nullptr);
    EXPECT_EQ(root.findPath("a/zz"), nullptr);
    EXPECT_EQ(root.findPath(""), &root);
}

TEST_F(SceneTest, APressReachesOnlyAnActiveEnabledInteractableButton) {
    Element& panel = root.addChild("panel");
    Element& e = panel.addChild("button");
    int clicks = 0;
    e.addButton().onClick.add([&] { ++clicks; });
    struct Case {
        const char* name;
        bool panelActive, active, enabled, interactable, reacts;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"panel hidden", false, true, true, true, false},
        {"hidden", true, false, true, true, false},
        {"disabled", true, true, false, true, false},
        {"not interactable", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        panel.setActive(c.panelActive);
        e.setActive(c.active);
        e.button->enabled = c.enabled;
        e.button->interactable = c.interactable;
        const int before = clicks;
        EXPECT_EQ(press(e), c.reacts) << c.name;
        EXPECT_EQ(clicks - before, c.reacts ? 1 : 0) << c.name;
        e.button->invoke();  // code invokes it whatever the flags
        EXPECT_EQ(clicks - before, c.reacts ? 2 : 1) << c.name;
    }
}

// ---- instantiate ----

struct Token : Cloneable<Token> {
    int value = 0;
    Element* badge = nullptr;  // wired to its own child once the copy exists
    int wired = 0;
    void onInstantiated() override {
        ++wired;
        badge = element().find("badge");
        if (element().button) element().button->onClick.add([this] { value += 100; });
    }
};
struct Plain : Behaviour {};  // never on a template: not copied

TEST_F(SceneTest, InstantiateCopiesTheWholeTreeAndWiresTheCopy) {
    SkeletonData dice{"dice", {{"roll", 1.0}}};
    Element& tpl = root.addChild("template");
    tpl.tag = "klon";
    tpl.localPosition = {3, 4};
    tpl.scale = {2, 2};
    tpl.rotation = 10;
    tpl.size = {40, 50};
    tpl.addLabel("7").fontSize = 22;
    tpl.addPicture("red").color = Color{1, 0, 0, 0.5f};
    int templateClicks = 0;
    tpl.addButton().onClick.add([&] { ++templateClicks; });
    tpl.button->interactable = false;
    tpl.addSkeleton().setData(&dice);
    Element& knob = tpl.addChild("knob");
    tpl.addSlider().setValueWithoutNotify(0.25f);
    tpl.slider->handle = &knob;
    Element& badge = tpl.addChild("badge");
    badge.addInput().text = "name";
    badge.setActive(false);
    Element& deep = badge.addChild("deep");
    deep.tag = "piececounter";
    Token& token = tpl.addBehaviour<Token>();
    token.value = 5;
    tpl.addBehaviour<Plain>();

    Element& parent = root.addChild("board");
    parent.addChild("earlier");
    Element& copy = instantiate(tpl, parent);

    EXPECT_EQ(parent.child(1), &copy);  // the last child
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.name, "template");
    EXPECT_EQ(copy.tag, "klon");
    EXPECT_EQ(copy.localPosition, (Vec2{3, 4}));
    EXPECT_EQ(copy.scale, (Vec2{2, 2}));
    EXPECT_EQ(copy.rotation, 10);
    EXPECT_EQ(copy.size, (Vec2{40, 50}));
    ASSERT_TRUE(copy.label && copy.picture && copy.button && copy.slider && copy.skeleton);
    EXPECT_EQ(copy.label->text, "7");
    EXPECT_EQ(copy.label->fontSize, 22);
    EXPECT_EQ(copy.picture->sprite, "red");
    EXPECT_EQ(copy.picture->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(copy.button->interactable);
    EXPECT_FLOAT_EQ(copy.slider->value(), 0.25f);
    EXPECT_EQ(copy.slider->handle, copy.find("knob"));  // its own knob
    EXPECT_EQ(copy.skeleton->data(), &dice);
    ASSERT_EQ(copy.childCount(), 2u);
    Element& copiedBadge = *copy.child(1);
    EXPECT_NE(&copiedBadge, &badge);
    EXPECT_FALSE(copiedBadge.activeSelf());
    EXPECT_EQ(copiedBadge.input->text, "name");
    EXPECT_EQ(copiedBadge.child(0)->tag, "piececounter");
    EXPECT_EQ(findAllByTag(copy, "piececounter").size(), 1u);

    Token* t = copy.behaviour<Token>();
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, &token);
    EXPECT_EQ(&t->element(), &copy);
    EXPECT_EQ(t->value, 5);
    EXPECT_EQ(t->wired, 1);
    EXPECT_EQ(t->badge, &copiedBadge);  // the whole tree existed when it was wired
    EXPECT_EQ(copy.behaviour<Plain>(), nullptr);
    EXPECT_EQ(token.wired, 0);

    // The copy's button runs only what the copy wired.
    copy.button->invoke();
    EXPECT_EQ(templateClicks, 0);
    EXPECT_EQ(t->value, 105);

    // And the copy is independent of the template.
    copy.label->text = "8";
    copiedBadge.name = "renamed";
    EXPECT_EQ(tpl.label->text, "7");
    EXPECT_EQ(badge.name, "badge");
}

// ---- destroy ----

struct Tracked : Behaviour {
    bool* alive;
    explicit Tracked(bool* flag) : alive(flag) { *alive = true; }
    ~Tracked() override { *alive = false; }
};

TEST_F(SceneTest, DestroyDetachesNowStopsRoutinesAndFreesAtTheFrameEnd) {
    Element& square = root.addChild("square");
    Element& piece = square.addChild("piece");
    Element& inner = piece.addChild("inner");
    bool pieceAlive = false, innerAlive = false;
    Tracked& p = piece.addBehaviour<Tracked>(&pieceAlive);
    Tracked& i = inner.addBehaviour<Tracked>(&innerAlive);
    auto forever = []() -> Routine {
        for (;;)
            co_await waitFrame();
    };
    p.StartCoroutine(forever());
    i.StartCoroutine(forever());
    EXPECT_EQ(engine.routineCount(), 2u);

    destroy(piece);
    EXPECT_EQ(square.childCount(), 0u);
    EXPECT_EQ(root.find("piece"), nullptr);
    EXPECT_TRUE(piece.destroyed());
    EXPECT_TRUE(inner.destroyed());
    EXPECT_FALSE(piece.activeInHierarchy());
    EXPECT_EQ(engine.routineCount(), 0u);  // a child's routines too
    EXPECT_TRUE(pieceAlive);               // still there for code running on it
    EXPECT_TRUE(innerAlive);
    destroy(piece);  // twice is harmless
    engine.step();
    EXPECT_FALSE(pieceAlive);
    EXPECT_FALSE(innerAlive);
}

// A behaviour that destroys something else while it is released.
struct Chain : Behaviour {
    Element* next = nullptr;
    ~Chain() override {
        if (next != nullptr) destroy(*next);
    }
};

TEST_F(SceneTest, ReleasingAnElementMayDestroyOthers) {
    Element& a = root.addChild("a");
    Element& b = root.addChild("b");
    bool bAlive = false;
    b.addBehaviour<Tracked>(&bAlive);
    a.addBehaviour<Chain>().next = &b;
    destroy(a);
    engine.step();
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_FALSE(bAlive);
}

}  // namespace
