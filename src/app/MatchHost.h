#pragma once
// The composition of the match with the game around it: the answers the match asks for (the
// preferences, the screens' state, the offers) and the listeners of its events (the sounds, the
// kept match, the statistics). The match knows only the interfaces; these know the managers.
#include "game/MatchHost.h"
#include "game/MatchObserver.h"

namespace match {
class GameManager;
}

namespace app {

// Answers from the screens (UIManager), the wheel and the advertising facade, whichever exist.
class ScreensHost final : public match::MatchHost {
  public:
    int gameSpeed() const override;
    bool autoRoll() const override;
    const std::vector<std::string>& avatarPictures() const override;
    std::string localName(int seat) const override;
    void playerAvatarChosen(int avatarId) override;
    bool openStartOffer() override;
    bool holdsHandOver() const override;
    void showLoss(int winner, int playerCount) override;
    void showLocalWin(int winner) override;
    void showWinPoints(const Points& points) override;
    bool hasAds() const override;
    void showBanner(bool shown) override;
    bool rewardedVideoLoaded() const override;
    bool rewardedVideoReady() const override;
    void requestRewardedVideo() override;
    void matchSetUp() override;
    bool offerWheelAfterWin() override;
    void matchCleared() override;
    void checkTracking() override;
};

// The sounds of the match, the kept match at every hand-over and the statistics at the end.
class MatchListeners final : public match::MatchObserver {
  public:
    explicit MatchListeners(const match::GameManager& gm) : gm_(gm) {}
    void rolled(bool rewarded, int specialBefore, int rollCounterBefore) override;
    void leftBase(board::Piece& piece) override;
    void stepped(board::Piece& piece) override;
    void captured(board::Piece& target) override;
    void finished(int seat, int before) override;
    void handedOver() override;
    void ended(int winner) override;

  private:
    const match::GameManager& gm_;
};

}  // namespace app
