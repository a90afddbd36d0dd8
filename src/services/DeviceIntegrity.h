#pragma once
// The device-integrity check: at scene start it looks for signs of a rooted device or a cheat
// tool. While it has flagged the device, the leaderboard's sign-in and score reports are skipped,
// so a tampered balance does not reach the public leaderboard.
#include <functional>
#include <string>
#include <vector>

#include "engine/Element.h"

namespace services {

class DeviceIntegrityCheck : public platform::Behaviour {
  public:
    struct Probe {
        std::string name;
        std::function<bool()> suspicious;
    };

    static DeviceIntegrityCheck* instance;
    bool flagged = false;
    std::string reason;         // the probe that flagged the device
    std::vector<Probe> probes;  // set at creation for the platform; tests replace them

    DeviceIntegrityCheck() = default;
    DeviceIntegrityCheck(const DeviceIntegrityCheck&) = delete;
    ~DeviceIntegrityCheck() override;

    void Awake();  // publishes the check and picks the platform's probes
    void Start();  // runs the probes

    // False when there is no check.
    static bool deviceFlagged() { return instance != nullptr && instance->flagged; }
    // Android: a superuser binary where rooting tools put one. Other platforms: none (a
    // desktop player owns the machine; the phone SDKs of the other platforms check themselves).
    static std::vector<Probe> platformProbes();
};

}  // namespace services
