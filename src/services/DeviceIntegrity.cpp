#include "services/DeviceIntegrity.h"

#include <filesystem>
#include <system_error>

#include "engine/App.h"
#include "engine/Log.h"

namespace services {

DeviceIntegrityCheck* DeviceIntegrityCheck::instance = nullptr;

DeviceIntegrityCheck::~DeviceIntegrityCheck() {
    if (instance == this) instance = nullptr;
}

std::vector<DeviceIntegrityCheck::Probe> DeviceIntegrityCheck::platformProbes() {
    std::vector<Probe> list;
    if (platform::App::platform != platform::RuntimePlatform::Android) return list;
    list.push_back({"superuser binary", [] {
                        // With an error_code, a path that cannot be examined counts as absent
                        // instead of throwing out of Start.
                        std::error_code ec;
                        for (const char* path : {"/system/bin/su", "/system/xbin/su", "/sbin/su",
                                                 "/system/app/Superuser.apk"})
                            if (std::filesystem::exists(path, ec)) return true;
                        return false;
                    }});
    return list;
}

void DeviceIntegrityCheck::Awake() {
    instance = this;
    probes = platformProbes();
}

void DeviceIntegrityCheck::Start() {
    for (const Probe& probe : probes) {
        // Calling an empty std::function would throw, so a probe without one is skipped.
        if (probe.suspicious && probe.suspicious()) {
            flagged = true;
            reason = probe.name;
            platform::Log::warning("Device integrity: " + probe.name +
                                   " found; leaderboard disabled");
            return;
        }
    }
}

}  // namespace services
