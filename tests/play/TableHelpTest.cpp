// Help at the table: the colour-blind marks and the hint, both settings switches kept in the
// store like the others.
#include <gtest/gtest.h>

#include "ai/Expert.h"
#include "screens/ColourMarks.h"
#include "screens/TableHint.h"
#include "play/UIFixture.h"

namespace testing_ui {
namespace {

class TableHelp : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        start();
    }
    platform::KeyValueStore& store() { return platform::KeyValueStore::current(); }
    // Opens the settings, presses the switch's knob, closes them again.
    void flip(Element* ui::UIManager::*slider) {
        ui().SettingsPanel();
        ASSERT_TRUE(pressElement(*(ui().*slider)->slider->handle));
        ui().Settings->setActive(false);
    }
    // Every picture of a piece, a colour button, a pin and the board under the canvas.
    std::vector<std::string> colourPictures() {
        std::vector<std::string> out;
        auto walk = [&](const Element& e, auto& self) -> void {
            if (e.picture) {
                const std::string& s = e.picture->sprite;
                if (s.starts_with("board") || s.starts_with("piece_") || s.starts_with("color_") ||
                    s.starts_with("pin_"))
                    out.push_back(s);
            }
            for (const auto& c : e.children())
                self(*c, self);
        };
        walk(game->canvas(), walk);
        return out;
    }
    static bool allMarked(const std::vector<std::string>& names, bool marked) {
        for (const std::string& n : names)
            if (n.ends_with(ui::ColourMarks::kSuffix) != marked) return false;
        return !names.empty();
    }
    // Rolls for the human until it has two or more pieces to choose from.
    bool rollUntilAChoice() {
        for (int turn = 0; turn < 200; ++turn) {
            if (!engine().runUntil([&] { return gm().currentPlayerIndex == 0 && diceEnabled(); },
                                   120, true))
                return false;
            pressElement(*gm().Dice);
            if (!engine().runUntil(
                    [&] {
                        return tappable().size() >= 2 || gm().currentPlayerIndex != 0 ||
                               diceEnabled();
                    },
                    30, true))
                return false;
            if (tappable().size() >= 2) {
                engine().step();  // the hint asks in the next frame, off the game thread
                // A hang guard only: the search's answer shows in the frame after it is back.
                if (!ui().tableHint()->waitForSearch(std::chrono::minutes(10))) return false;
                engine().step();
                return true;
            }
        }
        return false;
    }
};

TEST_F(TableHelp, ColourMarksMarkEveryColourPictureAndAreKeptForTheNextRun) {
    EXPECT_EQ(store().GetInt("ColourMarks", -1), 0) << "off until asked for";
    EXPECT_TRUE(allMarked(colourPictures(), false));
    flip(&ui::UIManager::colourMarksSlider);
    EXPECT_EQ(store().GetInt("ColourMarks", -1), 1);
    EXPECT_TRUE(allMarked(colourPictures(), true)) << "the board, colour buttons, pins, templates";
    // Pieces made for a new match come marked, also in the base and on crowded squares.
    startComputerMatch(0, 4, 2);
    advance(3);
    const auto withPieces = colourPictures();
    EXPECT_TRUE(allMarked(withPieces, true));
    EXPECT_GT(piecesOnBoard(), 0u);
    for (board::Player* seat : gm().players)
        for (board::Piece* p : seat->pieces)
            for (const auto* names : {&p->newPieces, &p->miniPieces})
                for (const std::string& n : *names)
                    EXPECT_TRUE(n.ends_with(ui::ColourMarks::kSuffix)) << n;

    start();  // the next run reads the stored choice
    EXPECT_EQ(ui().colourMarksOnOff, 1);
    EXPECT_EQ(ui().colourMarksSlider->slider->value(), 1.0f);
    EXPECT_TRUE(allMarked(colourPictures(), true));
    flip(&ui::UIManager::colourMarksSlider);
    EXPECT_TRUE(allMarked(colourPictures(), false));
    EXPECT_EQ(store().GetInt("ColourMarks", -1), 0);
}

TEST_F(TableHelp, TheHintGlowsOnTheExpertsPieceAndNeverMovesOrPays) {
    EXPECT_EQ(store().GetInt("Hint", -1), 0);
    flip(&ui::UIManager::hintSlider);
    EXPECT_EQ(store().GetInt("Hint", -1), 1);
    match::CoinWallet::writeBalance(500);
    startComputerMatch(0, 4, 1);  // Quick: all four pieces start out, so rolls offer choices
    Element& glow = *game->canvas().find("HintGlow");
    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(rollUntilAChoice());
        core::SmallList candidates;
        for (const board::Piece* p : gm().moveablePiecesList)
            candidates.add(p->startingPositionIndex & 3);
        const int expert = core::chooseExpert(gm().position(), candidates);
        const board::Piece* hinted = ui().tableHint()->hinted();
        ASSERT_NE(hinted, nullptr);
        EXPECT_EQ(hinted->startingPositionIndex & 3, expert);
        EXPECT_TRUE(shown(&glow));
        EXPECT_EQ(glow.worldPosition(), hinted->element().parent()->worldPosition());
        // The hint waits with the player: nothing moves and no coin changes hands.
        std::vector<int> before;
        for (const board::Piece* p : gm().players[0]->pieces)
            before.push_back(p->currentLocationIndex);
        advance(20);
        std::vector<int> after;
        for (const board::Piece* p : gm().players[0]->pieces)
            after.push_back(p->currentLocationIndex);
        EXPECT_EQ(after, before);
        EXPECT_EQ(gm().userChip, 500);
        EXPECT_EQ(match::CoinWallet::readBalance(), 500);
        EXPECT_TRUE(shown(&glow));
        // The player moves another piece if it likes; the glow goes with the choice.
        board::Piece* other = tappable().back() == hinted ? tappable().front() : tappable().back();
        ASSERT_TRUE(pressElement(other->element()));
        EXPECT_FALSE(shown(&glow));
    }
    flip(&ui::UIManager::hintSlider);  // off: no glow at the next choice
    ASSERT_TRUE(rollUntilAChoice());
    EXPECT_FALSE(shown(&glow));
    EXPECT_EQ(ui().tableHint()->hinted(), nullptr);
}

}  // namespace
}  // namespace testing_ui
