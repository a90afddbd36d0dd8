#pragma once
// The command line's words for replays: `ludo replay FILE [--match N]`, which shows one match of
// a transcript in the window, and the window's `--transcript FILE`, which writes the match a
// person plays in the same format. Taken out of the arguments before the window's own options
// are read, so the rest are the window's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/TranscriptReader.h"

namespace platform::sdl {
struct FrontEndOptions;
}

namespace app {

class Game;
class ReplayViewer;
class WindowTranscript;

struct ReplayArgs {
    std::optional<LoadedTranscript> replay;  // refereed, shown in the window
    std::string replayFile;
    std::string transcriptOut;  // the window's matches are written here
};

// Removes the replay's words from `args` (the replay's must come first) and reads and referees
// the transcript. Returns the exit code when refused: 2, with the line and why on stderr.
std::optional<int> takeReplayArgs(std::vector<std::string_view>& args, ReplayArgs& out);

// What the window runs beside the game for these words: the replay's viewer and its controls,
// or the writer of the matches played. Made after the game and gone before it.
class ReplaySession {
  public:
    // Before the window opens: the replay's keys and its clock hold go to the session made later.
    static void prepareWindow(platform::sdl::FrontEndOptions& options);
    ReplaySession(const ReplayArgs& args, Game& game, std::uint64_t seed);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // False when the transcript to write could not be opened.
    bool ready() const;

  private:
    std::unique_ptr<ReplayViewer> viewer_;
    std::unique_ptr<WindowTranscript> writer_;
};

}  // namespace app
