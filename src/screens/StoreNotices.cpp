#include "screens/StoreNotices.h"

#include <algorithm>
#include <string>

#include "game/CoinWallet.h"
#include "screens/UIHelpers.h"
#include "store/KeyValueStore.h"

namespace ui {
namespace {

using platform::Element;
using platform::KeyValueStore;

Element& notice(Element& parent, const char* name, platform::Vec2 at, platform::Vec2 size,
                float fontSize) {
    Element& box = parent.addChild(name);
    box.localPosition = at;
    box.size = size;
    box.addPicture("panel_backdrop").color = platform::Color::rgb(120, 20, 20);
    Element& text = box.addChild("Text");
    text.size = {size.x - 40, size.y - 20};
    text.addLabel().fontSize = fontSize;
    box.setActive(false);
    return box;
}

void setText(Element& box, const std::string& text) {
    box.child(0)->label->text = text;
}

}  // namespace

StoreNotices::StoreNotices(Element& canvas, Element& startScreen)
    // In the top bar between its buttons, over the mode's name: the one thing there that can
    // wait.
    : save_(notice(canvas, "SaveNotice", {0, 880}, {520, 96}, 36)),
      recovery_(notice(startScreen, "StoreNotice", {0, -625}, {860, 110}, 28)) {
    KeyValueStore::setSaveStateListener(this, [this](bool) { refresh(); });
    refresh();
}

StoreNotices::~StoreNotices() {
    KeyValueStore::removeSaveStateListener(this);
}

bool StoreNotices::coinsKept(const platform::StoreRecovery& recovery) {
    const auto& kept = recovery.keptKeys;
    return std::find(kept.begin(), kept.end(), match::CoinWallet::kBalanceKey) != kept.end() &&
           match::CoinWallet::hasReadableBalance();
}

void StoreNotices::refresh() {
    const KeyValueStore& store = KeyValueStore::current();
    save_.setActive(store.hasUnsavedWrites());
    setText(save_, detail::localized("Notice.NotSaved"));

    const platform::StoreRecovery* recovery = store.recovery();
    recovery_.setActive(recovery != nullptr);
    if (recovery == nullptr) return;
    const auto& kept = recovery->keptKeys;
    // Coins kept only when what was kept reads as a balance: a damaged text is no balance.
    const bool coins = coinsKept(*recovery);
    // The coins are named; the number counts the other entries.
    setText(recovery_, detail::filledIn(detail::localized(coins ? "Notice.RepairedWithCoins"
                                                                : "Notice.RepairedNoCoins"),
                                        {std::to_string(coins ? kept.size() - 1 : kept.size())}));
}

}  // namespace ui
