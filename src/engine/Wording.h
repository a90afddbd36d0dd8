#pragma once
// Texts the engine's own stand-ins show (house ads, the local leaderboard screen), in the game's
// language: the game installs the lookup; without one, or for a key it does not know, the
// English text given at the call is shown.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Wording {
  public:
    using Lookup = std::function<std::string(std::string_view key)>;
    static void install(Lookup lookup);
    static std::string text(std::string_view key, std::string_view english);
};

}  // namespace platform
