#include "app/ReplayCommand.h"

#include <charconv>
#include <cstdio>

namespace app {

namespace {

int refuse(const std::string& message) {
    std::fprintf(stderr, "ludo: %s\n", message.c_str());
    return 2;
}

std::optional<int> matchNumber(std::string_view s) {
    int n = -1;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || p != s.data() + s.size() || n < 0) return std::nullopt;
    return n;
}

}  // namespace

std::optional<int> takeReplayArgs(std::vector<std::string_view>& args, ReplayArgs& out) {
    std::vector<std::string_view> rest;
    std::optional<int> match;
    bool replay = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size() && !args[i + 1].starts_with("--");
        if (i == 0 && a == "replay") {
            replay = true;
            if (!hasValue) return refuse("replay takes a transcript file (ludo replay FILE.jsonl)");
            out.replayFile = std::string(args[++i]);
        } else if (replay && a == "--match") {
            match = hasValue ? matchNumber(args[i + 1]) : std::nullopt;
            if (!match) return refuse("--match takes a match number (0 or more)");
            ++i;
        } else if (a == "--transcript") {
            if (!hasValue || args[i + 1].empty()) return refuse("--transcript takes a file name");
            out.transcriptOut = std::string(args[++i]);
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    if (!replay) return std::nullopt;
    LoadedTranscript loaded = loadTranscriptFile(out.replayFile, match);
    if (loaded.fault) return refuse(describeFault(out.replayFile, *loaded.fault));
    out.replay = std::move(loaded);
    return std::nullopt;
}

}  // namespace app
