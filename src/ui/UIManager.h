#pragma once
// The screen manager: menus and panels, the settings and their switches, the end-of-match
// panels, the avatar and name chooser and the advertisement offers.
#include <array>
#include <string>
#include <vector>

#include "platform/Element.h"

namespace ui {

class UIManager : public platform::Behaviour {
  public:
    static UIManager* instance;

    int AutoRoll = 0;
    int gameSpeedIndex = 0;
    int avatarID = 12;
    std::vector<std::string> Avatars;                // avatar pictures
    std::array<platform::Element*, 4> localNames{};  // the local tab's name fields player1..player4

    platform::Element* adPopup1 = nullptr;
    platform::Element* adPopup2 = nullptr;
    platform::Element* rewardedPanel = nullptr;
    platform::Element* spinPanel = nullptr;
    platform::Element* WinPanel = nullptr;
    platform::Element* LocalWinPanel = nullptr;
    platform::Element* YouLosePanel = nullptr;
    // The win panel's score lines.
    platform::Element* WinAIGameMode = nullptr;
    platform::Element* WinAIStreak = nullptr;
    platform::Element* WinAIMoveCount = nullptr;
    platform::Element* WinAITotal = nullptr;

    ~UIManager() override;
    void Awake();

    // The game speed as an index into the three-entry timing tables.
    static int speedIndex();

    void showAd1();
    void showLosePanel(int playerIndex, int playerCount);
    void showLocalWin(int playerIndex);
    void openSpinPanel();
    void WinPanelTween();

    static bool isOpen(const platform::Element* panel) {
        return panel != nullptr && panel->activeInHierarchy();
    }
    std::string localName(int i) const;
};

}  // namespace ui
