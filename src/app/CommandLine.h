#pragma once
// The `ludo` command: the game, `ludo sim`, `ludo bench` and the headless demo.
namespace app {

int runCommandLine(int argc, char** argv);

}  // namespace app
