#pragma once
// The real program run as a person runs it, with no display of any kind: its exit status and
// everything it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct Outcome {
    int status = -1;
    std::string output;
};

// `args` are shell words; stdout and stderr together. `window`: SDL's dummy video driver stands
// in for a display, so the window's own checks run.
inline Outcome runLudo(const std::string& binary, const std::string& args, bool window = false) {
    const std::string command =
        std::string(window ? "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "
                           : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
        "SDL_AUDIODRIVER=dummy " + binary + " " + args + " 2>&1";
    Outcome run;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
