// The window paints again only where something changed: every frame of a tour of every panel
// (opened from the start screen, its tabs and switches changed, closed again) painted that way
// has exactly the pixels of the same frame drawn whole.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "play/PanelFixture.h"
#include "screens/StatisticsManager.h"
#include "screens/UIManager.h"

namespace {

using platform::Element;
using namespace platform::sdl;
using testing_support::Opening;

class Repaint : public testing_support::PanelFixture {
  public:
    void SetUp() override {
        PanelFixture::SetUp();
        whole_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(whole_, nullptr);
        wholeRenderer_ = SDL_CreateSoftwareRenderer(whole_);
        ASSERT_NE(wholeRenderer_, nullptr);
        wholeScene_ = std::make_unique<SceneRenderer>(wholeRenderer_);
    }
    void TearDown() override {
        wholeScene_.reset();
        if (wholeRenderer_) SDL_DestroyRenderer(wholeRenderer_);
        if (whole_) SDL_FreeSurface(whole_);
        PanelFixture::TearDown();
    }

    // One frame both ways; the count of pixels that differ.
    std::size_t frame() {
        const Letterbox box = fitCanvas(surface_->w, surface_->h);
        const double now = game_->engine().time();
        const Element& root = game_->engine().root();
        scene_->setPixelScale(box.scale);
        scene_->update(root, box, now, {}, true);
        SDL_RenderPresent(renderer_);
        wholeScene_->setPixelScale(box.scale);
        wholeScene_->draw(root, box, now, {});
        SDL_RenderPresent(wholeRenderer_);
        const auto a = pixelsOf(surface_), b = pixelsOf(whole_);
        std::size_t differ = 0;
        where_ = {surface_->w, surface_->h, -1, -1};
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            ++differ;
            const int x = static_cast<int>(i) % surface_->w, y = static_cast<int>(i) / surface_->w;
            where_ = {std::min(where_[0], x), std::min(where_[1], y), std::max(where_[2], x),
                      std::max(where_[3], y)};
        }
        return differ;
    }
    // A few frames of game time after a change, each compared.
    void frames(const std::string& what, int count = 3) {
        for (int i = 0; i < count; ++i) {
            game_->engine().advance(1.0 / 30.0);
            const std::size_t differ = frame();
            EXPECT_EQ(differ, 0u) << what << ", frame " << i << ", pixels " << where_[0] << ","
                                  << where_[1] << " to " << where_[2] << "," << where_[3];
            if (differ != 0) {
                keepShot("repaint_" + what);
                if (const char* dir = std::getenv("LUDO_PANEL_SHOTS"))
                    writePng(std::filesystem::path(dir) / ("repaint_whole_" + what + ".png"),
                             whole_->w, whole_->h, pixelsOf(whole_));
                return;
            }
        }
    }

    std::array<int, 4> where_{};  // the pixels that differed: left, top, right, bottom
    SDL_Surface* whole_ = nullptr;
    SDL_Renderer* wholeRenderer_ = nullptr;
    std::unique_ptr<SceneRenderer> wholeScene_;
};

// What a player changes on a panel once it is open.
using Change = std::pair<const char*, std::function<void(Repaint&)>>;

std::map<std::string, std::vector<Change>> changesOnPanels() {
    auto stats = [](Repaint& t) -> ui::StatisticsManager& { return t.game_->statistics(); };
    const std::vector<Change> tabs = {
        {"local tab", [=](Repaint& t) { stats(t).KindButtonAction(true); }},
        {"computer tab", [=](Repaint& t) { stats(t).KindButtonAction(false); }},
        {"expert tab", [=](Repaint& t) { stats(t).OpponentsButtonAction(true); }},
        {"classic tab", [=](Repaint& t) { stats(t).ModeButtonAction(1); }},
        {"master tab", [=](Repaint& t) { stats(t).ModeButtonAction(2); }},
        {"standard tab", [=](Repaint& t) { stats(t).OpponentsButtonAction(false); }},
        {"quick tab", [=](Repaint& t) { stats(t).ModeButtonAction(0); }},
        {"local tab again", [=](Repaint& t) { stats(t).KindButtonAction(true); }},
    };
    auto knob = [](Element* ui::UIManager::*s) {
        return [s](Repaint& t) { (t.ui().*s)->slider->handle->button->invoke(); };
    };
    return {
        {"statisticsPanel", tabs},
        {"statisticsPanelLocal", tabs},
        {"statisticsPanelExpert", tabs},
        {"Settings",
         {{"music", knob(&ui::UIManager::musicSlider)},
          {"sound", knob(&ui::UIManager::soundSlider)},
          {"auto roll", knob(&ui::UIManager::autoRollSlider)},
          {"undo", knob(&ui::UIManager::undoSlider)},
          {"speed", [](Repaint& t) { t.ui().ChangeGameSpeedButtonAction(); }},
          {"language", [](Repaint& t) { t.ui().ChangeLanguageButtonAction(); }},
          {"undo back", knob(&ui::UIManager::undoSlider)}}},
        {"Local",
         {{"two players", [](Repaint& t) { t.ui().twoPlayersButtonAction(); }},
          {"four players", [](Repaint& t) { t.ui().fourPlayersButtonAction(); }}}},
        {"Match",
         {{"a move",
           [](Repaint& t) {
               for (Element* e : platform::findAllByTag(t.canvas(), "klon"))
                   if (e->button && e->button->enabled && e->button->interactable) {
                       e->button->invoke();
                       break;
                   }
           }}}},
    };
}

TEST_P(Repaint, EveryFramePaintedWhereItChangedEqualsTheWholeFrame) {
    const auto changes = changesOnPanels();
    const std::vector<Opening> openings = this->openings();
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        restart();
        scene_ = std::make_unique<SceneRenderer>(renderer_);
        wholeScene_ = std::make_unique<SceneRenderer>(wholeRenderer_);
        ASSERT_EQ(frame(), 0u);  // the start screen, painted whole both ways
        Element* panel = o.open(ui(), gm(), canvas());
        ASSERT_NE(panel, nullptr);
        frames(std::string(o.name) + " opening");
        settle();
        frames(o.name);
        if (auto it = changes.find(o.name); it != changes.end())
            for (const auto& [what, change] : it->second) {
                change(*this);
                frames(std::string(o.name) + " " + what);
            }
        keepShot(std::string("painted_in_parts_") + o.name);  // the window's own picture
        panel->setActive(false);
        frames(std::string(o.name) + " closed");
    }
}

LUDO_BOTH_LANGUAGES_BOTH_SIZES(Repaint);

}  // namespace
