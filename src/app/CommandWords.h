#pragma once
// The words of a `ludo` command line: whole numbers, seeds, option values and the refusal line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

std::optional<long long> parseInt(std::string_view s);
// Seeds are unsigned 64-bit: every value from 0 to 2^64 - 1.
std::optional<std::uint64_t> parseSeed(std::string_view s);
// The value after an option; none at the end of the line or when the next word is an option
// itself (`--data-dir --verbose` forgot the folder).
std::optional<std::string_view> optionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i);
inline constexpr const char* kSeedRefused =
    "--seed takes a whole number from 0 to 18446744073709551615";
// The seed that follows `--seed` at args[i].
std::optional<std::uint64_t> seedValue(const std::vector<std::string_view>& args, std::size_t& i);
// quick, classic, master or 0, 1, 2.
std::optional<int> parseMode(std::string_view s);
// Prints the refusal and returns the exit status of a bad command line.
int fail(const std::string& message);
// `--help` or `-h`, which every command answers with the usage text (exit status 0).
bool isHelp(std::string_view word);
int printUsage();
// A file asked for (`what` names it in the line) that must not be written: a device, a named
// pipe, a link, a folder. Checked before any work, and again when the file is written: the exit
// status 1 and the line printed, or none.
std::optional<int> refusedOutput(const char* what, const std::string& path);

}  // namespace app
