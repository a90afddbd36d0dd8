#pragma once
// What the match asks of the game around it (the screens, the offers, the preferences) and the
// few things it has them show. The match includes nothing of them: the composition gives it a
// host. Without one (a bare controller) every answer is the plain one: Normal speed, no automatic
// roll, no offers, no screens.
#include <string>
#include <vector>

namespace match {

class MatchHost {
  public:
    virtual ~MatchHost() = default;

    // ---- preferences ----
    virtual int gameSpeed() const { return 0; }  // 0..2, clamped
    virtual bool autoRoll() const { return false; }
    // The avatar pictures the player picks from (by avatar index) and the seats' names in a
    // local match.
    virtual const std::vector<std::string>& avatarPictures() const;
    virtual std::string localName(int /*seat*/) const { return {}; }
    virtual void playerAvatarChosen(int /*avatarId*/) {}

    // ---- screens ----
    // The first turn's offer (start with a six) opens; false when there are no screens, and the
    // dice take presses at once.
    virtual bool openStartOffer() { return false; }
    // The rewarded-dice pop-up or chooser is open: a hand-over waits for it.
    virtual bool holdsHandOver() const { return false; }
    // The end of a match: a computer seat won, a local seat won, or the human's points.
    virtual void showLoss(int /*winner*/, int /*playerCount*/) {}
    virtual void showLocalWin(int /*winner*/) {}
    struct Points {
        int moves;  // shown as "+" moves
        std::string modeBonus, streak;
        int total;
    };
    virtual void showWinPoints(const Points&) {}

    // ---- offers ----
    // The advertising facade is there (the banner follows the window's focus).
    virtual bool hasAds() const { return false; }
    virtual void showBanner(bool /*shown*/) {}
    // A rewarded video is loaded somewhere (the facade or the network), and ready to be shown.
    virtual bool rewardedVideoLoaded() const { return false; }
    virtual bool rewardedVideoReady() const { return false; }
    virtual void requestRewardedVideo() {}
    // A match is set up: the interstitial and the rewarded video are asked for.
    virtual void matchSetUp() {}
    // The human won against the computer: the interstitial, and the wheel when a video can pay
    // it (true: the wheel leads to the points).
    virtual bool offerWheelAfterWin() { return false; }
    virtual void matchCleared() {}
    virtual void checkTracking() {}
};

}  // namespace match
