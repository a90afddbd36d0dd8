#pragma once
// How the window sees the scene: world transforms composed as the engine composes them, the
// letterboxed fit of the reference canvas into the window, and the hit test of a press.
#include <array>
#include <cstdint>

#include "engine/Element.h"
#include "engine/Math.h"

namespace platform::sdl {

inline constexpr float kCanvasWidth = 1080.0f;
// A picture that draws nothing itself: its colour tints the pictures below it (a group that
// pulses or fades as one).
inline constexpr const char* kTintGroup = "tint_group";
inline constexpr float kCanvasHeight = 1920.0f;

// An element's place in the world: position, scale (product down the tree) and rotation (sum),
// the same composition as Element::worldPosition, worldScale and worldRotation.
struct WorldTransform {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;

    WorldTransform child(const Element& e) const;
    Vec2 apply(Vec2 local) const;    // a local point of the element into the world
    Vec2 toLocal(Vec2 world) const;  // the inverse; {nan, nan} when a scale is zero
};

// The rectangle `size` centred on the element, in world coordinates: top-left, top-right,
// bottom-right, bottom-left (as seen with y up and no mirroring).
std::array<Vec2, 4> worldCorners(const WorldTransform& t, Vec2 size);
bool contains(const WorldTransform& t, Vec2 size, Vec2 world);

// The world transform of any element, from the root down.
WorldTransform transformOf(const Element& e);

// Visits the active elements below `root` (root included) in drawing order: parents before
// children, children in order. `fn(element, transform)`.
template <class F>
void forEachActive(const Element& root, const WorldTransform& rootTransform, F&& fn) {
    if (!root.activeSelf()) return;
    fn(root, rootTransform);
    for (const auto& c : root.children())
        if (c->activeSelf()) forEachActive(*c, rootTransform.child(*c), fn);
}

// The canvas fitted into a window of `width` x `height` pixels, keeping its aspect (bars on
// the sides or above and below). Canvas coordinates have their origin at the centre, y up.
struct Letterbox {
    int outputWidth = 0, outputHeight = 0;
    float scale = 1;  // output pixels per canvas unit
    float left = 0, top = 0;

    Vec2 toScreen(Vec2 canvas) const {
        return {left + (canvas.x + kCanvasWidth / 2) * scale,
                top + (kCanvasHeight / 2 - canvas.y) * scale};
    }
    Vec2 toCanvas(Vec2 screen) const {
        return {(screen.x - left) / scale - kCanvasWidth / 2,
                kCanvasHeight / 2 - (screen.y - top) / scale};
    }
    bool insideCanvas(Vec2 canvas) const {
        return canvas.x >= -kCanvasWidth / 2 && canvas.x <= kCanvasWidth / 2 &&
               canvas.y >= -kCanvasHeight / 2 && canvas.y <= kCanvasHeight / 2;
    }
};
Letterbox fitCanvas(int outputWidth, int outputHeight);
// The canvas scaled as `scaler` matches the window's width or height, centred; what does not fit
// is cut off at the edges.
Letterbox fitCanvas(int outputWidth, int outputHeight, const CanvasScaler& scaler);

enum class ControlKind { None, Button, Slider, Input };
struct Hit {
    Element* element = nullptr;
    ControlKind kind = ControlKind::None;
};

// What a press at `world` reaches: the topmost element under it that shows a picture or is a
// control blocks everything below; the press goes to the nearest control from it up the tree
// (a switched-off button passes it on to its parent). A control that does not accept presses
// swallows it. Only active elements count.
Hit hitTest(Element& root, Vec2 world);

// A panel over the whole canvas whose backdrop hides what lies below it well enough that it
// holds still while the panel is open (the window draws again only for what is above).
bool coversCanvas(const Element& e);

// A fingerprint of everything the window would draw of the tree under `root`, from the topmost
// panel that covers the canvas up: equal fingerprints, equal pictures (except what moves by
// itself with time, which the renderer reports).
std::uint64_t sceneSignature(const Element& root);
// The part of that fingerprint one element adds (its own fields, not its place in the world).
std::uint64_t elementSignature(const Element& e);

// Whether `candidate` is `root` or below it (a check before using a pointer kept across frames).
bool inTree(const Element& root, const Element* candidate);

}  // namespace platform::sdl
