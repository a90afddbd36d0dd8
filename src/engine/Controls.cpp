#include "engine/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Utf8.h"

namespace platform {

void Slider::setValue(float v) {
    if (std::isnan(v)) return;  // would compare unequal forever and notify on every set
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    placeHandle();
    onValueChanged(v);
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isnan(v)) value_ = std::clamp(v, 0.0f, 1.0f);
    placeHandle();
}

void Slider::placeHandle() const {
    if (handle != nullptr && handleTravel > 0)
        handle->localPosition.x = (value_ * 2.0f - 1.0f) * handleTravel;
}

void InputField::setText(const std::string& value) {
    // A single-line field holds no control characters and only whole characters.
    std::string cut = typedLine(value, characterLimit);
    if (cut == text) return;
    text = std::move(cut);
    onValueChanged(text);
}

float CanvasScaler::scaleFactor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float logW = std::log2(screenWidth / referenceWidth);
    const float logH = std::log2(screenHeight / referenceHeight);
    return std::pow(2.0f, logW + (logH - logW) * matchWidthOrHeight);
}

std::string utf8Truncate(const std::string& text, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (chars == limit) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

}  // namespace platform
