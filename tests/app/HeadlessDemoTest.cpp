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

// One kind of sentence, as a pattern in each language.
struct Sentence {
    const char* kind;
    std::string english;
    std::string turkish;
};

// How often each kind of sentence is told; a line of no kind fails the test.
std::map<std::string, int> kindsTold(const std::vector<std::string>& lines,
                                     const std::vector<Sentence>& sentences, bool turkish) {
    std::map<std::string, int> told;
    for (const std::string& line : lines) {
        const Sentence* found = nullptr;
        for (const Sentence& s : sentences)
            if (std::regex_match(line, std::regex(turkish ? s.turkish : s.english))) found = &s;
        if (found == nullptr)
            ADD_FAILURE() << "not a sentence of the game: \"" << line << "\"";
        else
            ++told[found->kind];
    }
    return told;
}

TEST(HeadlessDemo, TellsTheMatchInSentencesInEnglishAndTurkish) {
    const std::string at = R"(\[ *\d+\.\d\ds\] )", in = " {11}";
    const std::string c = "(Red|Green|Yellow|Blue)", r = "(Kırmızı|Yeşil|Sarı|Mavi)";
    const std::string of = "(Kırmızı'nın|Yeşil'in|Sarı'nın|Mavi'nin)";
    const std::vector<Sentence> sentences = {
        {"roll", at + c + " rolls a [1-6]", at + r + " [1-6] attı"},
        {"leave", in + c + " leaves the base", in + r + " üssünden bir taş çıkarır"},
        {"move", in + c + " moves a piece ([2-6] squares|1 square)",
         in + r + " bir taşını [1-6] kare ilerletir"},
        {"home", in + c + " brings a piece home", in + r + " bir taşını bitişe getirir"},
        {"capture", in + c + " captures " + c + "'s piece", in + r + ", " + of + " taşını alır"},
        {"stuck", in + c + " cannot move", in + r + " oynayamaz"},
        {"win", c + " wins", r + " kazanır"},
        {"summary", R"(\d+ rolls, \d+ seconds of game time)",
         R"(\d+ atış, \d+ saniye oyun süresi)"},
    };
    const std::vector<std::string> en = demoLines(SystemLanguage::English);
    const std::vector<std::string> tr = demoLines(SystemLanguage::Turkish);
    const std::map<std::string, int> toldEn = kindsTold(en, sentences, false);
    EXPECT_EQ(kindsTold(tr, sentences, true), toldEn) << "the same match, told in Turkish";
    for (const char* kind : {"roll", "leave", "move", "home", "capture", "stuck"})
        EXPECT_GT(toldEn.count(kind) ? toldEn.at(kind) : 0, 0) << kind;
    EXPECT_EQ(toldEn.at("win"), 1);
    EXPECT_EQ(toldEn.at("summary"), 1);
    ASSERT_EQ(en.size(), tr.size());
    EXPECT_EQ(en.front().substr(0, 11), tr.front().substr(0, 11)) << "the same time in front";
}

}  // namespace
