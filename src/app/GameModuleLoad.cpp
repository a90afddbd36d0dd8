#include "app/GameModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>

namespace app {
namespace {

// The folder of the running program, from the kernel's own link to it.
std::string programFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return ".";
    const std::string exe(path.data(), static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

int runGameModule(int argc, char** argv) {
    const std::string folder = programFolder();
    // Beside the program in the build tree, in its library folder once installed.
    const std::string places[] = {folder + "/" + kGameModuleFile,
                                  folder + "/" LUDO_MODULE_FROM_BIN "/" + kGameModuleFile};
    std::string why;
    for (const std::string& place : places) {
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why += std::string("\n  ") + dlerror();
            continue;
        }
        // Kept loaded to the end: its objects live until the program exits.
        void* entry = dlsym(module, kGameModuleEntry);
        if (entry == nullptr) {
            why += std::string("\n  ") + place + ": no " + kGameModuleEntry;
            continue;
        }
        return reinterpret_cast<GameModuleMain>(entry)(argc, argv);
    }
    std::fprintf(stderr, "ludo: the game could not be loaded:%s\n", why.c_str());
    return 1;
}

}  // namespace app
