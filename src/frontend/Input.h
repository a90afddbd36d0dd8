#pragma once
// Turns pointer, touch and keyboard input into what a person does in the scene: presses of the
// topmost control, slider drags (a slider with a knob is a switch: a press flips it, a drag
// snaps it to the nearer end), typing into text fields, the back key, and keyboard-only play
// (Space rolls, Tab and the arrows pick a moveable piece, Enter moves it, 1-4 move that piece).
#include <string_view>
#include <vector>

#include "engine/Element.h"
#include "engine/Math.h"

namespace platform::sdl {

enum class Key { Back, Space, Tab, BackTab, Left, Right, Up, Down, Enter, Backspace };

class InputRouter {
  public:
    explicit InputRouter(Element& root) : root_(&root) {}

    // Pointer positions are in canvas (world) coordinates.
    void pointerDown(Vec2 world);
    void pointerMove(Vec2 world);
    void pointerUp(Vec2 world);

    void key(Key k);
    void digit(int number);  // 1..4: the piece of that number of the seat on turn
    void text(std::string_view utf8);

    // A text field has the focus: typed characters go there, not to the shortcuts.
    bool editing() const;
    const Element* pressed() const { return pressed_; }
    const Element* focused() const { return editing() ? focused_ : nullptr; }
    // The whole text is selected, as a field is on taking the focus: typing replaces it.
    bool allSelected() const { return editing() && selectAll_; }
    // The keyboard's choice among the moveable pieces, if it is still one of them.
    const Element* highlighted() const;

    // Pieces whose press is open now, in seat and piece order.
    std::vector<Element*> moveablePieces() const;

  private:
    void endEditing();
    void dragSlider(Vec2 world);
    Element* validHighlight() const;
    void moveHighlight(Vec2 direction);
    void cycleHighlight(int step);

    Element* root_;
    const Element* pressed_ = nullptr;  // compared with fresh hits only, never dereferenced
    Element* dragging_ = nullptr;       // checked against the tree before each use
    Element* focused_ = nullptr;        // likewise
    Element* highlight_ = nullptr;      // likewise
    bool switchDragged_ = false;        // the switch held down has been dragged
    float pressedAlong_ = 0;            // where along it the press began (0..1)
    bool selectAll_ = false;
};

// Removes the last UTF-8 character of `s`.
void popUtf8(std::string& s);

}  // namespace platform::sdl
