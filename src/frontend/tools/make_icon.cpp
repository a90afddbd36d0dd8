// Writes the desktop icon, drawn by the game's picture generator: make_icon FILE [SIZE].
#include <cstdio>
#include <cstdlib>

#include "frontend/Pictures.h"
#include "frontend/Png.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: make_icon FILE [SIZE]\n", stderr);
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fputs("make_icon: SIZE is 16 to 1024\n", stderr);
        return 2;
    }
    const auto icon = platform::sdl::drawPictureAt("app_icon", size, size);
    if (icon.empty() || !platform::sdl::writePng(argv[1], size, size, icon.pixels())) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
