#pragma once
// The real program run as a person runs it, with no display of any kind: its exit status and
// everything it printed.
#include <string>

#include "support/Shell.h"

namespace testing_support {

using Outcome = ShellRun;

// `args` are shell words; stdout and stderr together. `window`: SDL's dummy video driver stands
// in for a display, so the window's own checks run.
inline Outcome runLudo(const std::string& binary, const std::string& args, bool window = false) {
    return runShell(std::string(window ? "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "
                                       : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                    "SDL_AUDIODRIVER=dummy " + binary + " " + args + " 2>&1");
}

}  // namespace testing_support
