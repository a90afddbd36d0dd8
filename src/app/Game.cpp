#include "app/Game.h"

#include "app/MatchLink.h"
#include "engine/Random.h"
#include "game/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIManager.h"
#include "screens/WheelOfFortune.h"
#include "services/AdManager.h"
#include "services/LeaderboardManager.h"

namespace app {

Game::Game(Options options)
    : engine_(std::make_unique<platform::Engine>()),
      localization_(std::make_unique<localization::LocalizationManager>()) {
    platform::Random::seed(options.seed);
    buildScene();
    runCreationSteps(options);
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
    gameManager_->host = &matchHost_;
    matchListeners_ = std::make_unique<MatchListeners>(*gameManager_);
    gameManager_->addObserver(*matchListeners_);
    uiManager_ = &root.addChild("UIManager").addBehaviour<ui::UIManager>();

    canvas_ = &root.addChild("Canvas");
    canvas_->size = {1080, 1920};
    platform::Element& matchScreen = canvas_->addChild("Game");
    matchScreen.size = canvas_->size;
    scene_ = scene::buildMatchScene(matchScreen, *gameManager_);
    // The scene's own setting fits the canvas's width (tall phones get bars above and below);
    // the match controller's creation step switches wider screens to the height.
    engine_->canvasScaler.matchWidthOrHeight = 0.0f;
    gameManager_->canvasScaler = &engine_->canvasScaler;
    uiManager_->Game = &matchScreen;
    uiManager_->Avatars = scene_.avatarPictures;
    panelTexts_ = scene::buildPanels(*canvas_, *uiManager_, *gameManager_, scene_.avatarPictures);
    scene::bindTexts(*localization_, panelTexts_, textLabels_);
    // The wheel sits on its panel, as the scene put it there.
    wheel_ = uiManager_->spinPanel->behaviour<ui::WheelOfFortune>();
    statistics_ = canvas_->findPath("StatisticsPanel")->behaviour<ui::StatisticsManager>();
    resume_ = canvas_->findPath("StartGame/Content/ContinueButton")->behaviour<ui::ResumeManager>();
    matchLink_ = std::make_unique<GameMatchLink>(*gameManager_);
    uiManager_->matchLink = matchLink_.get();
    wheel_->matchLink = matchLink_.get();
}

void Game::connectServices(const services::ServiceManagers& managers) {
    if (managers.leaderboard != nullptr) managers.leaderboard->matchLink = matchLink_.get();
    if (managers.ads != nullptr) {
        ui::UIManager* screens = uiManager_;
        managers.ads->onRewardEarned.add([screens] { screens->rewardEarned(); });
        managers.ads->onRewardedVideoClosed.add([screens] { screens->rewardedVideoClosed(); });
    }
}

// Language and audio first, then the match controller, then the screens and the wheel, then
// the services.
void Game::runCreationSteps(const Options& options) {
    localization_->Awake(options.language);
    audio_->Awake();
    gameManager_->Awake();
    uiManager_->Awake();
    wheel_->Awake();
    // The kept match first: the statistics count an open match as abandoned only without it.
    resume_->Awake();
    statistics_->Awake();
    if (options.services) {
        services_ = services::createServices(engine_->root());
        connectServices(services_);
    }
}

// The services start after the screens; the leaderboard's start step sets up the match against
// the computer under the start screen, which is done here when there are no services.
void Game::runStartSteps() {
    gameManager_->Start();
    uiManager_->Start();
    if (services_.leaderboard != nullptr)
        services::startServices(services_);
    else
        gameManager_->startGameWithAI(0);
    // The start screen is left shown over the board by the panels.
}

}  // namespace app
