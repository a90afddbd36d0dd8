// The headless demo tells its match in sentences a player reads, in English and in Turkish:
// every line is one of the game's sentences, and both languages tell the same match.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessDemo.h"

namespace {

using localization::SystemLanguage;

std::vector<std::string> demoLines(SystemLanguage language) {
    ::testing::internal::CaptureStdout();
    const int rc = app::runHeadlessDemo(3, language);
    std::istringstream text(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(rc, 0);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

struct Sentence {
    const char* kind;
    std::string pattern;
};

// How often each kind of sentence is told; a line of no kind fails the test.
std::map<std::string, int> kindsTold(const std::vector<std::string>& lines,
                                     const std::vector<Sentence>& sentences) {
    std::map<std::string, int> told;
    for (const std::string& line : lines) {
        const Sentence* found = nullptr;
        for (const Sentence& s : sentences)
            if (std::regex_match(line, std::regex(s.pattern))) found = &s;
        if (found == nullptr)
            ADD_FAILURE() << "not a sentence of the game: \"" << line << "\"";
        else
            ++told[found->kind];
    }
    return told;
}

TEST(HeadlessDemo, TellsTheMatchInSentencesInEnglishAndTurkish) {
    const std::string c = "(Red|Green|Yellow|Blue)", at = R"(\[ *\d+\.\d\ds\] )", in = " {11}";
    const std::vector<Sentence> english = {
        {"roll", at + c + " rolls a [1-6]"},
        {"leave", in + c + " leaves the base"},
        {"move", in + c + " moves a piece ([2-6] squares|1 square)"},
        {"home", in + c + " brings a piece home"},
        {"capture", in + c + " captures " + c + "'s piece"},
        {"stuck", in + c + " cannot move"},
        {"win", c + " wins"},
        {"summary", R"(\d+ rolls, \d+ seconds of game time)"},
    };
    const std::string r = "(Kırmızı|Yeşil|Sarı|Mavi)",
                      of = "(Kırmızı'nın|Yeşil'in|Sarı'nın|Mavi'nin)";
    const std::vector<Sentence> turkish = {
        {"roll", at + r + " [1-6] attı"},
        {"leave", in + r + " üssünden bir taş çıkarır"},
        {"move", in + r + " bir taşını [1-6] kare ilerletir"},
        {"home", in + r + " bir taşını bitişe getirir"},
        {"capture", in + r + ", " + of + " taşını alır"},
        {"stuck", in + r + " oynayamaz"},
        {"win", r + " kazanır"},
        {"summary", R"(\d+ atış, \d+ saniye oyun süresi)"},
    };
    const std::vector<std::string> en = demoLines(SystemLanguage::English);
    const std::vector<std::string> tr = demoLines(SystemLanguage::Turkish);
    const std::map<std::string, int> toldEn = kindsTold(en, english);
    EXPECT_EQ(kindsTold(tr, turkish), toldEn) << "the same match, told in Turkish";
    for (const char* kind : {"roll", "leave", "move", "home", "capture", "stuck"})
        EXPECT_GT(toldEn.count(kind) ? toldEn.at(kind) : 0, 0) << kind;
    EXPECT_EQ(toldEn.at("win"), 1);
    EXPECT_EQ(toldEn.at("summary"), 1);
    ASSERT_EQ(en.size(), tr.size());
    EXPECT_EQ(en.front().substr(0, 11), tr.front().substr(0, 11)) << "the same time in front";
}

}  // namespace
