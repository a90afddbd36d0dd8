#pragma once
// The resume manager: keeps the match in progress in the store at every hand-over, offers it on
// the start screen at the next start ("Continue", with its mode and seats) and sets it up again
// when asked. A new match, a match's end (for a win against the computer: once its coins are
// stored) or a confirmed new game drops it; a saved match that
// cannot be read is dropped with one log line and a notice on the start screen. Its fields are
// wired to the start screen by the scene.
#include <optional>
#include <string>

#include "engine/Element.h"
#include "game/SavedMatch.h"

namespace ui {

class ResumeManager : public platform::Behaviour {
  public:
    static ResumeManager* instance;
    static constexpr const char* kStoreKey = "SavedMatch";

    // ---- scene (wired by the scene builder) ----
    platform::Element* continueOffer = nullptr;  // the Continue button
    platform::Element* offerDetail = nullptr;    // mode, number of players and kind of game
    platform::Element* offerSeats = nullptr;     // the seats' names, drawn as they are
    platform::Element* notice = nullptr;         // the saved match could not be read
    platform::Element* startTitle = nullptr;     // the start screen's title, where the offer sits

    ResumeManager() = default;
    ResumeManager(const ResumeManager&) = delete;
    ~ResumeManager() override;
    // Creation step: publishes the instance and reads the saved match; one that cannot be read
    // is dropped here. Runs before the statistics manager reads its record.
    void Awake();

    bool hasSavedMatch() const { return saved_.has_value(); }
    const std::optional<match::SavedMatch>& saved() const { return saved_; }

    // ---- what the match reports ----
    // A match set up from the menus: it is kept from its first hand-over on; any saved one goes.
    void matchStarting();
    void handedOver();
    // A win against the computer, its coins still to come: the kept match keeps the time played
    // up to the win, so that a run closed before the coins are stored replays the win for the
    // same coins.
    void matchWon(double playedSeconds);
    // The match has ended; a win against the computer reports it once its coins are stored.
    void matchEnded();
    // A confirmed new game leaves the match: nothing is kept of it.
    void matchAbandoned();

    // The start screen's Continue button.
    void ContinueButtonAction();
    // Shows the offer (or the notice) in the active language.
    void refresh();

  private:
    void drop();
    void keep();  // writes kept_ to the store

    std::optional<match::SavedMatch> saved_;
    std::optional<match::SavedMatch> kept_;  // what the store holds of the match in play
    bool keeping_ = false;                   // the match in play is one to keep
    bool noticeShown_ = false;
};

}  // namespace ui
