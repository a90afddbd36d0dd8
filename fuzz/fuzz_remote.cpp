// Any remote configuration document: the reader answers a record, nothing, or its one documented
// error, and every text it keeps is within the length it allows and free of control characters.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/Http.h"
#include "services/CloudInfo.h"

namespace {
void checkText(const std::optional<std::string>& member) {
    if (!member) return;
    const std::string& text = *member;
    if (text.size() > services::CloudInfo::TalvikGamesInfo::kMaxTextLength) std::abort();
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The client never hands the reader more than the body cap.
    if (size > platform::HttpOptions::kDefaultMaxBodyBytes) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<services::CloudInfo::TalvikGamesInfo> record;
    try {
        record = services::CloudInfo::TalvikGamesInfo::fromJson(text);
    } catch (const std::runtime_error&) {
        return 0;  // not JSON, or not one object
    }
    if (!record) return 0;
    for (const auto* member :
         {&record->ANDROID_APP_ID, &record->IOS_APP_ID, &record->ANDROID_INTERSTITIAL_ID,
          &record->IOS_INTERSTITIAL_ID, &record->ANDROID_REWARDED_ID, &record->IOS_REWARDED_ID,
          &record->ANDROID_BANNER_ID, &record->IOS_BANNER_ID})
        checkText(*member);
    return 0;
}
