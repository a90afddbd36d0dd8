#pragma once
// A JSON picture of the running game for scripts and tests: the panels shown, the match (seats,
// pieces and their squares, the seat on turn, the dice), the controls a press can reach now
// with their places on the canvas and in the window, and the texts on show.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Element.h"
#include "frontend/SceneView.h"

namespace platform::sdl {

struct DumpView {
    Letterbox box;             // canvas to output pixels
    float pointsPerPixel = 1;  // output pixels to window coordinates (high-DPI)
};

nlohmann::json describeState(Element& root, const DumpView& view);
// Writes next to `file` and renames, so a reader never sees half a file; refuses a `file` that
// is neither missing nor a regular file (platform/SafeFile.h), with the reason in `error`.
bool writeJsonFile(const std::filesystem::path& file, const nlohmann::json& j,
                   std::string* error = nullptr);

}  // namespace platform::sdl
