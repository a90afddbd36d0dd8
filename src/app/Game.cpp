#include "app/Game.h"

#include "match/GameManager.h"
#include "platform/Random.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace app {

Game::Game(Options options) : engine_(std::make_unique<platform::Engine>()) {
    platform::Random::seed(options.seed);
    platform::Element& root = engine_->root();
    platform::Element& canvas = root.addChild("Canvas");
    canvas.size = {1080, 1920};

    // Creation steps: language and audio first, then the match controller, then the screens.
    localization_ = std::make_unique<localization::LocalizationManager>();
    localization_->Awake(options.language);
    audio_ = &root.addChild("AudioManager").addBehaviour<ui::AudioManager>();
    audio_->Awake();
    gameManager_ = &root.addChild("GameManager").addBehaviour<match::GameManager>();
    uiManager_ = &root.addChild("UIManager").addBehaviour<ui::UIManager>();
    scene_ = scene::buildMatchScene(canvas, *gameManager_);
    uiManager_->Avatars = scene_.avatarPictures;
    gameManager_->Awake();
    uiManager_->Awake();

    // Start steps.
    gameManager_->Start();
}

Game::~Game() {
    // The scene goes before the managers it points into.
    engine_.reset();
}

}  // namespace app
