#pragma once
// Where the label font comes from: DejaVu Sans (it covers every Turkish letter) in the folder
// LUDO_FONT_DIR names, then whatever the system's font configuration offers for it, best match
// first, then a few fixed folders. A file that is there but does not load (damaged, cut short)
// gives way to the next one.
#include <functional>
#include <string>
#include <vector>

namespace platform::sdl {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// Every font file worth trying for `style`, best first, each path once.
std::vector<std::string> fontCandidates(FontStyle style);

// The first of `candidates` that `loads`; empty when none does.
std::string firstLoadable(const std::vector<std::string>& candidates,
                          const std::function<bool(const std::string&)>& loads);

}  // namespace platform::sdl
