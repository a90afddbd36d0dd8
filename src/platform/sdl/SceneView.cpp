#include "platform/sdl/SceneView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::sdl {

// The child's offset is scaled first, then turned by the parent's rotation. With a parent at (100,
// 0), scale 2 and no rotation, a child at (10, 5) lands at (120, 10).
WorldTransform WorldTransform::child(const Element& e) const {
    return {position + rotated(e.localPosition * scale, rotation), scale * e.scale,
            rotation + e.rotation};
}

Vec2 WorldTransform::apply(Vec2 local) const {
    return position + rotated(local * scale, rotation);
}

Vec2 WorldTransform::toLocal(Vec2 world) const {
    // Undoes apply() in reverse order: the shift, then the rotation, then the scale. Dividing
    // before turning back would be wrong when the two scales differ.
    const Vec2 rel = rotated(world - position, -rotation);
    if (scale.x == 0 || scale.y == 0) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return {rel.x / scale.x, rel.y / scale.y};
}

WorldTransform transformOf(const Element& e) {
    if (e.parent() == nullptr) return {e.localPosition, e.scale, e.rotation};
    return transformOf(*e.parent()).child(e);
}

std::array<Vec2, 4> worldCorners(const WorldTransform& t, Vec2 size) {
    const float w = size.x / 2, h = size.y / 2;
    // A negative scale mirrors the points but keeps their order in the array, so the first corner
    // is then no longer the top left on screen.
    return {t.apply({-w, h}), t.apply({w, h}), t.apply({w, -h}), t.apply({-w, -h})};
}

bool contains(const WorldTransform& t, Vec2 size, Vec2 world) {
    const Vec2 l = t.toLocal(world);
    // NaN fails both comparisons, so a flattened element contains nothing.
    return std::abs(l.x) <= size.x / 2 && std::abs(l.y) <= size.y / 2;
}

Letterbox fitCanvas(int outputWidth, int outputHeight) {
    Letterbox lb;
    lb.outputWidth = outputWidth;
    lb.outputHeight = outputHeight;
    const float w = static_cast<float>(std::max(1, outputWidth));
    const float h = static_cast<float>(std::max(1, outputHeight));
    lb.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    lb.left = (w - kCanvasWidth * lb.scale) / 2;
    lb.top = (h - kCanvasHeight * lb.scale) / 2;
    return lb;
}

namespace {
// An element with only a label does not block, so a press on a caption reaches whatever lies under
// it.
bool blocks(const Element& e) {
    return (e.picture && e.picture->sprite != kTintGroup) || e.button || e.slider || e.input;
}
}  // namespace

Hit hitTest(Element& root, Vec2 world) {
    const Element* top = nullptr;
    forEachActive(root, transformOf(root), [&](const Element& e, const WorldTransform& t) {
        // Overwritten at each match: the last one in drawing order is the topmost.
        if (blocks(e) && contains(t, e.size, world)) top = &e;
    });
    for (auto* e = const_cast<Element*>(top); e != nullptr; e = e->parent()) {
        // A disabled button is passed over, but a slider or input on the same element is still
        // tried before the walk moves up.
        if (e->button && e->button->enabled)
            return e->button->interactable ? Hit{e, ControlKind::Button} : Hit{};
        if (e->slider) return e->slider->interactable ? Hit{e, ControlKind::Slider} : Hit{};
        if (e->input) return e->input->interactable ? Hit{e, ControlKind::Input} : Hit{};
    }
    return {};
}

bool inTree(const Element& root, const Element* candidate) {
    if (candidate == nullptr) return false;
    // Only addresses are compared and the candidate is never read through, so it may point to an
    // element that is gone. Inactive elements are searched too.
    if (&root == candidate) return true;
    for (const auto& c : root.children())
        if (inTree(*c, candidate)) return true;
    return false;
}

}  // namespace platform::sdl
