#include "frontend/SceneView.h"

#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace platform::sdl {

WorldTransform WorldTransform::child(const Element& e) const {
    return {position + rotated(e.localPosition * scale, rotation), scale * e.scale,
            rotation + e.rotation};
}

Vec2 WorldTransform::apply(Vec2 local) const {
    return position + rotated(local * scale, rotation);
}

Vec2 WorldTransform::toLocal(Vec2 world) const {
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
    return {t.apply({-w, h}), t.apply({w, h}), t.apply({w, -h}), t.apply({-w, -h})};
}

bool contains(const WorldTransform& t, Vec2 size, Vec2 world) {
    const Vec2 l = t.toLocal(world);
    // NaN fails both comparisons, so a flattened element contains nothing.
    return std::abs(l.x) <= size.x / 2 && std::abs(l.y) <= size.y / 2;
}

namespace {
// The canvas at `scale` output pixels per unit, centred in the output.
Letterbox centred(int outputWidth, int outputHeight, float scale) {
    Letterbox lb;
    lb.outputWidth = outputWidth;
    lb.outputHeight = outputHeight;
    lb.scale = scale;
    lb.left = (static_cast<float>(std::max(1, outputWidth)) - kCanvasWidth * scale) / 2;
    lb.top = (static_cast<float>(std::max(1, outputHeight)) - kCanvasHeight * scale) / 2;
    return lb;
}
}  // namespace

Letterbox fitCanvas(int outputWidth, int outputHeight) {
    const float w = static_cast<float>(std::max(1, outputWidth));
    const float h = static_cast<float>(std::max(1, outputHeight));
    return centred(outputWidth, outputHeight, std::min(w / kCanvasWidth, h / kCanvasHeight));
}

Letterbox fitCanvas(int outputWidth, int outputHeight, const CanvasScaler& scaler) {
    // The scaler's factor, but never past the window's edges: a window made narrower after the
    // start keeps the whole canvas in view (its controls stay reachable) between bars.
    const float w = static_cast<float>(std::max(1, outputWidth));
    const float h = static_cast<float>(std::max(1, outputHeight));
    return centred(
        outputWidth, outputHeight,
        std::min(scaler.scaleFactor(w, h), std::min(w / kCanvasWidth, h / kCanvasHeight)));
}

namespace {
bool blocks(const Element& e) {
    return (e.picture && e.picture->sprite != kTintGroup) || e.button || e.slider || e.input;
}
}  // namespace

Hit hitTest(Element& root, Vec2 world) {
    const Element* top = nullptr;
    forEachActive(root, transformOf(root), [&](const Element& e, const WorldTransform& t) {
        if (blocks(e) && contains(t, e.size, world)) top = &e;
    });
    for (auto* e = const_cast<Element*>(top); e != nullptr; e = e->parent()) {
        if (e->button && e->button->enabled)
            return e->button->interactable ? Hit{e, ControlKind::Button} : Hit{};
        if (e->slider) return e->slider->interactable ? Hit{e, ControlKind::Slider} : Hit{};
        if (e->input) return e->input->interactable ? Hit{e, ControlKind::Input} : Hit{};
    }
    return {};
}

bool coversCanvas(const Element& e) {
    return e.picture && e.size.x >= kCanvasWidth && e.size.y >= kCanvasHeight &&
           e.picture->color.a >= 0.5f &&
           (e.picture->sprite == "panel_backdrop" || e.picture->sprite == "house_ad_backdrop");
}

namespace {

// FNV-1a over the bytes of plain values and strings.
class Fingerprint {
  public:
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            mix(p[i]);
    }
    void add(const std::string& s) {
        add(s.size());
        for (const char c : s)
            mix(static_cast<unsigned char>(c));
    }
    void reset() { h_ = kSeed; }
    std::uint64_t value() const { return h_; }

  private:
    static constexpr std::uint64_t kSeed = 1469598103934665603ull;
    void mix(unsigned char c) { h_ = (h_ ^ c) * 1099511628211ull; }
    std::uint64_t h_ = kSeed;
};

void addElement(Fingerprint& f, const Element& e) {
    f.add(&e);
    f.add(e.localPosition);
    f.add(e.scale);
    f.add(e.rotation);
    f.add(e.size);
    f.add(e.childCount());
    if (e.picture) {
        f.add(e.picture->sprite);
        f.add(e.picture->color);
    }
    if (e.label) {
        f.add(e.label->text);
        f.add(e.label->color);
        f.add(e.label->fontSize);
        f.add(e.label->align);
        f.add(e.label->bold);
        f.add(e.label->richText);
    }
    if (e.button) f.add(static_cast<int>(e.button->enabled) * 2 + e.button->interactable);
    if (e.slider) f.add(e.slider->value());
    if (e.input) {
        f.add(e.input->text);
        f.add(e.input->interactable);
    }
    if (e.skeleton) {
        f.add(e.skeleton->data());
        f.add(e.skeleton->currentEntry());
        f.add(e.skeleton->atRest());
    }
}

}  // namespace

std::uint64_t sceneSignature(const Element& root) {
    Fingerprint f;
    auto walk = [&f](const Element& e, auto& self) -> void {
        if (coversCanvas(e)) f.reset();  // what lies below holds still
        addElement(f, e);
        for (const auto& c : e.children())
            if (c->activeSelf()) self(*c, self);
    };
    if (root.activeSelf()) walk(root, walk);
    return f.value();
}

std::uint64_t elementSignature(const Element& e) {
    Fingerprint f;
    addElement(f, e);
    return f.value();
}

bool inTree(const Element& root, const Element* candidate) {
    if (candidate == nullptr) return false;
    if (&root == candidate) return true;
    for (const auto& c : root.children())
        if (inTree(*c, candidate)) return true;
    return false;
}

}  // namespace platform::sdl
