// The record itself: read at creation, updated as counted matches start and end, written back
// at once so a crash loses nothing that was counted.
#include "screens/StatisticsManager.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/ResumeManager.h"
#include "store/KeyValueStore.h"

namespace ui {

StatisticsManager* StatisticsManager::instance = nullptr;

namespace {

double gameTime() {
    auto* engine = platform::Engine::currentOrNull();
    return engine != nullptr ? engine->time() : 0.0;
}

}  // namespace

StatisticsManager::~StatisticsManager() {
    if (instance == this) instance = nullptr;
}

void StatisticsManager::Awake() {
    instance = this;
    auto& store = platform::KeyValueStore::current();
    if (!store.HasKey(kStoreKey)) return;
    const std::string text = store.GetString(kStoreKey);
    if (auto read = match::Statistics::fromText(text)) {
        statistics_ = *read;
    } else {
        // Kept for whoever wants to look at it; the next count writes a fresh record.
        platform::Log::warning(std::string("Stored statistics are unreadable; kept as ") +
                               kDamagedKey + " and started afresh");
        store.SetString(kDamagedKey, text);
        return;
    }
    const bool continuable =
        ResumeManager::instance != nullptr && ResumeManager::instance->hasSavedMatch();
    if (statistics_.openMatch() && !continuable) {
        platform::Log::info("A match left open by the last run counts as abandoned");
        statistics_.abandon();
        save();
    }
}

void StatisticsManager::save() {
    try {
        platform::KeyValueStore::current().SetString(kStoreKey, statistics_.toText());
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Cannot store the statistics: ") + e.what());
    }
}

void StatisticsManager::matchStarting(bool computer, int mode, int players, bool expert,
                                      bool easy) {
    statistics_.begin({computer, mode, players, expert, easy}, gameTime());
    save();
}

void StatisticsManager::matchEnded(bool humanWon) {
    if (!statistics_.openMatch()) return;  // a match nobody started from the menus
    statistics_.end(humanWon, gameTime());
    save();
}

void StatisticsManager::matchAbandoned() {
    if (!statistics_.openMatch()) return;
    statistics_.abandon();
    save();
}

void StatisticsManager::matchResumed(double playedBefore) {
    statistics_.resume(gameTime(), playedBefore);
}

void StatisticsManager::coinsWon(std::int64_t coins) {
    if (statistics_.addCoins(coins)) save();
}

}  // namespace ui
