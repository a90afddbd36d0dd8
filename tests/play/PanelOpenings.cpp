// Every panel the game can show, each opened on a game of its own as a player would find it.
#include "play/PanelFixture.h"

#include "game/Piece.h"
#include "game/Player.h"

namespace testing_support {

namespace {

// A Classic match of four, the human yellow, played by the computer for a while, then won by
// `winner` (seat 0 is the human): the end-of-match panel over the finished board.
void endAPlayedMatch(app::Game& game, int winner) {
    ui::UIManager& ui = game.uiManager();
    match::GameManager& gm = game.gameManager();
    ui.AIGameModeChoose();
    ui.GameModeButtonAction(1);
    ui.AIPlayersButton(4);
    ui.SelectColorButton(2);
    gm.makeEveryoneAI();
    game.engine().advance(60.0, true);
    gm.players[0]->isAI = false;
    gm.currentPlayerIndex = winner;
    gm.currentPlayer().PiecesInLastPoint = 1;  // one short of Classic's two
    gm.isGameOver();
}

// The human plays (the dice, a lone piece to tap) until it has two or more pieces to choose
// from.
bool rollUntilAChoice(app::Game& game) {
    match::GameManager& gm = game.gameManager();
    auto tappable = [&] {
        std::vector<board::Piece*> out;
        for (board::Piece* p : gm.currentPlayer().pieces)
            if (p->element().button->enabled) out.push_back(p);
        return out;
    };
    for (int step = 0; step < 400; ++step) {
        if (!game.engine().runUntil(
                [&] {
                    return gm.currentPlayerIndex == 0 &&
                           (gm.Dice->button->enabled || !tappable().empty());
                },
                120, true))
            return false;
        const auto pieces = tappable();
        if (pieces.size() >= 2) {
            game.engine().step();  // the hint follows in the next frame
            return true;
        }
        platform::press(pieces.empty() ? *gm.Dice : pieces.front()->element());
        game.engine().step();
    }
    return false;
}

// Help at the table switched on, then a Quick match of four, the human yellow: one piece moved
// off the start square (three stay there, a stack), and the next choice waiting, hinted.
void choiceWithHelp(app::Game& game) {
    ui::UIManager& ui = game.uiManager();
    for (Element* s : {ui.colourMarksSlider, ui.hintSlider})
        if (s->slider->value() == 0.0f) s->slider->handle->button->invoke();
    ui.AIGameModeChoose();
    ui.GameModeButtonAction(0);
    ui.AIPlayersButton(4);
    ui.SelectColorButton(2);
    match::GameManager& gm = game.gameManager();
    EXPECT_TRUE(rollUntilAChoice(game));
    for (board::Piece* p : gm.players[0]->pieces)
        if (p->element().button->enabled) {
            platform::press(p->element());
            break;
        }
    EXPECT_TRUE(rollUntilAChoice(game));
}

}  // namespace

std::vector<Opening> PanelFixture::openings() {
    static const std::string longName = "WWWWWWWWWWWWWWWW";  // the widest 16-character name
    return {
        {"StartGame", [](auto& ui, auto&, auto&) { return ui.StartGame; }},
        {"StartGameContinue",
         [&](auto&, auto&, auto&) {
             // A local Master game of four with the widest names, kept by the last run.
             match::SavedMatch kept;
             kept.position = core::Position::setUp(core::Position::kMaster, 4);
             for (auto& seat : kept.position.seats)
                 seat.isAI = false;
             kept.UserMode = 0;
             for (auto& name : kept.names)
                 name = longName;
             kept.random.words = {1, 2, 3, 4};
             platform::KeyValueStore::current().SetString(ui::ResumeManager::kStoreKey,
                                                          kept.toText());
             restart();
             EXPECT_TRUE(game_->resume().hasSavedMatch());
             return ui().StartGame;
         }},
        {"StartGameNotices",
         [&](auto&, auto&, Element&) {
             // Everything the start screen can say about the saved data at once: a kept match
             // that could not be read, a repaired store and a write still held back.
             platform::KeyValueStore::current().SetString(ui::ResumeManager::kStoreKey,
                                                          "{\"version\":1}");
             restart();
             EXPECT_FALSE(game_->resume().hasSavedMatch());
             ui::StoreNotices& notices = *ui().storeNotices();
             notices.recoveryNotice().setActive(true);
             std::string repaired =
                 localization::LocalizationManager::GetLocalizedText("Notice.RepairedWithCoins");
             repaired.replace(repaired.find("{0}"), 3, "12");
             notices.recoveryNotice().child(0)->label->text = repaired;
             notices.saveNotice().setActive(true);
             notices.saveNotice().child(0)->label->text =
                 localization::LocalizationManager::GetLocalizedText("Notice.NotSaved");
             return ui().StartGame;
         }},
        {"GameModeSelector",
         [](auto& ui, auto&, auto&) {
             ui.AIGameModeChoose();
             return ui.GameModeSelector;
         }},
        {"AINumberOfPlayers",
         [](auto& ui, auto&, auto&) {
             ui.GameModeButtonAction(0);
             return ui.AINumberOfPlayers;
         }},
        {"selectColor",
         [](auto& ui, auto&, auto&) {
             ui.GameModeButtonAction(0);
             ui.AIPlayersButton(2);
             return ui.selectColor;
         }},
        {"Local",
         [&](auto& ui, auto&, auto&) {
             ui.OpenLocalTab();
             ui.GameModeButtonAction(0);
             ui.threePlayersButtonAction();
             ui.player2->input->text = longName;
             return ui.Local;
         }},
        {"Settings",
         [](auto& ui, auto&, auto&) {
             ui.SettingsPanel();
             return ui.Settings;
         }},
        {"howToPlayQuick", shows(&ui::UIManager::howToPlayQuick)},
        {"howToPlayClassic", shows(&ui::UIManager::howToPlayClassic)},
        {"howToPlayMaster", shows(&ui::UIManager::howToPlayMaster)},
        {"startNewGame", shows(&ui::UIManager::startNewGame)},
        {"ChooseAvatarPanel",
         [&](auto& ui, auto&, auto&) {
             ui.OpenChooseAvatarPanel(0);
             return ui.ChooseAvatarPanel;
         }},
        {"ExitGamePanel", shows(&ui::UIManager::ExitGamePanel)},
        {"WinAIPanel",
         [](auto& ui, auto&, auto&) {
             ui.WinAIPanel->setActive(true);
             ui.WinAIGameMode->label->text = "+500";
             ui.WinAIStreak->label->text = "+1100";
             ui.WinAIMoveCount->label->text = "-400";
             ui.WinAITotal->label->text = "99.999";
             ui.doubleCoinsButton->setActive(true);
             ui.multiplier->label->text = "x1.5";
             ui.multiplier->label->color.a = 1;
             return ui.WinAIPanel;
         }},
        {"WinPanelOverTheBoard",
         [this](auto& ui, auto&, auto&) {
             endAPlayedMatch(*game_, 0);
             return ui.WinAIPanel;
         }},
        {"LosePanelOverTheBoard",
         [this](auto& ui, auto&, auto&) {
             endAPlayedMatch(*game_, 2);
             return ui.LosePanel;
         }},
        {"MatchWithHelp",
         [this](auto& ui, auto&, auto&) {
             choiceWithHelp(*game_);
             return ui.Game;
         }},
        {"statisticsAfterTabs",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.KindButtonAction(true);
             stats.KindButtonAction(false);
             stats.OpponentsButtonAction(1);
             stats.OpponentsButtonAction(2);
             stats.ModeButtonAction(2);
             return stats.statisticsPanel;
         }},
        {"localWinPanel",
         [&](auto& ui, auto&, auto&) {
             ui.localWinPanel->setActive(true);
             ui.winLocalNameText->label->text = longName;
             return ui.localWinPanel;
         }},
        {"YouLosePanel4",
         [](auto& ui, auto&, auto&) {
             ui.showLosePanel(1, 4);
             return ui.LosePanel;
         }},
        {"YouLosePanel2",
         [](auto& ui, auto&, auto&) {
             ui.showLosePanel(0, 2);
             return ui.LosePanel;
         }},
        {"adPopup1", shows(&ui::UIManager::adPopup1)},
        {"adPopup2", shows(&ui::UIManager::adPopup2)},
        {"rewardedPanel", shows(&ui::UIManager::rewardedPanel)},
        {"spinPanel", shows(&ui::UIManager::spinPanel)},
        {"DebugConsole", shows(&ui::UIManager::debugConsole)},
        {"TrackingPrompt",
         [](auto&, auto&, Element& canvas) {
             Element* p = canvas.find("TrackingPrompt");
             p->setActive(true);
             return p;
         }},
        {"HouseAdRewarded",
         [](auto&, auto&, auto&) {
             return platform::HouseAdCards::openRewarded(
                 5, [] {}, [] {});
         }},
        {"HouseAdInterstitial",
         [](auto&, auto&, auto&) { return platform::HouseAdCards::openInterstitial([] {}); }},
        {"LocalLeaderboardPanel",
         [&](auto&, auto&, Element& canvas) {
             // The player first among ten, with the widest name.
             testing_support::TempFolder dir;
             platform::LocalLeaderboard board(dir.path() / "scores.db");
             platform::KeyValueStore::current().SetString("PlayerName", longName);
             board.reportScore(2147483647, "coins", nullptr);
             EXPECT_TRUE(board.waitIdle(std::chrono::minutes(3)));
             sqlite3* db = nullptr;
             EXPECT_EQ(sqlite3_open((dir.path() / "scores.db").c_str(), &db), SQLITE_OK);
             for (int i = 0; i < 9; ++i) {
                 const std::string name = longName + std::to_string(i);
                 const std::int64_t score = 1000000LL * i;
                 const std::string row = "INSERT INTO leaderboard_scores VALUES ('coins', '" +
                                         name + "', " + std::to_string(score) + ", '" +
                                         board.sealFor("coins", name, score) + "')";
                 EXPECT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
             }
             sqlite3_close(db);
             board.showLeaderboardUI();
             EXPECT_TRUE(board.waitIdle(std::chrono::minutes(3)));
             game_->engine().step();
             return canvas.find("LocalLeaderboardPanel");
         }},
        {"statisticsPanel",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             return stats.statisticsPanel;
         }},
        {"statisticsPanelLocal",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.KindButtonAction(true);
             return stats.statisticsPanel;
         }},
        {"statisticsPanelExpert",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.OpponentsButtonAction(1);
             return stats.statisticsPanel;
         }},
        {"statisticsPanelEasy",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.OpponentsButtonAction(2);
             return stats.statisticsPanel;
         }},
        {"resetStatistics",
         [this](auto&, auto&, auto&) {
             auto& stats = game_->statistics();
             stats.OpenStatisticsPanel();
             stats.ResetButtonAction();
             return stats.resetPanel;
         }},
        {"HouseAdBanner",
         [](auto&, auto&, auto&) { return platform::HouseAdCards::makeBanner(true); }},
        {"Game",
         [](auto& ui, auto&, auto&) {
             ui.StartGame->setActive(false);
             return ui.Game;
         }},
        {"Match",
         [this](auto& ui, auto& gm, auto&) {
             // A quick match against three computers, the human's roll made: pieces to choose.
             ui.AIGameModeChoose();
             ui.GameModeButtonAction(0);
             ui.AIPlayersButton(4);
             ui.SelectColorButton(1);
             game_->engine().advance(2.0, true);
             gm.Dice->button->invoke();
             return ui.Game;
         }},
        {"selectColorMarked",
         [](auto& ui, auto&, auto&) {
             if (ui.colourMarksOnOff == 0) ui.colourMarksSlider->slider->handle->button->invoke();
             ui.GameModeButtonAction(0);
             ui.AIPlayersButton(4);
             return ui.selectColor;
         }},
        {"SettingsSwitched",
         [](auto& ui, auto&, auto&) {
             // Every switch the other way from a first run's (last: the store keeps it).
             ui.SettingsPanel();
             for (Element* s : {ui.musicSlider, ui.soundSlider, ui.autoRollSlider, ui.undoSlider,
                                ui.colourMarksSlider, ui.hintSlider})
                 s->slider->handle->button->invoke();
             return ui.Settings;
         }},
    };
}

}  // namespace testing_support
