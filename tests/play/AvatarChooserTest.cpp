// The avatar and name chooser opened from a seat's avatar button: the stored avatar and name of
// a game against the computer, the seats of a local game, and the hidden debug code.
#include "UIFixture.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace testing_ui {
namespace {

class AvatarChooser : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
    void TearDown() override {
        platform::Settings::reset();
        UIFixture::TearDown();
    }
    bool openFor(int colour) { return pressElement(gm().avatarPart(colour, 1)); }
    // The avatar index whose cell holds the selection frame, or -1.
    int framedAvatar() {
        for (std::size_t i = 0; i < ui().avatarCells.size(); ++i)
            if (ui().avatarChooser->parent() == ui().avatarCells[i]) return static_cast<int>(i);
        return -1;
    }
    Element& nameField() { return at("ChooseAvatarPanel/Content/NameField"); }
    void type(const std::string& name) { nameField().input->setText(name); }
    bool pick(int avatar) {
        return press("ChooseAvatarPanel/Content/Grid/Avatar" + std::to_string(avatar));
    }
    bool save() { return press("ChooseAvatarPanel/Content/SaveButton"); }
};

TEST_F(AvatarChooser, FreshStoreOpensWithTheLocalizedDefaultNameAndAvatarTwelve) {
    startComputerMatch(0, 2, 1);
    ASSERT_TRUE(openFor(1));
    EXPECT_EQ(openPanels(), std::vector<std::string>{"ChooseAvatarPanel"});
    EXPECT_EQ(field(&nameField()), "Player");
    EXPECT_EQ(framedAvatar(), 12);
    EXPECT_EQ(ui().avatarID, 12);
    EXPECT_EQ(ui().localAvatarIndex, 1);
    EXPECT_EQ(ui().avatarChooser->localPosition, (platform::Vec2{0, 0}));
}

TEST_F(AvatarChooser, ClosingWithoutSavingKeepsTheStoredAvatar) {
    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(openFor(0));
    ASSERT_TRUE(pick(3));
    EXPECT_EQ(framedAvatar(), 3);
    ASSERT_TRUE(press("ChooseAvatarPanel/Content/CloseButton"));
    EXPECT_FALSE(shown(ui().ChooseAvatarPanel));
    ASSERT_TRUE(openFor(0));
    EXPECT_EQ(framedAvatar(), 12);
    ASSERT_TRUE(save());
    EXPECT_EQ(store().GetInt("Avatar", -1), 12);
    EXPECT_EQ(gm().avatarPart(0, 0).picture->sprite, "avatar_12");
}

TEST_F(AvatarChooser, SavingStoresTheNameAndAvatarForLaterMatches) {
    startComputerMatch(1, 3, 2);
    ASSERT_TRUE(openFor(2));
    ASSERT_TRUE(pick(5));
    type("Ada");
    ASSERT_TRUE(save());
    EXPECT_FALSE(shown(ui().ChooseAvatarPanel));
    EXPECT_EQ(text(gm().p1), "Ada");
    EXPECT_EQ(gm().avatarPart(2, 0).picture->sprite, "avatar_5");
    EXPECT_EQ(store().GetInt("Avatar", -1), 5);
    EXPECT_EQ(store().GetString("PlayerName"), "Ada");

    // A later run reads them back.
    start();
    startComputerMatch(0, 2, 0);
    EXPECT_EQ(text(gm().p1), "Ada");
    EXPECT_EQ(gm().avatarPart(0, 0).picture->sprite, "avatar_5");
    ASSERT_TRUE(openFor(0));
    EXPECT_EQ(field(&nameField()), "Ada");
    EXPECT_EQ(framedAvatar(), 5);
}

TEST_F(AvatarChooser, ADamagedStoredAvatarOpensOnTheNearestOne) {
    store().SetInt("Avatar", 99);
    start();
    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(openFor(0));
    EXPECT_EQ(framedAvatar(), 12);
    ASSERT_TRUE(save());
    EXPECT_EQ(store().GetInt("Avatar", -1), 12);
}

// What the store hands back may be anything; the name shown is only what the name field could
// have given.
TEST_F(AvatarChooser, ADamagedStoredNameIsHeldToWhatTheNameFieldTakes) {
    struct Case {
        const char* name;
        std::string stored;
        std::string shown;
    };
    const Case cases[] = {
        {"control characters", "A\nd\x1b[2Ja\u202E", "Ad[2Ja"},
        {"broken bytes",
         "Ad\xFF"
         "a",
         "Ad\uFFFD"
         "a"},
        {"far too long", std::string(100000, 'x'), std::string(16, 'x')},
        {"a long Turkish name", "Çağrı Gökşin Öztürk", "Çağrı Gökşin Özt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().SetString("PlayerName", c.stored);
        start();
        startComputerMatch(0, 2, 0);
        EXPECT_EQ(gm().PlayerName, c.shown);
        EXPECT_EQ(text(gm().p1), c.shown);
        ASSERT_TRUE(openFor(0));
        EXPECT_EQ(field(&nameField()), c.shown);
    }
}

TEST_F(AvatarChooser, AfterASwitchOfLanguageADefaultNameShowsInTheOtherLanguage) {
    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(press("Game/TopBar/SettingsButton"));
    ASSERT_TRUE(press("Settings/Content/LanguageButton"));
    ASSERT_TRUE(press("Settings/Content/CloseButton"));
    ASSERT_TRUE(openFor(0));
    EXPECT_EQ(field(&nameField()), "Oyuncu");
}

TEST_F(AvatarChooser, TheDebugCodeOpensTheConsoleShowsTheTestButtonsAndIsStoredAsTheName) {
    startComputerMatch(0, 2, 0);
    for (Element* b : ui().testButtons)
        ASSERT_FALSE(shown(b));
    platform::Log::info("a line for the console");
    ASSERT_TRUE(openFor(0));
    type("tavn7352");
    ASSERT_TRUE(save());
    EXPECT_TRUE(shown(ui().debugConsole));
    EXPECT_NE(text(ui().debugConsoleText).find("a line for the console"), std::string::npos);
    ASSERT_EQ(ui().testButtons.size(), 3u);
    for (Element* b : ui().testButtons)
        EXPECT_TRUE(shown(b)) << b->name;
    EXPECT_EQ(store().GetString("PlayerName"), "tavn7352");
    EXPECT_EQ(text(gm().p1), "tavn7352");

    // The test buttons act on the match and leave the coins alone.
    const std::string coins = store().GetString(match::CoinWallet::kBalanceKey);
    ASSERT_TRUE(press("DebugConsole/Content/CloseButton"));
    ASSERT_TRUE(press("Game/TestButtons/MakeEveryoneAIButton"));
    for (board::Player* p : gm().players)
        EXPECT_TRUE(p->isAI);
    ASSERT_TRUE(press("Game/TestButtons/MakeEveryonePlyButton"));
    for (board::Player* p : gm().players)
        EXPECT_FALSE(p->isAI);
    ASSERT_TRUE(press("Game/TestButtons/ConsoleButton"));
    EXPECT_TRUE(shown(ui().debugConsole));
    EXPECT_EQ(store().GetString(match::CoinWallet::kBalanceKey), coins);
}

TEST_F(AvatarChooser, TheDebugCodeIsASettingAndIsComparedExactly) {
    startComputerMatch(0, 2, 0);
    for (const char* name : {"TAVN7352", "tavn7352 ", ""}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(openFor(0));
        type(name);
        ASSERT_TRUE(save());
        EXPECT_FALSE(shown(ui().debugConsole));
    }
    ASSERT_TRUE(platform::Settings::set("debug.code", "letmein"));
    ASSERT_TRUE(openFor(0));
    type("letmein");
    ASSERT_TRUE(save());
    EXPECT_TRUE(shown(ui().debugConsole));
}

TEST_F(AvatarChooser, AnEmptyDebugCodeTurnsTheConsoleOff) {
    ASSERT_TRUE(platform::Settings::set("debug.code", ""));
    startComputerMatch(0, 2, 0);
    ASSERT_TRUE(openFor(0));
    type("");
    ASSERT_TRUE(save());
    EXPECT_FALSE(shown(ui().debugConsole));
}

TEST_F(AvatarChooser, ALocalSeatIsRenamedForThisMatchOnly) {
    startLocalMatch(0, 3);
    const std::string storedName = store().GetString("PlayerName", "<none>");
    // Seat 2 (yellow) plays the second name of a three-player game.
    ASSERT_TRUE(openFor(2));
    EXPECT_EQ(field(&nameField()), "Player 2");
    const std::string picture = gm().avatarPart(2, 0).picture->sprite;
    EXPECT_EQ("avatar_" + std::to_string(framedAvatar()), picture);
    ASSERT_TRUE(pick(4));
    type("Bo");
    ASSERT_TRUE(save());
    EXPECT_EQ(text(gm().p3), "Bo");
    EXPECT_EQ(gm().avatarPart(2, 0).picture->sprite, "avatar_4");
    EXPECT_EQ(store().GetString("PlayerName", "<none>"), storedName);
    EXPECT_FALSE(store().HasKey("Avatar"));
}

TEST_F(AvatarChooser, ALocalSeatWithAPictureOffTheListOpensWithTheFrameWhereItWas) {
    startLocalMatch(0, 2);
    ASSERT_TRUE(openFor(0));
    ASSERT_TRUE(pick(7));
    ASSERT_TRUE(press("ChooseAvatarPanel/Content/CloseButton"));
    gm().avatarPart(2, 0).picture->sprite = "somebody_else";
    ASSERT_TRUE(openFor(2));
    EXPECT_EQ(framedAvatar(), 7);
}

}  // namespace
}  // namespace testing_ui
