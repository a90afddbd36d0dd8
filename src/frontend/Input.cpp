#include "frontend/Input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/App.h"
#include "frontend/SceneLooks.h"
#include "frontend/SceneView.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"

namespace platform::sdl {

namespace {

// Keys reach what the mouse would: a press at the element's centre lands on it or on a control
// it lies in (a piece's square), not on a panel or card drawn over it.
bool uncovered(Element& root, Element& e) {
    const Hit hit = hitTest(root, e.worldPosition());
    for (const Element* p = &e; p != nullptr; p = p->parent())
        if (p == hit.element) return true;
    return false;
}

}  // namespace

void popUtf8(std::string& s) {
    while (!s.empty()) {
        const auto byte = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((byte & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

bool InputRouter::editing() const {
    return focused_ != nullptr && inTree(*root_, focused_) && focused_->input &&
           focused_->input->focused && focused_->activeInHierarchy();
}

void InputRouter::endEditing() {
    selectAll_ = false;
    if (editing()) {
        focused_->input->focused = false;
        focused_->input->onEndEdit(focused_->input->text);
    }
    focused_ = nullptr;
}

namespace {

// A slider with a knob is a two-position switch: its value is only ever 0 or 1.
bool isSwitch(const Element& e) {
    return e.slider && e.slider->handle != nullptr;
}

// How far along its width (0..1, mirroring followed) a world point lies on a slider.
std::optional<float> alongSlider(const Element& slider, Vec2 world) {
    const Vec2 local = transformOf(slider).toLocal(world);
    if (std::isnan(local.x) || slider.size.x <= 0) return std::nullopt;
    return std::clamp(local.x / slider.size.x + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void InputRouter::dragSlider(Vec2 world) {
    if (dragging_ == nullptr || !inTree(*root_, dragging_) || !dragging_->slider) {
        dragging_ = nullptr;
        return;
    }
    const auto along = alongSlider(*dragging_, world);
    if (!along) return;
    if (!isSwitch(*dragging_)) {
        dragging_->slider->setValue(*along);
        return;
    }
    // A switch follows a drag only once it is one (a press that stays put flips it on
    // release), and then to the end nearer the pointer.
    constexpr float kDragFraction = 0.15f;
    if (!switchDragged_ && std::abs(*along - pressedAlong_) < kDragFraction) return;
    switchDragged_ = true;
    dragging_->slider->setValue(*along >= 0.5f ? 1.0f : 0.0f);
}

void InputRouter::pointerDown(Vec2 world) {
    const Hit hit = hitTest(*root_, world);
    if (hit.element != focused_) endEditing();
    pressed_ = nullptr;
    dragging_ = nullptr;
    Element* knobOf =
        hit.kind == ControlKind::Button && switchOf(*hit.element) ? hit.element->parent() : nullptr;
    if (knobOf != nullptr && !knobOf->slider->interactable) return;
    switch (knobOf != nullptr ? ControlKind::Slider : hit.kind) {
        case ControlKind::Button:
            pressed_ = hit.element;
            break;
        case ControlKind::Slider:
            dragging_ = knobOf != nullptr ? knobOf : hit.element;
            switchDragged_ = false;
            pressedAlong_ = alongSlider(*dragging_, world).value_or(0.5f);
            dragSlider(world);
            break;
        case ControlKind::Input:
            if (focused_ != hit.element) selectAll_ = true;
            focused_ = hit.element;
            focused_->input->focused = true;
            break;
        case ControlKind::None:
            break;
    }
}

void InputRouter::pointerMove(Vec2 world) {
    if (dragging_ != nullptr) dragSlider(world);
}

void InputRouter::pointerUp(Vec2 world) {
    if (dragging_ != nullptr) {
        dragSlider(world);
        // A press on a switch, knob or track, that did not drag it flips it, as its knob does.
        if (inTree(*root_, dragging_) && isSwitch(*dragging_) && !switchDragged_) {
            Element& knob = *dragging_->slider->handle;
            if (knob.button && knob.button->enabled && knob.button->interactable)
                press(knob);
            else
                dragging_->slider->setValue(dragging_->slider->value() >= 0.5f ? 0.0f : 1.0f);
        }
        dragging_ = nullptr;
    }
    if (pressed_ == nullptr) return;
    // A click is a press and a release on the same control, as on phones and desktops.
    const Hit hit = hitTest(*root_, world);
    if (hit.kind == ControlKind::Button && hit.element == pressed_) press(*hit.element);
    pressed_ = nullptr;
}

void InputRouter::text(std::string_view utf8) {
    if (!editing()) return;
    focused_->input->setText((selectAll_ ? std::string() : focused_->input->text) +
                             std::string(utf8));
    selectAll_ = false;
}

std::vector<Element*> InputRouter::moveablePieces() const {
    std::vector<Element*> out;
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return out;
    for (board::Player* seat : gm->players) {
        if (seat == nullptr) continue;
        for (board::Piece* p : seat->pieces) {
            Element& e = p->element();
            if (e.destroyed() || !e.activeInHierarchy() || !e.button || !e.button->enabled ||
                !e.button->interactable || !uncovered(*root_, e))
                continue;
            out.push_back(&e);
        }
    }
    return out;
}

Element* InputRouter::validHighlight() const {
    if (highlight_ == nullptr) return nullptr;
    for (Element* e : moveablePieces())
        if (e == highlight_) return e;
    return nullptr;
}

const Element* InputRouter::highlighted() const {
    return validHighlight();
}

void InputRouter::cycleHighlight(int step) {
    const auto pieces = moveablePieces();
    if (pieces.empty()) {
        highlight_ = nullptr;
        return;
    }
    const auto it = std::find(pieces.begin(), pieces.end(), validHighlight());
    const int n = static_cast<int>(pieces.size());
    int i = it == pieces.end() ? (step > 0 ? 0 : n - 1)
                               : ((static_cast<int>(it - pieces.begin()) + step) % n + n) % n;
    highlight_ = pieces[static_cast<std::size_t>(i)];
}

void InputRouter::moveHighlight(Vec2 direction) {
    Element* from = validHighlight();
    if (from == nullptr) return cycleHighlight(1);
    const Vec2 at = from->worldPosition();
    Element* best = nullptr;
    float bestScore = 0;
    for (Element* e : moveablePieces()) {
        if (e == from) continue;
        const Vec2 d = e->worldPosition() - at;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 0.5f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2 * across;  // prefer pieces straight ahead
        if (best == nullptr || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    if (best != nullptr)
        highlight_ = best;
    else
        cycleHighlight(direction.x + direction.y > 0 ? 1 : -1);
}

void InputRouter::key(Key k) {
    if (editing()) {
        switch (k) {
            case Key::Backspace: {
                std::string t = selectAll_ ? std::string() : focused_->input->text;
                if (!selectAll_) popUtf8(t);
                selectAll_ = false;
                focused_->input->setText(t);
                return;
            }
            case Key::Enter:
            case Key::Back:
                endEditing();
                return;
            case Key::Left:
            case Key::Right:
                selectAll_ = false;  // the caret goes to the end; typing appends
                return;
            default:
                return;  // the other keys type into the field
        }
    }
    switch (k) {
        case Key::Back:
            App::pressBackKey();
            break;
        case Key::Space:
            // Does nothing while the dice press is closed or a panel lies over the dice.
            if (auto* gm = match::GameManager::instance;
                gm != nullptr && gm->Dice != nullptr && uncovered(*root_, *gm->Dice))
                press(*gm->Dice);
            break;
        case Key::Tab:
            cycleHighlight(1);
            break;
        case Key::BackTab:
            cycleHighlight(-1);
            break;
        case Key::Left:
            moveHighlight({-1, 0});
            break;
        case Key::Right:
            moveHighlight({1, 0});
            break;
        case Key::Up:
            moveHighlight({0, 1});
            break;
        case Key::Down:
            moveHighlight({0, -1});
            break;
        case Key::Enter:
            if (Element* e = validHighlight()) press(*e);
            break;
        case Key::Backspace:
            break;
    }
}

void InputRouter::digit(int number) {
    if (editing() || number < 1 || number > 4) return;
    auto* gm = match::GameManager::instance;
    if (gm == nullptr || !gm->matchRunning()) return;
    const auto seat = static_cast<std::size_t>(gm->currentPlayerIndex);
    if (seat >= gm->players.size() || gm->players[seat]->isAI) return;
    for (board::Piece* p : gm->players[seat]->pieces)
        if (p->startingPositionIndex == number - 1 && uncovered(*root_, p->element()))
            press(p->element());
}

}  // namespace platform::sdl
