#include "app/ReplayCommand.h"

#include <charconv>
#include <cstdio>

#include "app/ReplayViewer.h"
#include "app/WindowTranscript.h"
#include "engine/App.h"
#include "frontend/FrontEnd.h"

namespace app {

namespace {

// The viewer the window's controls reach; one window, one session at a time.
ReplayViewer* g_viewer = nullptr;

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

void ReplaySession::prepareWindow(platform::sdl::FrontEndOptions& options) {
    using platform::sdl::AppKey;
    options.takeKey = [](AppKey key) {
        ReplayViewer* viewer = g_viewer;
        if (viewer == nullptr) return false;
        switch (key) {
            case AppKey::Space:
                viewer->togglePause();
                break;
            case AppKey::Right:
                viewer->stepOne();
                break;
            case AppKey::Back:
                platform::App::Quit();
                break;
            case AppKey::Digit1:
            case AppKey::Digit2:
            case AppKey::Digit3:
                viewer->setSpeed(static_cast<int>(key) - static_cast<int>(AppKey::Digit1));
                break;
        }
        return true;
    };
    options.holdClock = [] { return g_viewer != nullptr && g_viewer->holdsClock(); };
}

ReplaySession::ReplaySession(const ReplayArgs& args, Game& game, std::uint64_t seed) {
    if (args.replay) {
        viewer_ = std::make_unique<ReplayViewer>(game, *args.replay);
        viewer_->start();
        g_viewer = viewer_.get();
    }
    if (!args.transcriptOut.empty())
        writer_ = std::make_unique<WindowTranscript>(game, args.transcriptOut, seed);
}

ReplaySession::~ReplaySession() {
    if (g_viewer == viewer_.get()) g_viewer = nullptr;
}

bool ReplaySession::ready() const {
    return writer_ == nullptr || writer_->opened();
}

}  // namespace app
