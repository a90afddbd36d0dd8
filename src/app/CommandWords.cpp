#include "app/CommandWords.h"

#include <charconv>
#include <cstdio>

namespace app {

std::optional<long long> parseInt(std::string_view s) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> parseSeed(std::string_view s) {
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::string_view> optionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
    return args[++i];
}

std::optional<std::uint64_t> seedValue(const std::vector<std::string_view>& args, std::size_t& i) {
    const auto v = optionValue(args, i);
    return v ? parseSeed(*v) : std::nullopt;
}

std::optional<int> parseMode(std::string_view s) {
    if (s == "quick" || s == "0") return 0;
    if (s == "classic" || s == "1") return 1;
    if (s == "master" || s == "2") return 2;
    return std::nullopt;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "ludo: %s\n(see ludo --help)\n", message.c_str());
    return 2;
}

}  // namespace app
