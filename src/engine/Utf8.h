#pragma once
// UTF-8 text that came from outside the program (typed, stored, received), made safe to keep,
// draw and log.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Decodes UTF-8, putting U+FFFD in place of each maximal ill-formed part (the usual practice).
std::string validUtf8(std::string_view bytes);

// One line as a person may type it: valid UTF-8 with every control character left out (C0, DEL,
// C1, the line and paragraph separators and the bidirectional embeddings, overrides and
// isolates), cut to at most `limit` characters (0: no limit) without splitting one.
std::string typedLine(std::string_view text, std::size_t limit = 0);

// One log line: valid UTF-8 with the control characters written as escapes ("\n", "\x1b",
// "\u202e"), so a line stays one line and a terminal shows it as it is; cut to at most
// `maxBytes` bytes, on a character boundary, with "..." at the cut.
std::string logLine(std::string_view text, std::size_t maxBytes);

}  // namespace platform
