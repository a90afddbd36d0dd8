#pragma once
// The screen manager: the menus and overlays from the start screen to a running match, the
// settings and their switches, the end-of-match panels, the avatar and name chooser, the back key,
// and the rewarded-video offers. Its fields are wired to the scene by scene::buildPanels;
// its operations are bound to controls there or called through `instance`.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MatchSetup.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace services {
class MatchLink;
}

namespace ui {

class StoreNotices;
class TableHint;

class UIManager : public platform::Behaviour {
  public:
    static UIManager* instance;

    // ---- scene (wired by scene::buildPanels) ----
    platform::Element* Canvas = nullptr;
    platform::Element* Game = nullptr;
    platform::Element* Local = nullptr;
    platform::Element* StartGame = nullptr;
    platform::Element* Settings = nullptr;
    platform::Element* startNewGame = nullptr;
    platform::Element* startNewGameYesButton = nullptr;
    platform::Element* startNewGameNoButton = nullptr;
    platform::Element* AINumberOfPlayers = nullptr;
    platform::Element* selectColor = nullptr;
    platform::Element* twoPlayersButton = nullptr;
    platform::Element* threePlayersButton = nullptr;
    platform::Element* fourPlayersButton = nullptr;
    platform::Element* GameModeSelector = nullptr;
    platform::Element* NewGameButton = nullptr;
    platform::Element* howToPlayQuick = nullptr;
    platform::Element* howToPlayClassic = nullptr;
    platform::Element* howToPlayMaster = nullptr;
    // The local tab's name fields, in seat-label order.
    platform::Element* player1 = nullptr;
    platform::Element* player2 = nullptr;
    platform::Element* player3 = nullptr;
    platform::Element* player4 = nullptr;
    int userMode = 1;  // 1 the menus lead to a game against the computer, 0 to a local game
    std::string sliderspriteOn = "switch_on";
    std::string sliderspriteOff = "switch_off";
    platform::Element* ExitGamePanel = nullptr;
    platform::Element* ChooseAvatarPanel = nullptr;
    // The match the menus are setting up; started as a whole value, never read by a running
    // match.
    core::MatchSetup menuSetup;
    int AutoRoll = 0;  // the raw stored value; only 1 means on
    platform::Element* musicSlider = nullptr;
    platform::Element* soundSlider = nullptr;
    platform::Element* autoRollSlider = nullptr;
    platform::Element* undoSlider = nullptr;
    platform::Element* adPopup1 = nullptr;
    platform::Element* adPopup2 = nullptr;
    platform::Element* WinAIPanel = nullptr;
    // The win panel's score lines; WinAITotal is also the panel's coin label.
    platform::Element* WinAIGameMode = nullptr;
    platform::Element* WinAIStreak = nullptr;
    platform::Element* WinAIMoveCount = nullptr;
    platform::Element* WinAITotal = nullptr;
    platform::Element* localWinPanel = nullptr;
    platform::Element* loseBar = nullptr;
    platform::Element* LosePanelWinnerText = nullptr;
    platform::Element* LosePanel = nullptr;
    std::vector<platform::Element*> insObj;  // name bars made for the open lose panel
    std::array<platform::Element*, 6> dicePositions{};
    platform::Element* rewardedPanel = nullptr;
    platform::Element* RewardedChooseDice = nullptr;
    int rewardedChoosedDice = 6;
    platform::Element* spinPanel = nullptr;
    platform::Element* spinWheel = nullptr;
    platform::Element* multiplier = nullptr;
    // The avatar pictures offered, by avatar index; avatarCells[i] shows Avatars[i].
    std::vector<std::string> Avatars;
    std::vector<platform::Element*> avatarCells;
    platform::Element* avatarChooser = nullptr;  // the selection frame
    int avatarID = 12;
    int localAvatarIndex = 0;
    float midPanelHeight = 0.0f;
    int gameSpeedIndex = 0;
    platform::Element* gameSpeedText = nullptr;
    // The "Opponents" preference: 0 Standard (the strategies), 1 Expert (the search), 2 Easy (a
    // beginner).
    int opponentsIndex = 0;
    platform::Element* opponentsText = nullptr;
    // Help at the table, stored as "ColourMarks" and "Hint" (1 on, 0 off): shapes on each
    // colour's pieces and squares, and the glow on the piece the expert would move.
    platform::Element* colourMarksSlider = nullptr;
    platform::Element* hintSlider = nullptr;
    int colourMarksOnOff = 0;
    int hintOnOff = 0;
    std::string yellowPin = "pin_yellow";
    std::string greenPin = "pin_green";
    std::string bluePin = "pin_blue";
    platform::Element* pin1 = nullptr;
    platform::Element* pin2 = nullptr;
    platform::Element* pin3 = nullptr;
    platform::Element* pin4 = nullptr;
    platform::Vec2 multiplierPos;
    std::vector<platform::Element*> testButtons;

    // Parts of the panels the operations address that have no field of their own.
    platform::Element* winLocalNameText = nullptr;   // the local win panel's winner name
    platform::Element* winContinueButton = nullptr;  // the win panel's continue button
    platform::Element* doubleCoinsButton = nullptr;
    // The chooser's roll button: its label first, then the face it will roll.
    platform::Element* rewardedRollButton = nullptr;
    // The win panel's coins were doubled: a further video (a network may report one twice)
    // pays nothing until the next win panel.
    bool coinsDoubled = false;
    platform::Element* debugConsole = nullptr;
    platform::Element* debugConsoleText = nullptr;

    UIManager();
    UIManager(const UIManager&) = delete;
    ~UIManager() override;
    // Creation step: publishes the instance, records the lose panel's middle height and reads
    // the stored settings into the switches (no handler attached yet).
    void Awake();
    // Start step: records the multiplier's rest, reads the game speed, attaches the switches and
    // starts watching the back key.
    void Start();

    // The game speed as an index into the three-entry timing tables.
    static int speedIndex();
    static bool isOpen(const platform::Element* panel) {
        return panel != nullptr && panel->activeInHierarchy();
    }
    // The text of local name field i (0..3).
    std::string localName(int i) const;

    // ---- screen flow ----
    void AIGameModeChoose();
    void OpenLocalTab();
    void gameModeBackButton();
    void GameModeButtonAction(int _gameMode);
    void AIchoosePlayerCount();
    void AIPlayersButton(int _player);
    void NoofPlayersBackButtonAction();
    void SelectColorButton(int choosedColor);
    void selectColorBackButtonAction();
    void twoPlayersButtonAction();
    void threePlayersButtonAction();
    void fourPlayersButtonAction();
    void StartButtonAction();
    void CloseLocalTab();
    void SettingsPanel();
    void NewGameButtonAction();
    void startNewGameNoButtonAction();
    void startNewGameYesButtonAction();
    void HowToPlayButtonAction();
    void QuickPanelRightArrowAction();
    void QuickPanelLeftArrowAction();
    void ClassicPanelRightArrowAction();
    void ClassicPanelLeftArrowAction();
    void MasterPanelRightArrowAction();
    void MasterPanelLeftArrowAction();
    void CloseButtonAction(platform::Element* panel);
    void CloseButtonAction1(platform::Element* panel);
    void exitGame();
    void tryAgainButton(platform::Element* _object);
    // Destroys every object of the match (tag "klon"); a match still running is cleared first,
    // since its seat list would point at the destroyed seats. Needs no screen manager.
    static void DestroyClones();
    // Destroys the lose panel's name bars (tag "instantiatedbar") and empties insObj.
    void DestroyClonePanelObjects();
    // Closes the topmost open back-key panel; false when none was open.
    bool IsThereAnyOpenPanel();

    // ---- preferences ----
    void MusicSliderAction();
    void SoundSliderAction();
    void AutoRollSliderAction();
    void UndoSliderAction();
    void musicKnobAction();
    void soundKnobAction();
    void autoRollKnobAction();
    void undoKnobAction();
    void ColourMarksSliderAction();
    void HintSliderAction();
    void colourMarksKnobAction();
    void hintKnobAction();
    TableHint* tableHint() const { return tableHint_.get(); }
    void AutoRollAction();
    void SoundOnOffButtonAction();
    void ChangeGameSpeedButtonAction();
    void ChangeOpponentsButtonAction();
    // The game speed a resumed match had, stored as the preference.
    void setGameSpeed(int index);
    void ChangeLanguageButtonAction();

    // ---- end-of-match panels ----
    void WinPanelTween();
    void OpenWinPanelAction();
    void youWinReport();
    void showLocalWin(int playerIndex);
    void LocalWinPanelCloseButtonAction();
    void showLosePanel(int playerIndex, int playerCount);
    void LosePanelTryAgainButtonAction();
    void openpaneldotween();

    // ---- avatar and name ----
    void OpenChooseAvatarPanel(int index);
    void chooseAvatar(int avatarId);
    void GetAvatar(int index);
    void chooseAvatarSaveButtonAction();

    // ---- offers ----
    // The start-with-a-six offer, at the end of a setup against the computer.
    void showAd1();
    void adPopup1yesButtonAction();
    void adPopup1noButtonAction();
    // The rewarded-dice button, its pop-up and the chooser of the rewarded roll.
    void DiceAdButton();
    void openPopupAd2Panel();
    // The pop-up closed without a rewarded roll; a hand-over held meanwhile runs now.
    void adPopup2CloseButtonAction();
    // As closing, and the rewarded-dice button stays hidden for the rest of the match.
    void adPopup2DontShowAgainButtonAction();
    void openRewardedDicePanel();
    void diceChooser(int dice);
    void rewardedRollButtonAction();
    // The free spin of the bonus wheel at a win.
    void openSpinPanel();
    void showSpinPanel();
    void spinPanelNoButtonAction();
    void spinPanelCloseButtonAction();
    // Every watch button (the three offers and the double coins): a rewarded video, whose
    // reward goes to the offer still open when it has been watched.
    void watchRewardedVideo();
    // The settings' leaderboard button: the service's own screen.
    void ShowLeaderBoardButtonAction();
    // A rewarded video was watched: its reward goes to the first open offer panel.
    void rewardEarned();
    // A rewarded video was closed before its reward.
    void rewardedVideoClosed();
    // How the offers reach the match; set by the composition root (none: no offer acts).
    services::MatchLink* matchLink = nullptr;

    // ---- debug tools, revealed by the debug code ----
    static bool isDebugCode(const std::string& name);
    void OpenDebugConsole();
    void refreshDebugConsole();

    // The notices about the saved data (StoreNotices.h); null before the start step.
    StoreNotices* storeNotices() const { return storeNotices_.get(); }

  private:
    std::unique_ptr<StoreNotices> storeNotices_;
    std::unique_ptr<TableHint> tableHint_;
    void applyHelp(platform::Element* slider, const char* key, int& mirror, bool on);
    void flipByKnob(platform::Element* slider);
    void showTableHelp();
    // Preferences.
    void readStoredSettings();
    void readGameSpeed();
    void readOpponents();
    void attachSwitchHandlers();
    void showSwitch(platform::Element* slider, bool on);
    void applyMusic(bool on);
    void showUndoBadges(bool on);
    void showGameSpeedName();
    void showOpponents();
    void relabelDefaultNames();
    void reformatCoinLabels();
    void fillLocalNameFields();
    // Screen flow.
    void setLocalCount(int count);
    void prepareSetup();
    void watchBackKey();
    // End-of-match panels.
    platform::SequenceRef openWithPop(platform::Element& panel);
    void slideAwayToStart(platform::Element& mover, platform::Element& panel, float moverWidth,
                          bool withNameBars);
    void layoutLoseNames(int playerIndex, int playerCount);
    void fitWinPanel(bool withDouble);
    float slideWidth() const;
    // Offers.
    void closeRewardedDiceOffer();
    void showChosenFace();
    void doubleTheCoins();
    // Avatar chooser.
    platform::Element* nameField() const;
    void selectAvatar(int index);
    // The outside services the screens call (ServiceHooks.cpp): neutral when they are missing.
    void showInterstitialAd();
    bool fullScreenAdShowing() const;
    bool rewardedVideoReady() const;
    bool rewardedVideoObjectExists() const;
    bool wheelSpinning() const;
    bool wheelSpunThisMatch() const;
    void reportScore(std::int32_t score);

    platform::TweenRef closingSlide_;  // the end panel sliding back to the start screen
    int backKeyCallback_ = 0;
    std::uint64_t backKeyEngine_ = 0;
    platform::Vec2 losePanelRest_;
    std::vector<float> winRest_;  // the win panel's content at rest (with the double button)
    float winRestHeight_ = 0;
};

}  // namespace ui
