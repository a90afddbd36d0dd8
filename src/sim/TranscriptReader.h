#pragma once
// Reads one match of a transcript (the JSON Lines that Transcript.h writes) into plain data and
// has the core's referee play it. A file that is not a transcript of this format, or whose match
// breaks the rules, is refused with the line and why.
#include <istream>
#include <optional>
#include <string>

#include "core/Referee.h"

namespace app {

struct LoadedTranscript {
    core::RecordedMatch match;
    core::RefereedMatch refereed;
    // Set when the file is refused; line 0 names the whole file.
    std::optional<core::TranscriptFault> fault;
};

// Match `match` of the transcript (nullopt: the file's first). Every line must be JSON; the
// selected match's lines are read in full and refereed.
LoadedTranscript loadTranscript(std::istream& in, std::optional<int> match);
LoadedTranscript loadTranscriptFile(const std::string& path, std::optional<int> match);

// "FILE line N: why", or "FILE: why" for the whole file.
std::string describeFault(const std::string& file, const core::TranscriptFault& fault);

}  // namespace app
