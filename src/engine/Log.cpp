#include "engine/Log.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace platform {
namespace {

std::deque<LogLine>& recentLines() {
    static std::deque<LogLine> lines;
    return lines;
}

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

LogCapture*& activeCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    // Lines carry texts from outside (messages, errors, paths): one line each, nothing a
    // terminal would act on, and of bounded length.
    std::string line = logLine(text, kMaxLineBytes);
    if (LogCapture* c = activeCapture()) c->lines.push_back({level, line});
    if (sink()) sink()(level, line);
    auto& lines = recentLines();
    lines.push_back({level, std::move(line)});
    if (lines.size() > kRecentCapacity) lines.pop_front();
}

void Log::setSink(Sink s) {
    sink() = std::move(s);
}

void Log::printToStderr(bool withInfo) {
    setSink([withInfo](LogLevel level, std::string_view text) {
        if (level == LogLevel::Info && !withInfo) return;
        const char* tag = level == LogLevel::Info      ? "info"
                          : level == LogLevel::Warning ? "warning"
                                                       : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    });
}

std::string formatFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

const std::deque<LogLine>& Log::recent() {
    return recentLines();
}
void Log::clearRecent() {
    recentLines().clear();
}

LogCapture::LogCapture() : previous_(activeCapture()) {
    activeCapture() = this;
}
LogCapture::~LogCapture() {
    activeCapture() = previous_;
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

std::size_t LogCapture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
