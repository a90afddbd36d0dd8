#include "ui/StoreNotices.h"

#include <algorithm>
#include <string>

#include "localization/LocalizationManager.h"
#include "match/CoinWallet.h"
#include "platform/KeyValueStore.h"

namespace ui {
namespace {

using localization::LocalizationManager;
using platform::Element;
using platform::KeyValueStore;

// The text element must stay the first child, because setText reaches it by that position.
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

// "{0}" in a localized text stands for the number.
std::string withNumber(std::string text, std::size_t number) {
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(number));
    return text;
}

}  // namespace

StoreNotices::StoreNotices(Element& canvas, Element& startScreen)
    // In the top bar between its buttons, over the mode's name: the one thing there that can
    // wait.
    : save_(notice(canvas, "SaveNotice", {0, 880}, {520, 96}, 36)),
      recovery_(notice(startScreen, "StoreNotice", {0, -625}, {860, 110}, 28)) {
    // The callback holds this object's address, so the destructor has to unregister it. The
    // refresh that follows covers a state that existed before listening began.
    KeyValueStore::setSaveStateListener(this, [this](bool) { refresh(); });
    refresh();
}

StoreNotices::~StoreNotices() {
    KeyValueStore::removeSaveStateListener(this);
}

void StoreNotices::refresh() {
    const KeyValueStore& store = KeyValueStore::current();
    save_.setActive(store.hasUnsavedWrites());
    setText(save_, LocalizationManager::GetLocalizedText("Notice.NotSaved"));

    const platform::StoreRecovery* recovery = store.recovery();
    recovery_.setActive(recovery != nullptr);
    if (recovery == nullptr) return;
    const auto& kept = recovery->keptKeys;
    const bool coins =
        std::find(kept.begin(), kept.end(), match::CoinWallet::kBalanceKey) != kept.end();
    setText(recovery_,
            coins ? withNumber(LocalizationManager::GetLocalizedText("Notice.RepairedWithCoins"),
                               kept.size() - 1)
                  : withNumber(LocalizationManager::GetLocalizedText("Notice.RepairedNoCoins"),
                               kept.size()));
}

}  // namespace ui
