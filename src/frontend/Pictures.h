#pragma once
// Every picture of the game, drawn by code at start: the board in its four colours, pieces,
// badges, dice faces, the turn arrow, avatars of people and of the computer, icons and the wheel.
// Pictures are drawn at the window's pixel scale, so they stay sharp at any window size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Raster.h"

namespace platform::sdl {

// The four seat colours, red, green, yellow, blue.
Rgba seatColour(int colour);
// The colour the window clears the canvas to, top and bottom of its gradient.
Rgba backgroundTop();
Rgba backgroundBottom();

struct PictureSize {
    float width, height;  // canvas units the picture is drawn for
    float corner = 0;     // nine-slice pictures: the corner's canvas units (0: drawn whole)
};

// The drawing a picture name shows on an element of `size`: the coin is a round coin, or the
// coin bar of the avatar blocks on a wide element.
std::string pictureVariant(const std::string& name, float width, float height);

// The size a known picture is drawn for, or nothing for a name the generator does not know.
std::optional<PictureSize> pictureSize(std::string_view name);
std::vector<std::string> knownPictureNames();

// Draws `name` at `pixelsPerUnit` (the window's pixels per canvas unit); empty for unknown names.
Image drawPicture(std::string_view name, float pixelsPerUnit);
Image drawPictureAt(std::string_view name, int widthPx, int heightPx);

// A white rounded rectangle drawn in nine slices for names nobody drew yet: corners of
// `cornerPx` pixels in a (4 * cornerPx) square.
Image neutralPicture(int cornerPx);

// The dice face the tumbling roll shows at `progress` (0..1) of play-through `entry` ending on
// `value`: a different face at each tumble step, `value` from the last step on.
int tumblingFace(std::uint64_t entry, int value, double progress);
// How the die is turned (degrees), lifted (canvas units) and scaled at `progress`.
struct DiceTumble {
    float rotation;
    float lift;
    float scale;
};
DiceTumble diceTumble(std::uint64_t entry, double progress);

}  // namespace platform::sdl
