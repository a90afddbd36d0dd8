#include "standins/Analytics.h"

#include <stdexcept>
#include <utility>

#include "engine/Log.h"

namespace platform {
namespace {

std::unique_ptr<AnalyticsSdk>& slot() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string PushMessage::text() const {
    return from.empty() ? body : from + ": " + body;
}

AnalyticsSdk& AnalyticsSdk::current() {
    if (!slot()) slot() = std::make_unique<LocalAnalytics>();
    return *slot();
}

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::install(std::unique_ptr<AnalyticsSdk> sdk) {
    return std::exchange(slot(), std::move(sdk));
}

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    runLater(
        0, [done = std::move(done)] { done(DependencyStatus::Available); }, alive_);
}

void LocalAnalytics::logEvent(const std::string& name) {
    Log::info("analytics event: " + name);
}

void LocalAnalytics::reportNonFatal(const std::string& message) {
    Log::warning("crash report (non-fatal): " + message);
}

void ScriptedAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks;
    runLater(
        answerDelay, [this, done = std::move(done)] { done(status); }, alive_);
}

void ScriptedAnalytics::logEvent(const std::string& name) {
    if (failLogEvent) throw std::runtime_error("analytics not initialised");
    events.push_back(name);
}

}  // namespace platform
