// The module's one exported entry: the whole command line, as the game answers it.
#include "app/CommandLine.h"

extern "C" __attribute__((visibility("default"))) int ludo_game_main(int argc, char** argv) {
    return app::runCommandLine(argc, argv);
}
