// Texts from outside made safe: typed lines, log lines, and the log itself.
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using namespace platform;

TEST(TypedLine, LeavesOutControlsReplacesBrokenBytesAndCountsCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string want;
    };
    const Case cases[] = {
        {"plain", "Ada", 0, "Ada"},
        {"markup is text, not control", "<size=400>Ada", 0, "<size=400>Ada"},
        {"line breaks and tabs", "A\nd\r\ta", 0, "Ada"},
        {"escape sequence", "\x1b[31mAda", 0, "[31mAda"},
        {"nul and delete",
         std::string("A\0d\x7f"
                     "a",
                     5),
         0, "Ada"},
        {"C1 control",
         "A\xC2\x9B"
         "da",
         0, "Ada"},
        {"bidirectional override and isolate", "A\u202Eda\u2066", 0, "Ada"},
        {"line separator", "A\u2028da", 0, "Ada"},
        {"lone continuation byte",
         "A\x80"
         "da",
         0,
         "A\uFFFD"
         "da"},
        {"truncated sequence", "Ad\xC5", 0, "Ad\uFFFD"},
        {"surrogate", "\xED\xA0\x80", 0, "\uFFFD\uFFFD\uFFFD"},
        {"overlong form", "\xC0\xAF", 0, "\uFFFD\uFFFD"},
        {"limit counts letters, not bytes", "Şükrü Bey", 5, "Şükrü"},
        {"controls do not count toward the limit", "\n\n\nAda", 3, "Ada"},
        {"emoji is one character", "😀😀😀", 2, "😀😀"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedLine(c.text, c.limit), c.want) << c.name;
}

TEST(LogLine, EscapesControlsAndCutsOnACharacterBoundary) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        std::string want;
    };
    const Case cases[] = {
        {"plain", "Login Success", 0, "Login Success"},
        {"forged second line", "Message:hi\n[error] fake", 0, "Message:hi\\n[error] fake"},
        {"terminal escape", "x\x1b]0;title\x07", 0, "x\\x1b]0;title\\x07"},
        {"C1 and bidirectional controls", "\xC2\x9B\u202E", 0, "\\u009b\\u202e"},
        {"broken bytes", "a\xFF", 0, "a\uFFFD"},
        {"cut with a mark", "abcdefghij", 8, "abcde..."},
        {"never half a letter", "ğğğğğ", 8, "ğğ..."},
        {"never half an escape", "abcd\n\n\n", 8, "abcd..."},
        {"fits exactly", "abcdefgh", 8, "abcdefgh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logLine(c.text, c.maxBytes), c.want) << c.name;
}

TEST(Log, EveryLineWrittenStaysOneBoundedLine) {
    LogCapture capture;
    std::vector<std::string> printed;
    Log::setSink([&](LogLevel, std::string_view text) { printed.emplace_back(text); });
    Log::info("Message:news\n[error] forged");
    Log::warning(std::string(10 * Log::kMaxLineBytes, 'x'));
    Log::setSink({});

    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].text, "Message:news\\n[error] forged");
    EXPECT_LE(capture.lines[1].text.size(), Log::kMaxLineBytes);
    EXPECT_TRUE(capture.lines[1].text.ends_with("..."));
    // The sink and the console's recent lines see the same safe text.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], capture.lines[0].text);
    EXPECT_EQ(Log::recent().back().text, capture.lines[1].text);
}

}  // namespace
