#include "screens/ResumeManager.h"

#include <exception>

#include "engine/Log.h"
#include "game/GameManager.h"
#include "screens/StatisticsManager.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"
#include "store/KeyValueStore.h"

namespace ui {

ResumeManager* ResumeManager::instance = nullptr;

namespace {

using detail::hide;
using detail::localized;
using detail::show;

constexpr const char* kModeKeys[3] = {"Quick", "Classic", "Master"};

}  // namespace

ResumeManager::~ResumeManager() {
    if (instance == this) instance = nullptr;
}

void ResumeManager::Awake() {
    instance = this;
    auto& store = platform::KeyValueStore::current();
    if (store.HasKey(kStoreKey)) {
        saved_ = match::SavedMatch::fromText(store.GetString(kStoreKey));
        if (!saved_) {
            platform::Log::warning(
                "The saved match cannot be read (damaged or of another "
                "version); it is dropped");
            drop();
            noticeShown_ = true;
        }
    }
    refresh();
}

void ResumeManager::drop() {
    saved_.reset();
    kept_.reset();
    keeping_ = false;
    try {
        platform::KeyValueStore::current().DeleteKey(kStoreKey);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Cannot drop the saved match: ") + e.what());
    }
    refresh();
}

void ResumeManager::matchStarting() {
    noticeShown_ = false;
    drop();
    keeping_ = true;
}

void ResumeManager::handedOver() {
    auto* gm = match::GameManager::instance;
    if (!keeping_ || gm == nullptr || gm->GameEnd || !gm->matchRunning()) return;
    kept_ = gm->savedMatch();
    keep();
}

void ResumeManager::matchWon(double playedSeconds) {
    if (!keeping_ || !kept_) return;
    kept_->wonAfterSeconds = playedSeconds;
    keep();
}

void ResumeManager::keep() {
    try {
        platform::KeyValueStore::current().SetString(kStoreKey, kept_->toText());
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Cannot keep the match: ") + e.what());
    }
}

void ResumeManager::matchEnded() {
    if (keeping_ || saved_) drop();
}

void ResumeManager::matchAbandoned() {
    if (keeping_ || saved_) drop();
}

void ResumeManager::ContinueButtonAction() {
    auto* gm = match::GameManager::instance;
    auto* ui = UIManager::instance;
    if (!saved_ || gm == nullptr) return;
    detail::click();
    const match::SavedMatch saved = *saved_;
    saved_.reset();
    noticeShown_ = false;
    if (ui != nullptr) {
        hide(ui->StartGame);
        show(ui->Game);
        ui->setGameSpeed(saved.gameSpeed);
    }
    UIManager::DestroyClones();
    if (auto* record = StatisticsManager::instance) record->matchResumed(saved.playedSeconds);
    keeping_ = true;
    kept_ = saved;  // still in the store until the next hand-over
    if (!gm->resumeMatch(saved)) {
        if (auto* record = StatisticsManager::instance) record->matchAbandoned();
        drop();
        noticeShown_ = true;
        if (ui != nullptr) show(ui->StartGame);
        gm->startGameWithAI(0);  // the board under the start screen, as at launch
    }
    refresh();
}

void ResumeManager::refresh() {
    const bool offer = saved_.has_value();
    if (continueOffer != nullptr) continueOffer->setActive(offer);
    if (notice != nullptr) notice->setActive(noticeShown_ && !offer);
    if (startTitle != nullptr) startTitle->setActive(!offer && !noticeShown_);
    if (!offer) return;
    const core::Position& p = saved_->position;
    const std::string kind = saved_->UserMode == 1 ? "Resume.Computer" : "Resume.Local";
    detail::setText(offerDetail,
                    detail::filledIn(localized(kind), {localized(kModeKeys[p.GameMode % 3]),
                                                       std::to_string(p.PlayerCount)}));
    std::string seats;
    for (std::size_t i = 0; i < saved_->names.size(); ++i) {
        const auto& name = saved_->names[i];
        if (!name) continue;
        if (!seats.empty()) seats += ", ";
        // The player's default name is said in the language shown, as the match will say it.
        const bool defaultName =
            saved_->UserMode == 1 && i == 0 && (*name == "Player" || *name == "Oyuncu");
        seats += defaultName ? localized("Player") : *name;
    }
    detail::setText(offerSeats, seats);
}

}  // namespace ui
