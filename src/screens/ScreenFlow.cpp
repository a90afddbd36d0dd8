// The way from the start screen to a match: mode, number of computer opponents and colour, or
// the local tab; the new-game confirmation, the rules ring, the generic close buttons and the
// clearing of the match objects.
#include <array>

#include "engine/App.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "screens/ResumeManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"

namespace ui {

using detail::click;
using detail::hide;
using detail::show;

namespace {
match::GameManager* gameManager() {
    return match::GameManager::instance;
}
}  // namespace

void UIManager::AIGameModeChoose() {
    click();
    userMode = 1;
    show(GameModeSelector);
    hide(StartGame);
}

void UIManager::OpenLocalTab() {
    click();
    userMode = 0;
    show(GameModeSelector);
    hide(StartGame);
}

void UIManager::gameModeBackButton() {
    click();
    show(StartGame);
    hide(GameModeSelector);
}

void UIManager::GameModeButtonAction(int _gameMode) {
    click();
    menuSetup.mode = _gameMode;
    if (userMode != 0) {
        show(AINumberOfPlayers);
    } else {
        fillLocalNameFields();
        show(Local);
    }
    hide(GameModeSelector);
}

void UIManager::fillLocalNameFields() {
    const std::array<platform::Element*, 4> fields = {player1, player2, player3, player4};
    static constexpr std::array<const char*, 4> kKeys = {"Player1", "Player2", "Player3",
                                                         "Player4"};
    for (std::size_t i = 0; i < fields.size(); ++i)
        detail::setField(fields[i], detail::localized(kKeys[i]));
}

void UIManager::AIchoosePlayerCount() {
    click();
    show(AINumberOfPlayers);
}

void UIManager::AIPlayersButton(int _player) {
    click();
    menuSetup.players = _player;
    hide(AINumberOfPlayers);
    show(selectColor);
}

void UIManager::NoofPlayersBackButtonAction() {
    click();
    hide(AINumberOfPlayers);
    show(GameModeSelector);
}

void UIManager::SelectColorButton(int choosedColor) {
    click();
    hide(StartGame);
    show(Game);
    hide(selectColor);
    menuSetup.againstComputer = true;
    menuSetup.colour = choosedColor;
    menuSetup.speed = speedIndex();
    prepareSetup();
    if (auto* gm = gameManager()) gm->startMatch(menuSetup);
}

void UIManager::selectColorBackButtonAction() {
    click();
    hide(selectColor);
    show(AINumberOfPlayers);
}

// The match left under the menus (the one set up at launch, or any other) goes before a setup.
// Only matches set up from the menus count in the statistics.
void UIManager::prepareSetup() {
    DestroyClones();
    if (auto* keeper = ResumeManager::instance) keeper->matchStarting();
    if (auto* gm = gameManager(); gm != nullptr && StatisticsManager::instance != nullptr)
        StatisticsManager::instance->matchStarting(userMode != 0, menuSetup.mode, menuSetup.players,
                                                   gm->expertOpponents, gm->easyOpponents);
}

void UIManager::setLocalCount(int count) {
    click();
    struct Layout {
        const std::string* pins[3];  // pin2, pin3, pin4
    };
    const Layout layout = count == 2   ? Layout{{&yellowPin, &greenPin, &bluePin}}
                          : count == 3 ? Layout{{&yellowPin, &bluePin, &greenPin}}
                                       : Layout{{&greenPin, &yellowPin, &bluePin}};
    const std::array<platform::Element*, 3> pins = {pin2, pin3, pin4};
    for (std::size_t i = 0; i < pins.size(); ++i)
        if (pins[i] != nullptr && pins[i]->picture) pins[i]->picture->sprite = *layout.pins[i];
    if (player3 != nullptr && player3->input) player3->input->interactable = count >= 3;
    if (player4 != nullptr && player4->input) player4->input->interactable = count >= 4;
    // The one non-interactive count button is how the tab remembers its count.
    const std::array<std::pair<platform::Element*, int>, 3> buttons = {
        {{twoPlayersButton, 2}, {threePlayersButton, 3}, {fourPlayersButton, 4}}};
    for (const auto& [button, n] : buttons)
        if (button != nullptr && button->button) button->button->interactable = n != count;
}

void UIManager::twoPlayersButtonAction() {
    setLocalCount(2);
}

void UIManager::threePlayersButtonAction() {
    setLocalCount(3);
}

void UIManager::fourPlayersButtonAction() {
    setLocalCount(4);
}

void UIManager::StartButtonAction() {
    click();
    auto pressedDown = [](const platform::Element* b) {
        return b != nullptr && b->button && !b->button->interactable;
    };
    auto* gm = gameManager();
    if (gm != nullptr) {
        menuSetup.players = pressedDown(twoPlayersButton)     ? 2
                            : pressedDown(threePlayersButton) ? 3
                                                              : 4;
        menuSetup.againstComputer = false;
        menuSetup.colour = 0;
        menuSetup.speed = speedIndex();
        for (int i = 0; i < core::kSeats; ++i)
            menuSetup.names[static_cast<std::size_t>(i)] = localName(i);
        prepareSetup();
        gm->startMatch(menuSetup);
    }
    hide(StartGame);
    hide(Local);
}

void UIManager::CloseLocalTab() {
    click();
    hide(Local);
    show(GameModeSelector);
}

void UIManager::SettingsPanel() {
    click();
    if (Settings != nullptr) Settings->setActive(!Settings->activeSelf());
}

void UIManager::NewGameButtonAction() {
    const bool menusShown = isOpen(StartGame) || isOpen(Local) || isOpen(AINumberOfPlayers) ||
                            isOpen(selectColor) || isOpen(GameModeSelector);
    hide(Settings);
    if (menusShown) return;  // nothing to abandon
    show(startNewGame);
    click();
}

void UIManager::startNewGameNoButtonAction() {
    hide(startNewGame);
    click();
}

void UIManager::startNewGameYesButtonAction() {
    if (platform::App::internetReachable()) showInterstitialAd();
    if (isOpen(adPopup1) || isOpen(adPopup2) || isOpen(rewardedPanel)) {
        hide(adPopup1);
        hide(adPopup2);
        hide(rewardedPanel);
    }
    click();
    StopAllCoroutines();
    hide(startNewGame);
    hide(Settings);
    if (auto* record = StatisticsManager::instance) record->matchAbandoned();
    if (auto* keeper = ResumeManager::instance) keeper->matchAbandoned();
    DestroyClones();
    if (auto* gm = gameManager()) gm->ClearGame();
    show(StartGame);
}

void UIManager::HowToPlayButtonAction() {
    click();
    show(howToPlayClassic);
}

// The rules ring, Quick -> Classic -> Master -> Quick to the right; the arrows are silent.
void UIManager::QuickPanelRightArrowAction() {
    hide(howToPlayQuick);
    show(howToPlayClassic);
}
void UIManager::QuickPanelLeftArrowAction() {
    hide(howToPlayQuick);
    show(howToPlayMaster);
}
void UIManager::ClassicPanelRightArrowAction() {
    hide(howToPlayClassic);
    show(howToPlayMaster);
}
void UIManager::ClassicPanelLeftArrowAction() {
    hide(howToPlayClassic);
    show(howToPlayQuick);
}
void UIManager::MasterPanelRightArrowAction() {
    hide(howToPlayMaster);
    show(howToPlayQuick);
}
void UIManager::MasterPanelLeftArrowAction() {
    hide(howToPlayMaster);
    show(howToPlayClassic);
}

void UIManager::CloseButtonAction(platform::Element* panel) {
    click();
    hide(panel);
}

void UIManager::CloseButtonAction1(platform::Element* panel) {
    CloseButtonAction(panel);
}

void UIManager::exitGame() {
    platform::App::Quit();
}

void UIManager::tryAgainButton(platform::Element* _object) {
    DestroyClones();
    hide(_object);
    show(StartGame);
}

void UIManager::DestroyClones() {
    if (auto* gm = gameManager(); gm != nullptr && gm->matchRunning()) gm->ClearGame();
    auto* engine = platform::Engine::currentOrNull();
    if (engine == nullptr) return;
    for (platform::Element* e : platform::findAllByTag(engine->root(), "klon"))
        platform::destroy(*e);
}

void UIManager::DestroyClonePanelObjects() {
    if (auto* engine = platform::Engine::currentOrNull())
        for (platform::Element* e : platform::findAllByTag(engine->root(), "instantiatedbar"))
            platform::destroy(*e);
    insObj.clear();
}

}  // namespace ui
