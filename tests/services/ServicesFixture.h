#pragma once
// The service managers over scriptable outside services, on a virtual clock with an in-memory
// store. Each test gets fresh ones. What the managers live in and point at is the world's: here
// a bare engine and a scripted match link; the whole-game tests put the game there instead.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "localization/LocalizationManager.h"
#include "net/Http.h"
#include "services/AdManager.h"
#include "services/CloudInfo.h"
#include "services/DeviceIntegrity.h"
#include "services/FireBaseManager.h"
#include "services/LeaderboardManager.h"
#include "services/ScriptedMatchLink.h"
#include "services/ScriptedServices.h"
#include "services/Services.h"
#include "services/TrackingConsentHook.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"
#include "support/CaseNames.h"

namespace testing_services {

using testing_support::PrintTo;  // table cases print as their name

// The scripted outside services and the steps every services test takes; the world the
// managers live in is the subclass's.
class ServicesWorldFixture : public ::testing::Test, protected ScriptedServices {
  protected:
    void SetUp() override {
        platform::Settings::reset();
        platform::KeyValueStore::install(std::make_unique<platform::MemoryStore>());
        platform::App::setInternetReachable(true);
        platform::App::platform = platform::RuntimePlatform::Android;
        installScriptedServices();
        makeWorld();
    }

    void TearDown() override {
        dropWorld();
        removeOutsideServices();
        platform::KeyValueStore::install(nullptr);
        platform::App::setInternetReachable(std::nullopt);
        platform::App::platform = platform::RuntimePlatform::Desktop;
        platform::Settings::reset();
    }

    // The world: made after the outside services are installed, dropped before they go.
    virtual void makeWorld() = 0;
    virtual void dropWorld() = 0;
    virtual platform::Engine& engine() = 0;
    // Hands new managers what they point at.
    virtual void connect(const services::ServiceManagers& m) = 0;
    // The stored coin balance as the match reads it.
    virtual std::int32_t balance() = 0;

    // The service managers' creation steps (start steps are the test's to run).
    void createServices() {
        managers = services::createServices(engine().root());
        connect(managers);
    }

    // Starts both networks as a read document would, without any download.
    void startNetworks(const std::string& document = "{}") {
        services::CloudInfo& c = cloud();
        c.info_string_from_webSite = document;
        c.LoadTalvikGamesContent();
        step(2);  // the direct network's initialisation answers in the next frame
    }
    // Only the direct network: the mediation network never started.
    void startDirectOnly() {
        ads().InitAds();
        step(2);
    }

    // Frames of the fixed grid, one by one.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine().step();
    }
    void advance(double seconds) { engine().advance(seconds); }

    // Waits for the download on the background thread (a generous bound, never asserted as a
    // duration), then lets the main loop take the answer.
    bool finishDownload() {
        if (!platform::Http::waitIdle(std::chrono::minutes(3))) return false;
        return engine().runUntil([&] { return cloud().isInfoLoaded; }, 1.0);
    }

    services::AdManager& ads() { return *managers.ads; }
    services::CloudInfo& cloud() { return *managers.cloud; }
    services::LeaderboardManager& board() { return *managers.leaderboard; }

    services::ServiceManagers managers;
};

// The managers on an engine of their own, with the texts in English, pointing at a scripted
// match.
class ServicesFixture : public ServicesWorldFixture {
  protected:
    void makeWorld() override {
        engine_ = std::make_unique<platform::Engine>();
        texts_ = std::make_unique<localization::LocalizationManager>();
        texts_->Awake(localization::SystemLanguage::English);
    }
    void dropWorld() override {
        texts_.reset();
        engine_.reset();
    }
    platform::Engine& engine() override { return *engine_; }
    void connect(const services::ServiceManagers& m) override { m.leaderboard->matchLink = &link; }
    std::int32_t balance() override { return link.stored; }

    ScriptedMatchLink link;

  private:
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<localization::LocalizationManager> texts_;
};

}  // namespace testing_services
