#pragma once
// What the player is told about the saved data: "could not save" over every screen while a
// write is held back by the store (it goes once the write lands), and on the start screen what
// was kept of a store found damaged at start-up. Owned by the screen manager.
#include "engine/Element.h"
#include "store/KeyValueStore.h"

namespace ui {

class StoreNotices {
  public:
    // Puts the notices on `canvas` (last, so drawn over everything) and on `startScreen`, and
    // listens to the store for the rest of its life.
    StoreNotices(platform::Element& canvas, platform::Element& startScreen);
    ~StoreNotices();
    StoreNotices(const StoreNotices&) = delete;
    StoreNotices& operator=(const StoreNotices&) = delete;

    // Shows the notices that apply now, in the active language.
    void refresh();

    // Whether the start screen says the coins were kept: the balance was among the entries read
    // back from the damaged file and reads as a balance in the current store.
    static bool coinsKept(const platform::StoreRecovery& recovery);

    platform::Element& saveNotice() const { return save_; }
    platform::Element& recoveryNotice() const { return recovery_; }

  private:
    platform::Element& save_;
    platform::Element& recovery_;
};

}  // namespace ui
