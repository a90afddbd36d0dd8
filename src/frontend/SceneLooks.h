#pragma once
// What the renderer reads off an element beyond its own picture and label: the state of the
// control or piece it belongs to.
#include "engine/Element.h"
#include "frontend/Pictures.h"

namespace platform::sdl {

inline Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A pill behind a label that shows nothing (the coins of a seat not in play).
inline bool emptyPill(const Element& e) {
    if (pictureVariant(e.picture->sprite, e.size.x, e.size.y) != "coin_bar") return false;
    for (const auto& c : e.children())
        if (c->label && !c->label->text.empty()) return false;
    return true;
}

// A piece that may move: the renderer puts a ring under it.
inline bool movable(const Element& e) {
    return e.button && e.button->enabled && e.picture && e.picture->sprite.starts_with("piece_");
}

// The moveable piece's ring: this many times its square's side.
inline constexpr float kMoveRingSide = 1.25f;

// The switch whose knob `e` is, if it is one.
inline const Slider* switchOf(const Element& e) {
    const Element* track = e.parent();
    return track != nullptr && track->slider && track->slider->handle == &e ? track->slider.get()
                                                                            : nullptr;
}

// How much wider and taller than its button the ring around a chosen option is drawn.
inline constexpr float kChoiceRingGrow = 22.0f;

// A button that takes no presses beside siblings of its size that do: the chosen option of a
// row (the local tab's player count).
inline bool chosenOption(const Element& e) {
    if (!e.button || e.button->interactable || e.parent() == nullptr) return false;
    for (const auto& s : e.parent()->children())
        if (s.get() != &e && s->activeSelf() && s->button && s->button->interactable &&
            s->size == e.size)
            return true;
    return false;
}

}  // namespace platform::sdl
