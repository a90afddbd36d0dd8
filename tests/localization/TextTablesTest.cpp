/*
 * Builds the Turkish and English text tables afresh in each test that needs them and compares them
 * with expectations written out here. The key list from expectedKeys fixes content and order,
 * kSpots pins chosen texts in both languages, and a small UTF-8 checker runs over the fixed and
 * the extra tables alike. The last two tests turn to the table type itself: insertion order,
 * repeated keys and failed lookups.
 */
#include "localization/TextTables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace localization {
namespace {

// Copies the keys into strings of its own, so the result outlives a table passed as a temporary,
// as in keysOf(BuildTrText()). Table order is kept, which lets one vector comparison check order
// as well as content.
std::vector<std::string> keysOf(const TextTable& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table.entries())
        keys.push_back(entry.key);
    return keys;
}

std::vector<std::string> expectedKeys() {
    std::vector<std::string> keys = {"YOU",     "GAME_END", "WIN",    "LOSE",    "Quick",
                                     "Classic", "Master",   "Player", "Player1", "Player2",
                                     "Player3", "Player4",  "Normal", "Fast",    "Faster",
                                     "B",       "Mn",       "Mr"};
    // The bound is inclusive: 0 to 73 gives 74 numbered keys, and with the 18 named ones above
    // that makes 92.
    for (int i = 0; i <= 73; ++i)
        keys.push_back("textList_" + std::to_string(i));
    return keys;
}

TEST(TextTables, BothTablesHoldTheSame92KeysInTheSameOrder) {
    const auto expected = expectedKeys();
    // A slip in the expected list stops the test here, before it can be blamed on the tables.
    ASSERT_EQ(expected.size(), 92u);
    EXPECT_EQ(keysOf(BuildTrText()), expected);
    EXPECT_EQ(keysOf(BuildEnText()), expected);
    EXPECT_FALSE(BuildTrText().contains("textList_74"));
    EXPECT_FALSE(BuildEnText().contains("textList_74"));
}

struct Spot {
    const char* key;
    const char* english;
    const char* turkish;
};

// Markup, line breaks, Turkish letters, punctuation and the crossed-over coin units.
const Spot kSpots[] = {
    {"YOU", "YOU", "SİZ"},
    {"LOSE", "YOU LOST!", "KAYBETTİNİZ!"},
    {"Faster", "Faster", "Çok Hızlı"},
    {"Normal", "Normal", "Normal"},
    {"B", "K", "B"},
    {"Mn", "M", "Mn"},
    {"Mr", "B", "Mr"},
    {"textList_10", "Start New Game?", "Yeni Oyuna Başlamak İstediğinizden Emin Misiniz ?"},
    {"textList_16", "<size=180>2</size> Player", "<size=180>2</size> Oyuncu"},
    {"textList_61", "<size=150>4</size> Player", "<size=150>4</size> Oyuncu"},
    {"textList_25", "Land on an opponent's pawn to kill it and send it back to its base.",
     "Rakibin piyonunun tepesine bin ve başlangıç alanına geri gönder."},
    {"textList_48", "Winning Score MULTIPLIER", "Çiplerini Katla"},
    {"textList_49", "Free Spin", "Ücretsiz Çark"},
    {"textList_64", "Change Avatar", "Değiştir"},
    {"textList_68", "Allow tracking on the next\nscreen for:",
     "Bir sonraki ekranda kişiselleştirilmiş\nreklamlar için izin verin:"},
    {"textList_70", "Advertisements that\nmatch your interests",
     "İlgi alanınıza özel\nödüllü reklamlar"},
    {"textList_72", "*You can change this option later in the Settings app",
     "*Ayarlar uygulamasından bu izni daha sonra değiştirebilirsiniz"},
};

TEST(TextTables, SpotChecksMatchTheirTextsExactly) {
    const TextTable en = BuildEnText();
    const TextTable tr = BuildTrText();
    for (const Spot& spot : kSpots) {
        SCOPED_TRACE(spot.key);
        EXPECT_EQ(en.at(spot.key), spot.english);
        EXPECT_EQ(tr.at(spot.key), spot.turkish);
    }
}

TEST(TextTables, TextsSharedBySeveralKeysStayIdentical) {
    const TextTable en = BuildEnText();
    const TextTable tr = BuildTrText();
    EXPECT_EQ(en.at("Classic"), "Classic");
    EXPECT_EQ(en.at("textList_7"), "Classic");
    for (const char* key : {"Quick", "Fast", "textList_14"})
        EXPECT_EQ(tr.at(key), "Hızlı") << key;
    // The paired keys are compared with each other, not with a fixed text, so a rewording has to
    // reach both keys of a pair in the same language.
    for (const TextTable* table : {&en, &tr}) {
        EXPECT_EQ(table->at("textList_16"), table->at("textList_66"));
        EXPECT_EQ(table->at("textList_56"), table->at("textList_73"));
    }
    EXPECT_EQ(tr.at("textList_73"), "Devam");
}

// Reads the length of a UTF-8 sequence from the high bits of its first byte: 0xC4 >> 5 is 0x6, so
// "ı" (C4 B1) takes two bytes. A continuation byte such as 0xB1 matches no case and gives 0, which
// isValidUtf8 treats as an error.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

bool isValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(s[i]));
        // The bounds test comes before the inner loop, so s[i + k] stays inside the string when a
        // text ends in mid-sequence. Rejecting 0 also keeps the outer loop from standing still.
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

// Guards the transcription itself: a stray escape or a mangled encoding shows up here.
TEST(TextTables, EveryTextIsNonEmptyUtf8WithoutEscapes) {
    for (const TextTable& table :
         {BuildEnText(), BuildTrText(), BuildEnExtraText(), BuildTrExtraText()}) {
        for (const auto& entry : table.entries()) {
            SCOPED_TRACE(entry.key);
            EXPECT_FALSE(entry.text.empty());
            EXPECT_TRUE(isValidUtf8(entry.text));
            EXPECT_EQ(entry.text.find('\\'), std::string::npos);
            EXPECT_EQ(entry.text.find('\r'), std::string::npos);
        }
    }
}

TEST(TextTables, TheExtraTablesShareTheirKeysAndTakeNoneOfTheFixedOnes) {
    const TextTable en = BuildEnExtraText();
    EXPECT_EQ(keysOf(BuildTrExtraText()), keysOf(en));
    EXPECT_EQ(en.size(), ExtraTextRows().size());
    // The Turkish extras have the same keys, so checking the English ones against the fixed table
    // covers both.
    const TextTable fixed = BuildEnText();
    for (const auto& entry : en.entries())
        EXPECT_FALSE(fixed.contains(entry.key)) << entry.key;
}

TEST(TextTable, KeepsOrderAndRejectsARepeatedKey) {
    TextTable table;
    table.add("b", "first");
    table.add("a", "second");
    EXPECT_THROW(table.add("b", "again"), std::invalid_argument);
    // The refused add must leave no third entry behind. This is an ASSERT because the next lines
    // index the entries.
    ASSERT_EQ(table.size(), 2u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(table.entries()[0], (TextTable::Entry{"b", "first"}));
    EXPECT_EQ(table.entries()[1], (TextTable::Entry{"a", "second"}));
    EXPECT_EQ(table.at("b"), "first");
}

TEST(TextTable, MissingKeysAreCaseSensitiveAndReportedAsAbsent) {
    const TextTable en = BuildEnText();
    // "Player" exists and differs just in its first letter. For an absent key find gives nullptr,
    // while at throws.
    EXPECT_EQ(en.find("player"), nullptr);
    EXPECT_EQ(en.find(""), nullptr);
    EXPECT_THROW((void)en.at("textList_74"), std::out_of_range);
    ASSERT_NE(en.find("Player"), nullptr);
    EXPECT_EQ(*en.find("Player"), "Player");
}

}  // namespace
}  // namespace localization
