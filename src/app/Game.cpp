#include "app/Game.h"

#include "match/GameManager.h"
#include "platform/Random.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace app {

Game::Game(Options options)
    : engine_(std::make_unique<platform::Engine>()),
      localization_(std::make_unique<localization::LocalizationManager>()) {
    platform::Random::seed(options.seed);
    buildScene();
    runCreationSteps(options.language);
    runStartSteps();
}

Game::~Game() {
    // The scene goes before the managers it points into.
    engine_.reset();
}

// The scene exists before any manager is created, as a loaded scene does: the managers' objects,
// the match screen, and the panels over it.
void Game::buildScene() {
    platform::Element& root = engine_->root();
    audio_ = &root.addChild("AudioManager").addBehaviour<ui::AudioManager>();
    gameManager_ = &root.addChild("GameManager").addBehaviour<match::GameManager>();
    uiManager_ = &root.addChild("UIManager").addBehaviour<ui::UIManager>();

    canvas_ = &root.addChild("Canvas");
    canvas_->size = {1080, 1920};
    platform::Element& matchScreen = canvas_->addChild("Game");
    matchScreen.size = canvas_->size;
    scene_ = scene::buildMatchScene(matchScreen, *gameManager_);
    uiManager_->Game = &matchScreen;
    uiManager_->Avatars = scene_.avatarPictures;
    panelTexts_ = scene::buildPanels(*canvas_, *uiManager_, *gameManager_, scene_.avatarPictures);
    scene::bindTexts(*localization_, panelTexts_, textLabels_);
}

// Language and audio first, then the match controller, then the screens.
void Game::runCreationSteps(localization::SystemLanguage language) {
    localization_->Awake(language);
    audio_->Awake();
    gameManager_->Awake();
    uiManager_->Awake();
}

// The remote configuration, the ad networks, analytics and the device-integrity check start
// between the screens and the leaderboard once they exist.
void Game::runStartSteps() {
    gameManager_->Start();
    uiManager_->Start();
    startLeaderboardMatch();
    // The start screen is left shown over the board by the panels.
}

void Game::startLeaderboardMatch() {
    gameManager_->startGameWithAI(0);
}

}  // namespace app
