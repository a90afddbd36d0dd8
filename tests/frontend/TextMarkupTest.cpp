// The markup of the game's texts and the wrapping of long lines.
#include <gtest/gtest.h>

#include "frontend/TextMarkup.h"

namespace {

using namespace platform::sdl;
using platform::Color;

// One run per entry: text and size, line by line.
struct Expected {
    std::vector<std::vector<std::pair<std::string, float>>> lines;
};

void expectRuns(const std::vector<TextLine>& got, const Expected& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.lines.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].runs.size(), want.lines[i].size()) << what << " line " << i;
        for (std::size_t j = 0; j < got[i].runs.size(); ++j) {
            EXPECT_EQ(got[i].runs[j].text, want.lines[i][j].first) << what;
            EXPECT_FLOAT_EQ(got[i].runs[j].size, want.lines[i][j].second) << what;
        }
    }
}

TEST(Markup, SizesLineBreaksAndUnknownTags) {
    const std::vector<std::pair<std::string, Expected>> cases = {
        {"<size=180>2</size> Player", {{{{"2", 180}, {" Player", 40}}}}},
        {"<size=180>3</size> Oyuncu", {{{{"3", 180}, {" Oyuncu", 40}}}}},
        {"Allow tracking on the next\nscreen for:",
         {{{{"Allow tracking on the next", 40}}, {{"screen for:", 40}}}}},
        {"a<br>b", {{{{"a", 40}}, {{"b", 40}}}}},
        {"<size=50%>half</size><size=+10>more</size>", {{{{"half", 20}, {"more", 50}}}}},
        {"<size=60>a<size=30>b</size>c</size>d", {{{{"a", 60}, {"b", 30}, {"c", 60}, {"d", 40}}}}},
        // Unknown or broken tags are text, as the engine shows them.
        {"1 < 2 and <wave>x</wave>", {{{{"1 < 2 and <wave>x</wave>", 40}}}}},
        {"<size=abc>x", {{{{"<size=abc>x", 40}}}}},
        {"</size>stray close", {{{{"stray close", 40}}}}},
        {"", {{{}}}},
        {"\n", {{{}, {}}}},
    };
    for (const auto& [text, want] : cases)
        expectRuns(parseMarkup(text, 40, false), want, text);
}

TEST(Markup, BoldItalicAndColoursNestAndTurkishLettersPassThrough) {
    const auto lines = parseMarkup(
        "<b>KAZANDINIZ!</b> <color=#FF000080>İğş</color><i>ç</i><color=green>Ö</color>", 30, false);
    ASSERT_EQ(lines.size(), 1u);
    const auto& r = lines[0].runs;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[0].bold);
    EXPECT_FALSE(r[1].bold);
    EXPECT_EQ(r[2].text, "İğş");
    ASSERT_TRUE(r[2].color.has_value());
    EXPECT_EQ(*r[2].color, Color::rgb(255, 0, 0, 128));
    EXPECT_TRUE(r[3].italic);
    EXPECT_FALSE(r[3].color.has_value());
    ASSERT_TRUE(r[4].color.has_value());
    EXPECT_EQ(*r[4].color, Color::rgb(0, 128, 0));
    EXPECT_EQ(plainText(lines), "KAZANDINIZ! İğşçÖ");
    // A bold label starts bold.
    EXPECT_TRUE(parseMarkup("x", 30, true)[0].runs[0].bold);
}

TEST(Markup, PlainTextShowsEveryTagAsTyped) {
    const std::vector<std::pair<std::string, Expected>> cases = {
        {"<size=400>Ada", {{{{"<size=400>Ada", 40}}}}},
        {"<color=#00000000>hidden</color>", {{{{"<color=#00000000>hidden</color>", 40}}}}},
        {"a<br>b", {{{{"a<br>b", 40}}}}},
        {"<b>x</b>", {{{{"<b>x</b>", 40}}}}},
        {"two\nlines", {{{{"two", 40}}, {{"lines", 40}}}}},
    };
    for (const auto& [text, want] : cases) {
        const auto lines = parseMarkup(text, 40, false, false);
        expectRuns(lines, want, text);
        for (const auto& line : lines)
            for (const auto& run : line.runs)
                EXPECT_FALSE(run.bold || run.italic || run.color.has_value()) << text;
    }
}

// Every byte is 10 units wide at size 10: widths are easy to reason about.
float fakeWidth(const TextRun& style, std::string_view s) {
    return static_cast<float>(s.size()) * style.size;
}

TEST(Wrap, BreaksAtSpacesWithinTheWidthAndKeepsLongWords) {
    struct Case {
        std::string text;
        float width;
        std::string want;
    };
    const Case cases[] = {
        {"one two three", 1000, "one two three"},
        {"one two three", 70, "one two\nthree"},
        {"one two three", 30, "one\ntwo\nthree"},
        {"unbreakable", 30, "unbreakable"},  // a word wider than the line stays whole
        {"a b\nc d", 30, "a b\nc d"},        // given breaks stay
        {"Yeni Oyuna Başlamak İstediğinizden", 150, "Yeni Oyuna\nBaşlamak\nİstediğinizden"},
    };
    for (const Case& c : cases) {
        const auto wrapped = wrapLines(parseMarkup(c.text, 10, false), c.width, fakeWidth);
        EXPECT_EQ(plainText(wrapped), c.want) << c.text << " at " << c.width;
        for (const auto& line : wrapped) {
            float w = 0;
            for (const auto& r : line.runs)
                w += fakeWidth(r, r.text);
            if (line.runs.size() > 0 && plainText({line}).find(' ') != std::string::npos) {
                EXPECT_LE(w, c.width) << c.text;
            }
        }
    }
}

TEST(Wrap, KeepsEachPiecesStyleAcrossABreak) {
    const auto wrapped =
        wrapLines(parseMarkup("<size=20>big</size> small words", 10, false), 130, fakeWidth);
    ASSERT_EQ(plainText(wrapped), "big small\nwords");
    EXPECT_FLOAT_EQ(wrapped[0].runs[0].size, 20);
    EXPECT_FLOAT_EQ(wrapped[1].runs[0].size, 10);
}

}  // namespace
