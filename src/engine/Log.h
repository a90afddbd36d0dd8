#pragma once
// The engine's log: plain text lines at three levels. Keeps the recent lines for the in-game
// console and lets tests capture everything written.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Where lines go besides the recent list; empty = nowhere (the default, quiet for tests).
    static void setSink(Sink sink);
    // A sink printing to stderr, for the game and the command-line tools.
    static void printToStderr(bool withInfo);

    static const std::deque<LogLine>& recent();
    static void clearRecent();
    static constexpr std::size_t kRecentCapacity = 200;
    // Longer lines are cut; control characters in a line are written as escapes.
    static constexpr std::size_t kMaxLineBytes = 2000;
};

// A float as the log shows it: shortest form, no trailing zeros ("3", "2.5").
std::string formatFloat(float value);

// Collects every line written while it lives; tests read `lines`.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::deque<LogLine> lines;
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;

  private:
    LogCapture* previous_;
};

}  // namespace platform
