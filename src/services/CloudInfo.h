#pragma once
// The remote configuration loader: at every start it downloads a small JSON document, reads it
// into a record and then starts both ad networks. The document's address is built from the
// build settings ("remote.endpoint" and the per-platform path); on the desktop it is the document
// shipped with the game ("remote.desktop_url", or the bundled file when that is empty).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Element.h"
#include "net/Http.h"

namespace services {

class CloudInfo : public platform::Behaviour {
  public:
    // The document's record: members named exactly as in the document. A missing boolean reads
    // false and a missing string as none.
    struct TalvikGamesInfo {
        bool IS_ADJUST_ENABLED = false;
        bool REWARDED_AFTER_WRONG_MOVE_ENABLED = false;
        bool IS_ADMOST_ACTIVE = false;
        bool IS_ADMOST_ANDROID_IN_APP_TRACKING = false;
        bool IS_ADMOST_IOS_IN_APP_TRACKING = false;
        std::optional<std::string> ANDROID_APP_ID;
        std::optional<std::string> IOS_APP_ID;
        std::optional<std::string> ANDROID_INTERSTITIAL_ID;
        std::optional<std::string> IOS_INTERSTITIAL_ID;
        std::optional<std::string> ANDROID_REWARDED_ID;
        std::optional<std::string> IOS_REWARDED_ID;
        std::optional<std::string> ANDROID_BANNER_ID;
        std::optional<std::string> IOS_BANNER_ID;

        // Longest identifier taken from the document.
        static constexpr std::size_t kMaxTextLength = 256;

        // None for an empty (or all-blank) text. Throws std::runtime_error for text that is not
        // JSON (a NUL byte anywhere included) or not one JSON object. Members of other names are
        // ignored, whatever numbers they hold; a member of the wrong type, or a string too long
        // or holding control characters, reads as missing.
        static std::optional<TalvikGamesInfo> fromJson(std::string_view text);
    };

    std::string info_url;
    std::string info_string_from_webSite;
    bool isInfoLoaded = false;
    bool isHouseAdsInited = false;
    static CloudInfo* instance;
    std::optional<TalvikGamesInfo> cloud_info;
    // The download's own limits (time-out, size cap, trusted certificates).
    platform::HttpOptions httpOptions;

    CloudInfo() = default;
    CloudInfo(const CloudInfo&) = delete;
    ~CloudInfo() override;

    // Creation step: publishes the loader (unless one exists) and sets info_url by platform.
    void Awake();
    // Start step: the download routine.
    void Start();
    void CheckForLatestInfo();
    void LoadTalvikGamesContent();
    platform::Routine LoadTextInfoFromTalvikGames();

    // The address of the document for the running platform (info_url is set from it).
    static std::string documentUrl();
    // The file:// address of the document shipped with the game; empty when it is not found.
    static std::string bundledDocumentUrl();
    static constexpr const char* kBundledFileName = "remote-config.json";

  private:
    platform::RoutineHandle download_;
};

}  // namespace services
