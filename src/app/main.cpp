#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts("usage: ludo [--help]");
            return 0;
        }
    }
    std::puts("ludo: nothing to run yet");
    return 0;
}
