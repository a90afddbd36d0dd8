#pragma once
// The command line's words for replays: `ludo replay FILE [--match N]`, which shows one match of
// a transcript in the window, and the window's `--transcript FILE`, which writes the match a
// person plays in the same format. Taken out of the arguments before the window's own options
// are read, so the rest are the window's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TranscriptReader.h"

namespace app {

struct ReplayArgs {
    std::optional<LoadedTranscript> replay;  // refereed, shown in the window
    std::string replayFile;
    std::string transcriptOut;  // the window's matches are written here
};

// Removes the replay's words from `args` (the replay's must come first) and reads and referees
// the transcript. Returns the exit code when refused: 2, with the line and why on stderr.
std::optional<int> takeReplayArgs(std::vector<std::string_view>& args, ReplayArgs& out);

}  // namespace app
