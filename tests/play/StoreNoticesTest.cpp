// The player sees in the game when the saved data is in trouble: a "could not save" notice for
// as long as a write is held back, and on the start screen what was kept of a damaged store.
#include <set>

#include "engine/TempFolder.h"
#include "screens/StoreNotices.h"
#include "play/UIFixture.h"
#include "store/SqliteStore.h"
#include "support/StoreDamage.h"

namespace {

using testing_ui::UIFixture;

// A store whose disk refuses writes while `full` is set, and takes them all again once it is
// cleared and the next write comes.
class FullDiskStore final : public platform::KeyValueStore {
  public:
    bool full = false;

    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    std::int32_t GetInt(const std::string& key, std::int32_t d) const override {
        return values_.GetInt(key, d);
    }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return values_.GetString(key, d);
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        values_.SetInt(key, value);
        wrote(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        values_.SetString(key, value);
        wrote(key);
    }
    void DeleteKey(const std::string& key) override {
        values_.DeleteKey(key);
        wrote(key);
    }
    void Save() override {}
    bool isUnsaved(const std::string& key) const override { return unsaved_.contains(key); }
    bool hasUnsavedWrites() const override { return !unsaved_.empty(); }

  private:
    void wrote(const std::string& key) {
        const bool before = hasUnsavedWrites();
        if (full)
            unsaved_.insert(key);
        else
            unsaved_.clear();
        if (before != hasUnsavedWrites()) notifySaveState(hasUnsavedWrites());
    }
    platform::MemoryStore values_;
    std::set<std::string> unsaved_;
};

class StoreNoticesTest : public UIFixture {
  protected:
    ui::StoreNotices& notices() {
        EXPECT_NE(ui().storeNotices(), nullptr);
        return *ui().storeNotices();
    }
    static std::string text(const platform::Element& notice) {
        return notice.child(0)->label->text;
    }
};

TEST_F(StoreNoticesTest, CouldNotSaveShowsUntilTheHeldBackWriteLands) {
    auto owned = std::make_unique<FullDiskStore>();
    FullDiskStore& disk = *owned;
    useStore(std::move(owned));
    start();
    platform::Element& notice = notices().saveNotice();
    EXPECT_FALSE(notice.activeSelf());

    disk.full = true;
    press("Game/TopBar/SoundToggle");
    EXPECT_TRUE(notice.activeInHierarchy());
    EXPECT_EQ(text(notice), "Could not save");
    // Over every screen: it stays while the player goes on.
    press("Game/TopBar/SoundToggle");
    EXPECT_TRUE(notice.activeInHierarchy());

    disk.full = false;
    press("Game/TopBar/SoundToggle");
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(StoreNoticesTest, AStoreThatCannotBeUsedAtAllSaysSoFromTheStartInTheActiveLanguage) {
    auto standIn = std::make_unique<platform::MemoryStore>();
    standIn->standInForFile();
    useStore(std::move(standIn));
    start(1, localization::SystemLanguage::Turkish);  // the first run writes its defaults
    EXPECT_TRUE(notices().saveNotice().activeInHierarchy());
    EXPECT_EQ(text(notices().saveNotice()), "Kaydedilemedi");
}

TEST_F(StoreNoticesTest, TheStartScreenSaysWhatWasKeptOfADamagedStore) {
    testing_support::TempFolder folder;
    const auto file = folder / platform::SqliteStore::kFileName;
    {
        auto store = platform::SqliteStore::open(file);
        ASSERT_NE(store, nullptr);
        platform::KeyValueStore::install(std::move(store));
        match::CoinWallet::writeBalance(51000);
        platform::KeyValueStore::current().SetInt("Sound", 0);
        platform::KeyValueStore::current().SetString("PlayerName", "Ada");
        platform::KeyValueStore::install(nullptr);
    }
    ASSERT_FALSE(testing_support::damageKeyIndex(file).empty());
    useStoreIn(file);
    start();
    platform::Element& notice = notices().recoveryNotice();
    EXPECT_TRUE(notice.activeInHierarchy());
    EXPECT_EQ(text(notice),
              "Your saved data was damaged and has been repaired: your coins and 2 other entries "
              "were kept.");
    EXPECT_EQ(match::CoinWallet::readBalance(), 51000);
    EXPECT_FALSE(notices().saveNotice().activeSelf());
    // Not on a healthy start.
    useStoreIn(file);
    start();
    EXPECT_FALSE(notices().recoveryNotice().activeSelf());
}

}  // namespace
