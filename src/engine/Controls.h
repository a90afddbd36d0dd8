#pragma once
// The parts an element may carry: text label, picture, button, slider, single-line text field.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace platform {

class Element;

enum class TextAlign { Left, Center, Right };

struct Label {
    std::string text;
    float fontSize = 40.0f;
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // False: the text is drawn as it is, tags and all. For texts a person typed or that came
    // from outside, so they cannot restyle, hide or blow up what is drawn.
    bool richText = true;
};

struct Picture {
    std::string sprite;  // name of a picture the front end knows how to draw
    Color color = Color::white();
};

// A list of callbacks, fired in the order they were added.
template <class... Args>
class Event {
  public:
    void add(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    void operator()(Args... args) const {
        // Copy: a listener may add or remove listeners while we fire.
        auto copy = listeners_;
        for (auto& fn : copy)
            fn(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

struct Button {
    bool enabled = true;       // the control itself is switched on
    bool interactable = true;  // it accepts presses
    Event<> onClick;

    // Runs the listeners as code does, whatever the flags say.
    void invoke() const { onClick(); }
};

// A value in 0..1. Setting a different value from code notifies exactly like a drag does;
// setting the present value notifies nothing.
class Slider {
  public:
    Event<float> onValueChanged;
    Element* handle = nullptr;  // the knob picture that shows the state
    // How far the handle sits from the track's centre at 0 (to the left) and 1 (to the right);
    // 0 leaves it where it was placed.
    float handleTravel = 0.0f;
    bool interactable = true;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // Puts the handle where the value says.
    void placeHandle() const;

  private:
    float value_ = 0.0f;
};

struct InputField {
    std::string text;
    std::size_t characterLimit = 0;  // 0 = no limit, counted in characters (UTF-8 aware)
    bool interactable = true;
    bool focused = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // Sets the text as typing does: control characters left out and ill-formed UTF-8 replaced
    // (platform::typedLine), cut to the limit, then notified.
    void setText(const std::string& value);
};

// Scales a reference canvas to the screen, blending between matching width (0) and height (1).
struct CanvasScaler {
    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    float matchWidthOrHeight = 0.5f;

    float scaleFactor(float screenWidth, float screenHeight) const;
};

// Cuts a UTF-8 text to at most `limit` characters without splitting a character.
std::string utf8Truncate(const std::string& text, std::size_t limit);

}  // namespace platform
