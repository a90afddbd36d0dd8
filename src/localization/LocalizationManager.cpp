#include "localization/LocalizationManager.h"

#include <stdexcept>

#include "localization/Localization.h"
#include "store/KeyValueStore.h"

namespace localization {
namespace {

constexpr int kProblemColor = 2;  // orange

const std::string languageKey{kLanguageKey};
const std::string selectedLanguageKey{kSelectedLanguageKey};

platform::KeyValueStore& store() {
    return platform::KeyValueStore::current();
}

TextLabel& requireLabel(TextLabel* label) {
    if (!label) throw std::runtime_error("missing text label");
    return *label;
}

// Changes the active code and the stored code together, because activeTable reads the first while
// SelectLanguage and the language label read the second.
void useLanguage(std::string_view code) {
    Talvik::Localization::Language = std::string(code);
    store().SetString(languageKey, std::string(code));
}

}  // namespace

// The comparison matters when a newer manager has already published itself: destroying the older
// one then leaves the newer one reachable.
LocalizationManager::~LocalizationManager() {
    if (instance == this) instance = nullptr;
}

void LocalizationManager::Awake(SystemLanguage systemLanguage) {
    auto& prefs = store();
    currentLanguageIndex =
        prefs.HasKey(selectedLanguageKey) ? prefs.GetInt(selectedLanguageKey) : 0;

    if (prefs.HasKey(languageKey)) {
        Talvik::Localization::Language = prefs.GetString(languageKey);
        // Provisional; ActivateLanguage below names the language actually stored.
        showLanguageName(prefs.GetInt(selectedLanguageKey, 0) != 0 ? kEnglishLabel : kTurkishLabel);
    } else if (systemLanguage == SystemLanguage::Turkish) {
        // First run. "SelectedLanguage" stays unwritten until the first switch.
        useLanguage("tr");
        currentLanguageIndex = 0;
        showLanguageName(kTurkishLabel);
    } else {
        useLanguage("en");
        currentLanguageIndex = 1;
        showLanguageName(kEnglishLabel);
    }

    // Publishing comes first because the table loaders fill the fields of `instance` and do
    // nothing without one. The extra tables must also be ready before ActivateLanguage, whose
    // keyed labels may fall back to them.
    instance = this;
    Talvik::Localization::LoadAllLocalization();
    trExtraText = BuildTrExtraText();
    enExtraText = BuildEnExtraText();
    ActivateLanguage();
}

std::string LocalizationManager::GetLocalizedText(std::string_view key) {
    if (!instance) return std::string(kMissingText);
    const std::string* text = instance->activeTable().find(key);
    if (!text) {
        // The address of the active table tells which extra table belongs to it, so both steps of
        // the lookup answer in the same language.
        const bool turkish = &instance->activeTable() == &instance->trText;
        text = (turkish ? instance->trExtraText : instance->enExtraText).find(key);
    }
    return text ? *text : std::string(kMissingText);
}

void LocalizationManager::SelectLanguage() {
    // Wraps to 0 at the last index: with two languages 0 becomes 1 and 1 becomes 0. A stored index
    // that is too large also returns to 0.
    currentLanguageIndex =
        currentLanguageIndex >= numberOfLanguages - 1 ? 0 : currentLanguageIndex + 1;
    store().SetInt(selectedLanguageKey, currentLanguageIndex);

    // The stored code alone decides the switch; an unknown code switches nothing.
    const std::string stored = store().GetString(languageKey);
    if (stored == "en") {
        // The code has to change before ActivateLanguage runs, since that call reads its texts
        // through activeTable.
        useLanguage("tr");
        ActivateLanguage();
        showLanguageName(kTurkishLabel);
    } else if (stored == "tr") {
        useLanguage("en");
        ActivateLanguage();
        showLanguageName(kEnglishLabel);
    }
}

void LocalizationManager::ActivateLanguage(std::string_view /*text*/) {
    try {
        const TextTable& table = activeTable();
        for (std::size_t i = 0; i < textList.size(); ++i) {
            // The key is looked up before the label is checked, so a list longer than the table's
            // "textList_" keys throws here and ends in the catch below.
            const std::string& text = table.at("textList_" + std::to_string(i));
            requireLabel(textList[i]).setText(text);
        }
        const bool storedTurkish = store().GetString(languageKey) == "tr";
        requireLabel(currentLanguage)
            .setText(std::string(storedTurkish ? kTurkishLabel : kEnglishLabel));
        LoadDuplicatedTexts();
    } catch (const std::exception&) {
        Talvik::Debug::Log("LANGUAGE PROBLEM", kProblemColor);
    }
    // Stands outside the try so that a failure in the lists can't hold these labels back.
    // GetLocalizedText gives "?" instead of throwing.
    for (const auto& [label, key] : keyedLabels)
        if (label) label->setText(GetLocalizedText(key));
}

void LocalizationManager::LoadDuplicatedTexts() {
    const TextTable& table = activeTable();
    // The 28 keys drive the loop: a shorter list is missing labels, extra labels are not ours.
    for (std::size_t i = 0; i < kDuplicatedTextKeys.size(); ++i) {
        const std::string& text = table.at(kDuplicatedTextKeys[i]);
        requireLabel(i < duplicatedTextList.size() ? duplicatedTextList[i] : nullptr).setText(text);
    }
}

std::optional<std::string> LocalizationManager::KeyByValue(const TextTable& dict,
                                                           std::string_view val) {
    // Texts repeat, so the order decides: "Hızlı" in the Turkish table belongs to "Quick", "Fast"
    // and "textList_14", and the answer is "Quick".
    for (const auto& entry : dict.entries())
        if (entry.text == val) return entry.key;
    return std::nullopt;
}

const TextTable& LocalizationManager::activeTable() const {
    return Talvik::Localization::UsesTurkishTable() ? trText : enText;
}

void LocalizationManager::showLanguageName(std::string_view name) {
    if (currentLanguage) currentLanguage->setText(std::string(name));
}

}  // namespace localization
