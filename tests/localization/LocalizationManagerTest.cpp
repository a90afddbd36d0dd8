#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/Log.h"
#include "localization/Localization.h"
#include "store/KeyValueStore.h"

namespace localization {
namespace {

// A label still holding this was never reached, which is how the failure tests see where applying
// stopped.
constexpr const char* kUnset = "unset";
// The whole logged line, colour tag included, as the failure cases compare it for equality and not
// by substring.
constexpr const char* kProblemLine = "<color=orange>LANGUAGE PROBLEM</color>";

// Counts saves: the language manager leaves persisting to the store.
class MapStore : public platform::KeyValueStore {
  public:
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
        auto it = values.find(key);
        if (it == values.end()) return defaultValue;
        // A key held with the other type reads as the default, just like a missing key: a string
        // stored under a key makes GetInt return defaultValue.
        const auto* value = std::get_if<std::int32_t>(&it->second);
        return value ? *value : defaultValue;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values.find(key);
        if (it == values.end()) return defaultValue;
        const auto* value = std::get_if<std::string>(&it->second);
        return value ? *value : defaultValue;
    }
    void SetInt(const std::string& key, std::int32_t value) override { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    // Nothing is written anywhere, so a test can expect the count to stay 0 after creation and
    // switches.
    void Save() override { ++saves; }

    std::map<std::string, std::variant<std::int32_t, std::string>> values;
    int saves = 0;
};

struct FakeLabel : TextLabel {
    std::string value = kUnset;
    void setText(const std::string& text) override { value = text; }
    const std::string& text() const override { return value; }
};

// Position i of the duplicated labels shows this key.
const char* const kExpectedDuplicateKeys[28] = {
    "textList_13", "textList_7",  "textList_7",  "textList_14", "textList_21", "textList_22",
    "textList_23", "textList_24", "textList_25", "textList_26", "textList_21", "textList_22",
    "textList_23", "textList_24", "textList_15", "textList_25", "textList_26", "textList_8",
    "textList_6",  "textList_6",  "textList_0",  "textList_47", "textList_11", "textList_12",
    "textList_49", "textList_8",  "textList_34", "textList_50"};

enum class Lang { Turkish, English };

class LocalizationManagerTest : public ::testing::Test {
  protected:
    // Some tests also call this by hand, after TearDown, to start each case of a loop with an
    // empty store and no manager.
    void SetUp() override {
        auto owned = std::make_unique<MapStore>();
        // The raw pointer is taken before the move, because `owned` is empty afterwards and the
        // installed store belongs to KeyValueStore.
        store = owned.get();
        previousStore = platform::KeyValueStore::install(std::move(owned));
        // The active code is global and outlives any manager, so each test starts from a known
        // value.
        Talvik::Localization::Language = "tr";
    }

    void TearDown() override {
        // The manager goes first, while its store and labels still exist; this also clears
        // LocalizationManager::instance for the next case.
        manager.reset();
        if (previousStore) platform::KeyValueStore::install(std::move(previousStore));
        Talvik::Localization::Language = "tr";
    }

    // A manager wired to fresh labels, not yet created.
    LocalizationManager& wire(std::size_t textLabels = 74, std::size_t duplicatedLabels = 28) {
        // Replacing the manager before the labels are cleared means no older manager is left
        // holding pointers to destroyed labels.
        manager = std::make_unique<LocalizationManager>();
        texts.clear();
        duplicates.clear();
        // Both lists reach their full size before any address is taken, so the pointers handed to
        // the manager stay valid.
        texts.resize(textLabels);
        duplicates.resize(duplicatedLabels);
        // This label is a plain member and is not rebuilt like the lists, so its old text has to
        // be wiped by hand.
        languageName.value = kUnset;
        for (auto& label : texts)
            manager->textList.push_back(&label);
        for (auto& label : duplicates)
            manager->duplicatedTextList.push_back(&label);
        manager->currentLanguage = &languageName;
        return *manager;
    }

    // Wires the default 74 and 28 labels only when no manager exists. A test can therefore call
    // wire() first, damage or extend the wiring, and then call this; Awake applies the texts, so
    // changes made afterwards miss the first pass.
    LocalizationManager& create(SystemLanguage system) {
        if (!manager) wire();
        manager->Awake(system);
        return *manager;
    }

    // Has to run before create(), since the stored language is read during Awake. An empty
    // `selected` leaves the index key absent, which is a case of its own.
    void storeLanguage(const std::string& code, std::optional<int> selected) {
        store->SetString("Language", code);
        if (selected) store->SetInt("SelectedLanguage", *selected);
    }

    // Every label shows its key's text in `lang`, and the language label names it.
    void expectScreenIn(Lang lang) {
        // Built afresh rather than read from the manager, so a damaged table inside the manager
        // cannot agree with itself.
        const TextTable table = lang == Lang::Turkish ? BuildTrText() : BuildEnText();
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].value, table.at("textList_" + std::to_string(i))) << "label " << i;
        for (std::size_t i = 0; i < duplicates.size(); ++i)
            EXPECT_EQ(duplicates[i].value, table.at(kExpectedDuplicateKeys[i])) << "dup " << i;
        EXPECT_EQ(languageName.value, lang == Lang::Turkish ? "TÜRKÇE" : "ENGLISH");
        EXPECT_EQ(Talvik::Localization::Language, lang == Lang::Turkish ? "tr" : "en");
        EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"),
                  lang == Lang::Turkish ? "Oyuncu" : "Player");
    }

    // Not owned; valid only while the store made in SetUp is installed.
    MapStore* store = nullptr;
    std::unique_ptr<platform::KeyValueStore> previousStore;
    std::unique_ptr<LocalizationManager> manager;
    // A deque keeps its elements in place when it grows at the end, which suits labels that are
    // referred to by address.
    std::deque<FakeLabel> texts;
    std::deque<FakeLabel> duplicates;
    FakeLabel languageName;
    // Lives for the whole test, so in tests that loop over cases it gathers the lines of all of
    // them.
    platform::LogCapture log;
};

// The instance pointer follows the manager's lifetime: null before creation, set by it, and null
// again after destruction. A lookup without a manager gives the same "?" as an unknown key and
// logs nothing.
TEST_F(LocalizationManagerTest, LookupWithoutAManagerReadsQuestionMark) {
    EXPECT_EQ(LocalizationManager::instance, nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"), "?");

    create(SystemLanguage::English);
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"), "Player");
    manager.reset();
    EXPECT_EQ(LocalizationManager::instance, nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"), "?");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LocalizationManagerTest, UnknownKeysReadQuestionMarkInBothLanguages) {
    create(SystemLanguage::Turkish);
    for (const char* language : {"tr", "en"}) {
        Talvik::Localization::Language = language;
        // The near misses matter: textList_74 is one past the last default label, and "player"
        // differs from the existing key "Player" only in case.
        for (const char* key : {"textList_74", "player", "", "textList_-1"})
            EXPECT_EQ(LocalizationManager::GetLocalizedText(key), "?") << language << " " << key;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LocalizationManagerTest, OnlyExactlyTrReadsTheTurkishTable) {
    // The manager is created once; lookups consult the global code on each call, so changing it
    // below is enough to change the table.
    create(SystemLanguage::Turkish);
    // "TR" and "tr " show that the code is compared as it stands, without folding case or
    // trimming, and that everything else, even an empty code, reads English.
    const struct {
        const char* language;
        const char* faster;
    } cases[] = {{"tr", "Çok Hızlı"}, {"en", "Faster"}, {"TR", "Faster"},
                 {"de", "Faster"},    {"", "Faster"},   {"tr ", "Faster"}};
    for (const auto& c : cases) {
        Talvik::Localization::Language = c.language;
        EXPECT_EQ(LocalizationManager::GetLocalizedText("Faster"), c.faster) << c.language;
    }
}

// `index` is the position the manager should hold after creation: 0 goes with Turkish and 1 with
// English on a first run.
struct FirstRun {
    SystemLanguage system;
    const char* storedLanguage;
    int index;
    Lang shown;
};

TEST_F(LocalizationManagerTest, FirstRunFollowsTheSystemLanguage) {
    const FirstRun cases[] = {
        {SystemLanguage::Turkish, "tr", 0, Lang::Turkish},
        {SystemLanguage::English, "en", 1, Lang::English},
        {SystemLanguage::German, "en", 1, Lang::English},
        {SystemLanguage::Other, "en", 1, Lang::English},
    };
    for (const FirstRun& c : cases) {
        SCOPED_TRACE(c.storedLanguage + std::to_string(c.index));
        // Called directly to give each case a fresh first run. Without it the language stored by
        // the Turkish case would win over the system language of the next one.
        TearDown();
        SetUp();
        LocalizationManager& m = create(c.system);

        EXPECT_EQ(LocalizationManager::instance, &m);
        EXPECT_EQ(store->GetString("Language", ""), c.storedLanguage);
        // A first run stores the language code only; the index stays in memory until the language
        // button is pressed.
        EXPECT_FALSE(store->HasKey("SelectedLanguage"));
        EXPECT_EQ(m.currentLanguageIndex, c.index);
        EXPECT_EQ(m.trText.size(), 92u);
        EXPECT_EQ(m.enText.size(), 92u);
        expectScreenIn(c.shown);
        EXPECT_EQ(store->saves, 0);
        EXPECT_FALSE(log.contains("LANGUAGE PROBLEM"));
    }
}

TEST_F(LocalizationManagerTest, StoredLanguageWinsOverTheSystemLanguage) {
    // Index 0 goes with Turkish on a first run, yet here it is stored beside "en". The code
    // decides the texts, and the index is kept as found rather than corrected.
    storeLanguage("en", 0);
    LocalizationManager& m = create(SystemLanguage::Turkish);
    EXPECT_EQ(m.currentLanguageIndex, 0);
    expectScreenIn(Lang::English);
    EXPECT_EQ(store->GetString("Language", ""), "en");
    EXPECT_EQ(store->GetInt("SelectedLanguage", -1), 0);
}

// A switch exchanges only "tr" and "en". With "de" stored, the index still moves from 1 to 0 and
// is saved, but the code and the texts stay put.
TEST_F(LocalizationManagerTest, UnknownStoredLanguageShowsEnglishAndCannotBeSwitched) {
    storeLanguage("de", 1);
    LocalizationManager& m = create(SystemLanguage::Turkish);
    EXPECT_EQ(Talvik::Localization::Language, "de");
    EXPECT_EQ(texts[0].value, "Game Mode");
    EXPECT_EQ(languageName.value, "ENGLISH");

    m.SelectLanguage();
    EXPECT_EQ(m.currentLanguageIndex, 0);
    EXPECT_EQ(store->GetInt("SelectedLanguage", -1), 0);
    EXPECT_EQ(store->GetString("Language", ""), "de");
    EXPECT_EQ(Talvik::Localization::Language, "de");
    EXPECT_EQ(texts[0].value, "Game Mode");
}

struct StartState {
    const char* name;
    SystemLanguage system;
    const char* storedLanguage;  // nullptr: first run
    // Empty means that no index is stored, which the manager reads as 0, as the "stored en, no
    // index" case shows.
    std::optional<int> storedIndex;
    Lang first;
    int indexAfterCreation;
};

// The code and the index flip separately. For "stored en, no index" the first press gives "tr"
// with index 1, and the second gives "en" with index 0, so the pair never has to match the
// first-run pairing.
TEST_F(LocalizationManagerTest, TwoPressesOfTheLanguageButtonReturnToTheFirstLanguage) {
    const StartState cases[] = {
        {"first run Turkish", SystemLanguage::Turkish, nullptr, std::nullopt, Lang::Turkish, 0},
        {"first run German", SystemLanguage::German, nullptr, std::nullopt, Lang::English, 1},
        {"stored en, no index", SystemLanguage::Turkish, "en", std::nullopt, Lang::English, 0},
        {"stored en, index 1", SystemLanguage::Turkish, "en", 1, Lang::English, 1},
        {"stored tr, index 0", SystemLanguage::English, "tr", 0, Lang::Turkish, 0},
    };
    for (const StartState& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.storedLanguage) storeLanguage(c.storedLanguage, c.storedIndex);
        LocalizationManager& m = create(c.system);
        // Asserted rather than expected, because the index checks after each press are computed
        // from this value.
        ASSERT_EQ(m.currentLanguageIndex, c.indexAfterCreation);
        const Lang other = c.first == Lang::Turkish ? Lang::English : Lang::Turkish;

        m.SelectLanguage();
        expectScreenIn(other);
        EXPECT_EQ(store->GetString("Language", ""), other == Lang::Turkish ? "tr" : "en");
        // With two languages the other index is 1 minus the current one: 0 becomes 1, and 1
        // becomes 0.
        EXPECT_EQ(store->GetInt("SelectedLanguage", -1), 1 - c.indexAfterCreation);

        m.SelectLanguage();
        expectScreenIn(c.first);
        EXPECT_EQ(store->GetString("Language", ""), c.first == Lang::Turkish ? "tr" : "en");
        EXPECT_EQ(store->GetInt("SelectedLanguage", -1), c.indexAfterCreation);
        EXPECT_EQ(store->saves, 0);
        EXPECT_FALSE(log.contains("LANGUAGE PROBLEM"));
    }
}

TEST_F(LocalizationManagerTest, OutOfRangeStoredIndexWrapsToZero) {
    // The largest 32-bit integer, where adding one would overflow; the next index must come out as
    // 0 and be saved as such, while the language still switches.
    storeLanguage("tr", 2147483647);
    LocalizationManager& m = create(SystemLanguage::Turkish);
    m.SelectLanguage();
    EXPECT_EQ(m.currentLanguageIndex, 0);
    EXPECT_EQ(store->GetInt("SelectedLanguage", -1), 0);
    expectScreenIn(Lang::English);
}

// Stored "tr" with index 1: creation first names "ENGLISH", and only a completed application
// names the stored language, so the language label shows how far it got.
struct Failure {
    const char* name;
    std::size_t textLabels;
    std::size_t duplicatedLabels;
    // Position whose pointer is set to null after wiring. The fake label itself still exists but
    // can no longer be reached, so its text is not checked.
    std::optional<std::size_t> nullText;
    std::optional<std::size_t> nullDuplicate;
    bool nullLanguageLabel;
    bool problem;
    // Number of leading labels that carry the new text; the ones from this position on must still
    // be unset.
    std::size_t textsRewritten;
    bool languageLabelRewritten;
    // Counted like textsRewritten, but for the duplicated labels, which come last.
    std::size_t duplicatesRewritten;
};

TEST_F(LocalizationManagerTest, ApplyingStopsAtTheFirstFailure) {
    // The counts follow the order of applying: text labels, then the language label, then
    // duplicated labels. With 75 text labels, positions 0 to 73 are written, key textList_74 does
    // not exist, and nothing after that point is touched. The duplicated list has a fixed length
    // of 28, so 27 fails after the last one while a 29th is simply ignored. An empty text list is
    // no failure, because there is nothing to walk.
    const Failure cases[] = {
        {"75 text labels", 75, 28, {}, {}, false, true, 74, false, 0},
        {"text label 5 missing", 74, 28, 5, {}, false, true, 5, false, 0},
        {"language label missing", 74, 28, {}, {}, true, true, 74, false, 0},
        {"27 duplicated labels", 74, 27, {}, {}, false, true, 74, true, 27},
        {"duplicated label 10 missing", 74, 28, {}, 10, false, true, 74, true, 10},
        {"29 duplicated labels", 74, 29, {}, {}, false, false, 74, true, 28},
        {"no text labels", 0, 28, {}, {}, false, false, 0, true, 28},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A capture for this case alone, so that exactly one line, or none, can be expected.
        platform::LogCapture capture;
        storeLanguage("tr", 1);
        LocalizationManager& m = wire(c.textLabels, c.duplicatedLabels);
        // The pointers are cleared between wire() and create(), which finds the manager already
        // there and does not wire it again.
        if (c.nullText) m.textList[*c.nullText] = nullptr;
        if (c.nullDuplicate) m.duplicatedTextList[*c.nullDuplicate] = nullptr;
        if (c.nullLanguageLabel) m.currentLanguage = nullptr;
        create(SystemLanguage::English);

        const TextTable tr = BuildTrText();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const bool rewritten = i < c.textsRewritten;
            // An empty optional never equals a number, so cases without a missing label skip
            // nothing here.
            if (c.nullText == i) continue;
            EXPECT_EQ(texts[i].value, rewritten ? tr.at("textList_" + std::to_string(i)) : kUnset)
                << "label " << i;
        }
        if (!c.nullLanguageLabel) {
            EXPECT_EQ(languageName.value, c.languageLabelRewritten ? "TÜRKÇE" : "ENGLISH");
        }
        for (std::size_t i = 0; i < duplicates.size(); ++i) {
            if (c.nullDuplicate == i) continue;
            const bool rewritten = i < c.duplicatesRewritten;
            EXPECT_EQ(duplicates[i].value, rewritten ? tr.at(kExpectedDuplicateKeys[i]) : kUnset)
                << "dup " << i;
        }
        if (c.problem) {
            // Asserted, since the next lines index into the captured list.
            ASSERT_EQ(capture.lines.size(), 1u);
            EXPECT_EQ(capture.lines[0].text, kProblemLine);
            EXPECT_EQ(capture.lines[0].level, platform::LogLevel::Info);
        } else {
            EXPECT_TRUE(capture.lines.empty());
        }
        // The manager is in place and answers lookups whatever the labels did.
        EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"), "Oyuncu");
    }
}

TEST_F(LocalizationManagerTest, ASwitchStillNamesTheNewLanguageWhenApplyingFails) {
    // The extra label has no key, so each pass over the texts fails at position 74, once at
    // creation and once more at the switch.
    LocalizationManager& m = wire(75);
    create(SystemLanguage::Turkish);
    ASSERT_EQ(log.count("LANGUAGE PROBLEM"), 1u);

    m.SelectLanguage();
    EXPECT_EQ(log.count("LANGUAGE PROBLEM"), 2u);
    EXPECT_EQ(texts[73].value, "Continue");
    EXPECT_EQ(texts[74].value, kUnset);
    EXPECT_EQ(duplicates[0].value, kUnset);
    // Applying stops before it reaches the language label, so this name must come from the switch
    // itself.
    EXPECT_EQ(languageName.value, "ENGLISH");
}

// The texts follow the active code, the language label the stored one.
TEST_F(LocalizationManagerTest, LanguageLabelNamesTheStoredLanguage) {
    LocalizationManager& m = create(SystemLanguage::Turkish);
    // Only the global code changes and the store still says "tr", which sets the two sources
    // apart.
    Talvik::Localization::Language = "en";
    // The argument has no influence: the texts follow the active code, and the later call without
    // an argument behaves alike.
    m.ActivateLanguage("ignored");
    EXPECT_EQ(texts[0].value, "Game Mode");
    EXPECT_EQ(duplicates[0].value, "Local");
    EXPECT_EQ(languageName.value, "TÜRKÇE");

    store->SetString("Language", "en");
    Talvik::Localization::Language = "tr";
    m.ActivateLanguage();
    EXPECT_EQ(texts[0].value, "Oyun Modu");
    EXPECT_EQ(languageName.value, "ENGLISH");
    EXPECT_FALSE(log.contains("LANGUAGE PROBLEM"));
}

// Values are not unique, so table order decides. In English both textList_56 and textList_73 read
// "Continue", and the earlier one is returned; "Classic" is found under its own name although
// textList_7 has the same text.
TEST_F(LocalizationManagerTest, KeyByValueFindsTheFirstKeyInTableOrder) {
    LocalizationManager& m = create(SystemLanguage::English);
    // "K" and "B" guard against mixing up keys and values: in English the key "B" holds "K", while
    // the text "B" belongs to the key "Mr". Matching is exact, so "classic" finds nothing.
    const struct {
        Lang table;
        const char* value;
        std::optional<std::string> key;
    } cases[] = {
        {Lang::English, "Classic", "Classic"},
        {Lang::English, "Continue", "textList_56"},
        {Lang::English, "<size=180>2</size> Player", "textList_16"},
        {Lang::English, "K", "B"},
        {Lang::English, "B", "Mr"},
        {Lang::English, "Normal", "Normal"},
        {Lang::English, "Oyuncu", std::nullopt},
        {Lang::English, "classic", std::nullopt},
        {Lang::English, "", std::nullopt},
        {Lang::Turkish, "Hızlı", "Quick"},
        {Lang::Turkish, "Devam", "textList_56"},
        {Lang::Turkish, "B", "B"},
        {Lang::Turkish, "Oyuncu", "Player"},
        {Lang::Turkish, "Player", std::nullopt},
    };
    for (const auto& c : cases) {
        const TextTable& table = c.table == Lang::Turkish ? m.trText : m.enText;
        EXPECT_EQ(LocalizationManager::KeyByValue(table, c.value), c.key) << c.value;
    }
    EXPECT_EQ(LocalizationManager::KeyByValue(TextTable{}, "Classic"), std::nullopt);
}

TEST_F(LocalizationManagerTest, LoadDuplicatedTextsRewritesThe28LabelsInTheActiveLanguage) {
    LocalizationManager& m = create(SystemLanguage::Turkish);
    EXPECT_EQ(duplicates[0].value, "Lokal");
    EXPECT_EQ(duplicates[27].value, "Zarını Seç");

    // Only the active code is changed, not the store, and the call alone must pick it up.
    Talvik::Localization::Language = "en";
    m.LoadDuplicatedTexts();
    const TextTable en = BuildEnText();
    for (std::size_t i = 0; i < 28; ++i)
        EXPECT_EQ(duplicates[i].value, en.at(kExpectedDuplicateKeys[i])) << "dup " << i;
    EXPECT_EQ(duplicates[1].value, "Classic");
    EXPECT_EQ(duplicates[24].value, "Free Spin");
    // Only the duplicated labels change.
    EXPECT_EQ(texts[0].value, "Oyun Modu");
    EXPECT_EQ(languageName.value, "TÜRKÇE");
}

TEST_F(LocalizationManagerTest, LoadDuplicatedTextsLeavesItsFailureToTheCaller) {
    LocalizationManager& m = create(SystemLanguage::Turkish);
    // The list now has 27 entries, but the label itself lives on in `duplicates` and can still be
    // inspected.
    m.duplicatedTextList.pop_back();
    Talvik::Localization::Language = "en";
    // The failure comes at the 28th entry, after the first 27 have been written. It reaches the
    // caller as an exception and no problem line is logged, unlike when the manager applies the
    // texts itself.
    EXPECT_ANY_THROW(m.LoadDuplicatedTexts());
    EXPECT_EQ(duplicates[26].value, "You Won");
    // Still the Turkish text from creation, as this label was no longer in the list.
    EXPECT_EQ(duplicates[27].value, "Zarını Seç");
    EXPECT_FALSE(log.contains("LANGUAGE PROBLEM"));
}

TEST_F(LocalizationManagerTest, ReloadingReplacesBothTablesWithFreshOnes) {
    LocalizationManager& m = create(SystemLanguage::Turkish);
    // One table gains an entry and the other loses all of its own, so neither merging into the old
    // tables nor skipping filled ones would pass.
    m.trText.add("extra", "x");
    m.enText = TextTable{};

    Talvik::Localization::LoadAllLocalization();
    EXPECT_EQ(m.trText, BuildTrText());
    EXPECT_EQ(m.enText, BuildEnText());
    EXPECT_FALSE(m.trText.contains("extra"));
}

// Loading works through the manager instance, so a null instance has to be tolerated and must not
// bring a manager into being.
TEST_F(LocalizationManagerTest, LoadingWithoutAManagerDoesNothing) {
    ASSERT_EQ(LocalizationManager::instance, nullptr);
    Talvik::Localization::LoadAllLocalization();
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Player"), "?");
}

TEST(DebugLog, WrapsTheMessageInItsColourTag) {
    // Ids outside 0 to 6, on either side, fall back to white. Id 2 gives the orange of the
    // language problem line.
    const struct {
        int id;
        const char* colour;
    } cases[] = {{0, "red"},   {1, "blue"},  {2, "orange"}, {3, "yellow"}, {4, "green"},
                 {5, "black"}, {6, "white"}, {-1, "white"}, {99, "white"}};
    for (const auto& c : cases) {
        platform::LogCapture capture;
        Talvik::Debug::Log("hello", c.id);
        ASSERT_EQ(capture.lines.size(), 1u) << c.id;
        EXPECT_EQ(capture.lines[0].level, platform::LogLevel::Info);
        EXPECT_EQ(capture.lines[0].text, std::string("<color=") + c.colour + ">hello</color>");
    }
}

}  // namespace
}  // namespace localization

namespace localization {
namespace {

// The texts beyond the fixed tables: looked up in the active language, and their labels
// rewritten on every switch even when a label of the fixed lists is missing.
TEST_F(LocalizationManagerTest, KeyedLabelsAndExtraTextsFollowTheLanguage) {
    LocalizationManager& m = wire();
    // Stops the fixed labels at position 3, so the keyed labels below can only be filled if they
    // are handled apart from that failure.
    m.textList[3] = nullptr;
    FakeLabel extra, fixed, unknown;
    // A keyed label may use a key of the fixed tables as well as an extra one; a key known to
    // neither puts "?" on the label.
    m.keyedLabels = {{&extra, "Stats.Title"}, {&fixed, "textList_20"}, {&unknown, "Stats.None"}};
    create(SystemLanguage::English);
    EXPECT_TRUE(log.contains("LANGUAGE PROBLEM"));
    EXPECT_EQ(extra.value, "Statistics");
    EXPECT_EQ(fixed.value, "Computer");
    EXPECT_EQ(unknown.value, "?");
    // The place of the percent sign belongs to the translation: after the number in English,
    // before it in Turkish.
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Stats.Percent"), "{0}%");

    m.SelectLanguage();
    EXPECT_EQ(extra.value, "İstatistikler");
    EXPECT_EQ(fixed.value, "Bilgisayar");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Stats.Percent"), "%{0}");
    // The fixed tables stay as they are.
    EXPECT_EQ(m.trText.size(), 92u);
    // Extra texts are found by lookup without being added to the public tables, whose size of 92
    // other tests rely on.
    EXPECT_FALSE(m.enText.contains("Stats.Title"));
}

}  // namespace
}  // namespace localization
