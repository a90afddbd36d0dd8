#pragma once
// The whole game (window, services, the scene) lives in a module the `ludo` program loads only
// when a command needs it, so that a headless run starts without its libraries.
namespace app {

inline constexpr const char* kGameModuleFile = "ludo-game.so";
inline constexpr const char* kGameModuleEntry = "ludo_game_main";
using GameModuleMain = int (*)(int argc, char** argv);

// Loads the module beside the program (or in its installed library folder) and runs the command
// line there; prints why and returns 1 when it cannot be loaded.
int runGameModule(int argc, char** argv);

}  // namespace app
