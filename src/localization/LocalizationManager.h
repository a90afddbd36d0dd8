#pragma once
// The language manager: picks Turkish or English, remembers the choice in the store, rewrites
// the screen's fixed labels in the active language and answers every text lookup by key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localization/TextTables.h"

namespace localization {

// The device's language as far as the first run cares: Turkish, or anything else (English).
enum class SystemLanguage { English, Turkish, German, Other };

// A text label of the scene that the manager rewrites.
struct TextLabel {
    virtual ~TextLabel() = default;
    virtual void setText(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
};

inline constexpr std::string_view kLanguageKey = "Language";
inline constexpr std::string_view kSelectedLanguageKey = "SelectedLanguage";
inline constexpr std::string_view kEnglishLabel = "ENGLISH";
inline constexpr std::string_view kTurkishLabel = "TÜRKÇE";
inline constexpr std::string_view kMissingText = "?";

// Label i of duplicatedTextList shows the text of key i here.
inline constexpr std::array<std::string_view, 28> kDuplicatedTextKeys = {
    "textList_13", "textList_7",  "textList_7",  "textList_14", "textList_21", "textList_22",
    "textList_23", "textList_24", "textList_25", "textList_26", "textList_21", "textList_22",
    "textList_23", "textList_24", "textList_15", "textList_25", "textList_26", "textList_8",
    "textList_6",  "textList_6",  "textList_0",  "textList_47", "textList_11", "textList_12",
    "textList_49", "textList_8",  "textList_34", "textList_50",
};

class LocalizationManager {
  public:
    // Published by Awake; cleared when that manager is destroyed.
    static inline LocalizationManager* instance = nullptr;

    TextTable trText;
    TextTable enText;
    // The texts beyond the fixed tables, looked up when the active fixed table lacks a key.
    TextTable trExtraText;
    TextTable enExtraText;
    // Label i shows key "textList_" + i. Null entries stand for labels missing in the scene.
    std::vector<TextLabel*> textList;
    std::vector<TextLabel*> duplicatedTextList;
    // Toggled by each language switch and stored; the language itself follows the stored
    // "Language" text, not this index.
    std::int32_t currentLanguageIndex = 0;
    std::int32_t numberOfLanguages = 2;
    // The settings label naming the active language.
    TextLabel* currentLanguage = nullptr;
    // Labels that show the text of their key, rewritten after the lists whenever a language is
    // applied (a key in no table shows "?").
    std::vector<std::pair<TextLabel*, std::string>> keyedLabels;

    LocalizationManager() = default;
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Creation step: decides the language (stored choice, else the system language), publishes
    // `instance`, builds both tables and applies the texts.
    void Awake(SystemLanguage systemLanguage);

    // The key's text in the active language; "?" for an unknown key or before a manager exists.
    static std::string GetLocalizedText(std::string_view key);

    // The language button: toggles the index, switches to the other language and re-applies
    // all texts.
    void SelectLanguage();

    // Rewrites textList, the language label and duplicatedTextList, in that order. Stops at the
    // first missing label or key and logs "LANGUAGE PROBLEM"; earlier labels keep their new
    // texts. The keyed labels are rewritten in any case. The argument is ignored.
    void ActivateLanguage(std::string_view text = {});

    // Rewrites the 28 labels of duplicatedTextList; throws on a missing label or key.
    void LoadDuplicatedTexts();

    // The first key, in the table's order, whose text equals `val`.
    static std::optional<std::string> KeyByValue(const TextTable& dict, std::string_view val);

    // trText when the active language is "tr", else enText.
    const TextTable& activeTable() const;

  private:
    void showLanguageName(std::string_view name);
};

}  // namespace localization
