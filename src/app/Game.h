#pragma once
// The whole game without a window: the engine on a virtual clock, the scene (match screen and
// panels) and the managers, created and started in the order the managers rely on. A new game
// ends its start-up on the start screen over a match against the computer in colour 0.
// The service managers (advertising, remote configuration, analytics, leaderboard) come only
// when asked for: they use the outside services installed at that moment, and the default ones
// reach the network and the player's data folder.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/MatchHost.h"
#include "engine/Engine.h"
#include "localization/LocalizationManager.h"
#include "screens/MatchScene.h"
#include "screens/Panels.h"
#include "services/Services.h"

namespace match {
class GameManager;
}
namespace ui {
class AudioManager;
class ResumeManager;
class StatisticsManager;
class UIManager;
class WheelOfFortune;
}  // namespace ui

namespace app {

class GameMatchLink;

class Game {
  public:
    struct Options {
        std::uint64_t seed = 1;
        localization::SystemLanguage language = localization::SystemLanguage::English;
        // Create and start the service managers. Off, nothing reaches an outside service and
        // the game plays without advertisements, offers or leaderboard.
        bool services = false;
    };

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Engine& engine() { return *engine_; }
    match::GameManager& gameManager() { return *gameManager_; }
    ui::UIManager& uiManager() { return *uiManager_; }
    ui::AudioManager& audio() { return *audio_; }
    ui::WheelOfFortune& wheel() { return *wheel_; }
    ui::StatisticsManager& statistics() { return *statistics_; }
    ui::ResumeManager& resume() { return *resume_; }
    // Empty when the game was made without them.
    const services::ServiceManagers& services() const { return services_; }
    // Hands service managers the match's link and lets the screens hear what their events
    // tell (the game's own are wired at creation; tests create theirs apart).
    void connectServices(const services::ServiceManagers& managers);
    localization::LocalizationManager& localization() { return *localization_; }
    scene::MatchScene& scene() { return scene_; }
    const scene::PanelTexts& panelTexts() const { return panelTexts_; }
    platform::Element& canvas() { return *canvas_; }

  private:
    void buildScene();
    void runCreationSteps(const Options& options);
    void runStartSteps();

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<localization::LocalizationManager> localization_;
    ui::AudioManager* audio_ = nullptr;
    match::GameManager* gameManager_ = nullptr;
    ui::UIManager* uiManager_ = nullptr;
    ui::WheelOfFortune* wheel_ = nullptr;
    ui::StatisticsManager* statistics_ = nullptr;
    ui::ResumeManager* resume_ = nullptr;
    services::ServiceManagers services_;
    std::unique_ptr<GameMatchLink> matchLink_;
    platform::Element* canvas_ = nullptr;
    scene::MatchScene scene_;
    scene::PanelTexts panelTexts_;
    std::vector<std::unique_ptr<scene::ElementTextLabel>> textLabels_;
    // The match's host and listeners: what it asks of the screens and offers, who hears it.
    ScreensHost matchHost_;
    std::unique_ptr<MatchListeners> matchListeners_;
};

}  // namespace app
