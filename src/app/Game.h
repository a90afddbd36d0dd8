#pragma once
// The whole game without a window: the engine on a virtual clock, the scene and the managers,
// created and started in the order the managers rely on.
#include <cstdint>
#include <memory>

#include "localization/LocalizationManager.h"
#include "platform/Engine.h"
#include "scene/MatchScene.h"

namespace match {
class GameManager;
}
namespace ui {
class AudioManager;
class UIManager;
}  // namespace ui

namespace app {

class Game {
  public:
    struct Options {
        std::uint64_t seed = 1;
        localization::SystemLanguage language = localization::SystemLanguage::English;
    };

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Engine& engine() { return *engine_; }
    match::GameManager& gameManager() { return *gameManager_; }
    ui::UIManager& uiManager() { return *uiManager_; }
    ui::AudioManager& audio() { return *audio_; }
    scene::MatchScene& scene() { return scene_; }

  private:
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<localization::LocalizationManager> localization_;
    ui::AudioManager* audio_ = nullptr;
    match::GameManager* gameManager_ = nullptr;
    ui::UIManager* uiManager_ = nullptr;
    scene::MatchScene scene_;
};

}  // namespace app
