// Any key or text: the lookups answer "?" or a text, and the reverse lookup finds a key whose text
// it was given.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "localization/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static localization::LocalizationManager* manager = [] {
        auto* m = new localization::LocalizationManager();
        m->Awake(localization::SystemLanguage::English);
        return m;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string found = localization::LocalizationManager::GetLocalizedText(text);
    if (found.empty()) std::abort();
    if (auto key = localization::LocalizationManager::KeyByValue(manager->activeTable(), text)) {
        if (localization::LocalizationManager::GetLocalizedText(*key) != text) std::abort();
    }
    return 0;
}
