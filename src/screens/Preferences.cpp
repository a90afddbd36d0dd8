// The stored preferences and their controls: four switches with knobs, the one-press automatic
// roll and sound toggles, the game-speed button, the opponents button and the language button.
#include <algorithm>
#include <array>
#include <tuple>

#include "ai/RaceTable.h"
#include "game/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/ColourMarks.h"
#include "screens/ResumeManager.h"
#include "screens/StoreNotices.h"
#include "screens/TableHint.h"
#include "screens/UIHelpers.h"
#include "screens/UIManager.h"
#include "standins/HouseAds.h"
#include "store/KeyValueStore.h"

namespace ui {

using detail::click;
using detail::localized;

namespace {

platform::KeyValueStore& store() {
    return platform::KeyValueStore::current();
}

float switchValue(const platform::Element* s) {
    return s != nullptr && s->slider ? s->slider->value() : 0.0f;
}

// Moves a switch from code; a different value notifies its handler as a drag would.
void setSwitch(platform::Element* s, float v) {
    if (s != nullptr && s->slider) s->slider->setValue(v);
}

constexpr std::array<const char*, 3> kSpeedNames = {"Normal", "Fast", "Faster"};
// By the stored value; the button goes Standard, Expert, Easy and round again.
constexpr std::array<const char*, 3> kOpponentNames = {"Opponents.Standard", "Opponents.Expert",
                                                       "Opponents.Easy"};

}  // namespace

void UIManager::showSwitch(platform::Element* s, bool on) {
    if (s == nullptr || !s->slider || s->slider->handle == nullptr) return;
    platform::Element& knob = *s->slider->handle;
    if (!knob.picture) knob.addPicture();
    knob.picture->sprite = on ? sliderspriteOn : sliderspriteOff;
}

// ---- creation and start ----

void UIManager::readStoredSettings() {
    auto& prefs = store();
    auto* audio = AudioManager::instance;
    auto* gm = match::GameManager::instance;
    auto showStored = [this](platform::Element* s, bool on) {
        if (s != nullptr && s->slider) s->slider->setValueWithoutNotify(on ? 1.0f : 0.0f);
        showSwitch(s, on);
    };

    if (prefs.HasKey("AutoRoll")) {
        AutoRoll = prefs.GetInt("AutoRoll");
    } else {
        prefs.SetInt("AutoRoll", 0);
        AutoRoll = 0;
    }
    showStored(autoRollSlider, AutoRoll != 0);

    if (!prefs.HasKey("Sound")) {
        prefs.SetInt("Sound", 1);
        showStored(soundSlider, true);
    } else {
        const bool on = prefs.GetInt("Sound") != 0;
        if (audio != nullptr) audio->soundOnOff = on;
        showStored(soundSlider, on);
    }

    const bool musicOn = !prefs.HasKey("Music") || prefs.GetInt("Music") != 0;
    if (musicOn && audio != nullptr) audio->PlayMusic(audio->music.get());
    if (!prefs.HasKey("Music")) prefs.SetInt("Music", 1);
    showStored(musicSlider, musicOn);

    int undo = 0;
    if (prefs.HasKey("Undo"))
        undo = prefs.GetInt("Undo");
    else
        prefs.SetInt("Undo", 0);
    if (gm != nullptr) gm->undoOnOff = undo;
    showStored(undoSlider, undo != 0);

    // Help at the table: off until the player asks for it.
    for (auto [key, mirror, slider] :
         {std::tuple{"ColourMarks", &colourMarksOnOff, colourMarksSlider},
          std::tuple{"Hint", &hintOnOff, hintSlider}}) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
        *mirror = prefs.GetInt(key) == 1 ? 1 : 0;
        showStored(slider, *mirror == 1);
    }
}

void UIManager::readGameSpeed() {
    auto& prefs = store();
    if (prefs.HasKey("GameSpeed")) {
        // Only a damaged store holds another value; the timing tables have three entries.
        gameSpeedIndex = std::clamp(prefs.GetInt("GameSpeed"), 0, 2);
    } else {
        prefs.SetInt("GameSpeed", 0);
        gameSpeedIndex = 0;
    }
    showGameSpeedName();
}

void UIManager::readOpponents() {
    auto& prefs = store();
    if (prefs.HasKey("Opponents")) {
        // Anything but Expert or Easy reads as the default.
        const int stored = prefs.GetInt("Opponents");
        opponentsIndex = stored == 1 || stored == 2 ? stored : 0;
    } else {
        prefs.SetInt("Opponents", 0);
        opponentsIndex = 0;
    }
    showOpponents();
}

void UIManager::attachSwitchHandlers() {
    struct Binding {
        platform::Element* s;
        void (UIManager::*handler)();
    };
    // The handlers read the switch themselves; the notified value is ignored.
    for (const Binding& b : {Binding{musicSlider, &UIManager::MusicSliderAction},
                             Binding{soundSlider, &UIManager::SoundSliderAction},
                             Binding{autoRollSlider, &UIManager::AutoRollSliderAction},
                             Binding{undoSlider, &UIManager::UndoSliderAction},
                             Binding{colourMarksSlider, &UIManager::ColourMarksSliderAction},
                             Binding{hintSlider, &UIManager::HintSliderAction}}) {
        if (b.s == nullptr || !b.s->slider) continue;
        const auto handler = b.handler;
        b.s->slider->onValueChanged.add([this, handler](float) { (this->*handler)(); });
    }
}

void UIManager::showGameSpeedName() {
    if (gameSpeedIndex >= 0 && gameSpeedIndex <= 2)
        detail::setText(gameSpeedText,
                        localized(kSpeedNames[static_cast<std::size_t>(gameSpeedIndex)]));
}

// The button's name and the computer seats' choice follow the preference.
void UIManager::showOpponents() {
    detail::setText(
        opponentsText,
        localized(kOpponentNames[static_cast<std::size_t>(std::clamp(opponentsIndex, 0, 2))]));
    if (auto* gm = match::GameManager::instance) {
        gm->expertOpponents = opponentsIndex == 1;
        gm->easyOpponents = opponentsIndex == 2;
    }
    // The expert's race tables are built off the game thread before its first choice.
    if (opponentsIndex == 1)
        for (int mode = 0; mode < 3; ++mode)
            core::RaceTable::prepare(mode);
}

// ---- switches ----

void UIManager::applyMusic(bool on) {
    click();
    showSwitch(musicSlider, on);
    store().SetInt("Music", on ? 1 : 0);
    auto* audio = AudioManager::instance;
    if (audio == nullptr) return;
    if (on)
        audio->PlayMusic(audio->music.get());  // from its beginning, also when it was playing
    else if (audio->musicCr)
        audio->StopMusic();
}

void UIManager::MusicSliderAction() {
    applyMusic(switchValue(musicSlider) != 0.0f);
}

// Flips like the other knobs: a knob press that changed nothing looked like a dead control.
void UIManager::musicKnobAction() {
    flipByKnob(musicSlider);  // runs MusicSliderAction
}

void UIManager::SoundSliderAction() {
    const bool on = switchValue(soundSlider) != 0.0f;
    click();  // before the mirror changes: switching off is still heard
    store().SetInt("Sound", on ? 1 : 0);
    showSwitch(soundSlider, on);
    if (auto* audio = AudioManager::instance) audio->soundOnOff = on;
}

void UIManager::soundKnobAction() {
    const bool on = switchValue(soundSlider) != 1.0f;
    click();
    setSwitch(soundSlider, on ? 1.0f : 0.0f);
    showSwitch(soundSlider, on);
    store().SetInt("Sound", on ? 1 : 0);
}

void UIManager::AutoRollSliderAction() {
    const bool on = switchValue(autoRollSlider) != 0.0f;
    click();
    store().SetInt("AutoRoll", on ? 1 : 0);
    AutoRoll = on ? 1 : 0;
    showSwitch(autoRollSlider, on);
}

void UIManager::autoRollKnobAction() {
    const bool on = switchValue(autoRollSlider) != 1.0f;
    click();
    AutoRoll = on ? 1 : 0;
    setSwitch(autoRollSlider, on ? 1.0f : 0.0f);
    showSwitch(autoRollSlider, on);
    store().SetInt("AutoRoll", on ? 1 : 0);
}

void UIManager::showUndoBadges(bool on) {
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return;
    for (int s = 0; s < static_cast<int>(gm->players.size()); ++s) {
        const board::Player* p = gm->players[static_cast<std::size_t>(s)];
        if (p->isAI || !p->isActive) continue;
        gm->avatarPart(gm->colourOf(s), 5).setActive(on);
    }
}

void UIManager::UndoSliderAction() {
    const bool on = switchValue(undoSlider) != 0.0f;
    click();
    store().SetInt("Undo", on ? 1 : 0);
    if (auto* gm = match::GameManager::instance) gm->undoOnOff = on ? 1 : 0;
    showSwitch(undoSlider, on);
    showUndoBadges(on);
}

void UIManager::undoKnobAction() {
    const bool on = switchValue(undoSlider) != 1.0f;
    click();
    setSwitch(undoSlider, on ? 1.0f : 0.0f);
    showSwitch(undoSlider, on);
    store().SetInt("Undo", on ? 1 : 0);
    if (auto* gm = match::GameManager::instance) gm->undoOnOff = on ? 1 : 0;
    showUndoBadges(on);
}

// ---- help at the table ----

void UIManager::applyHelp(platform::Element* s, const char* key, int& mirror, bool on) {
    click();
    store().SetInt(key, on ? 1 : 0);
    mirror = on ? 1 : 0;
    showSwitch(s, on);
    showTableHelp();
}

void UIManager::flipByKnob(platform::Element* s) {
    click();
    setSwitch(s, switchValue(s) != 1.0f ? 1.0f : 0.0f);  // runs the switch's handler
}

void UIManager::ColourMarksSliderAction() {
    applyHelp(colourMarksSlider, "ColourMarks", colourMarksOnOff,
              switchValue(colourMarksSlider) != 0.0f);
}

void UIManager::HintSliderAction() {
    applyHelp(hintSlider, "Hint", hintOnOff, switchValue(hintSlider) != 0.0f);
}

void UIManager::colourMarksKnobAction() {
    flipByKnob(colourMarksSlider);
}

void UIManager::hintKnobAction() {
    flipByKnob(hintSlider);
}

void UIManager::showTableHelp() {
    if (Canvas != nullptr) ColourMarks::apply(*Canvas, *this, colourMarksOnOff == 1);
    if (tableHint_) tableHint_->setEnabled(hintOnOff == 1);
}

// ---- one-press toggles and buttons ----

void UIManager::AutoRollAction() {
    AutoRoll = AutoRoll != 0 ? 0 : 1;
    showSwitch(autoRollSlider, AutoRoll == 1);  // the switch's own value stays
    store().SetInt("AutoRoll", AutoRoll);
    store().Save();
    click();
}

void UIManager::SoundOnOffButtonAction() {
    click();
    auto* audio = AudioManager::instance;
    if (audio == nullptr) return;
    audio->soundOnOff = !audio->soundOnOff;
    store().SetInt("Sound", audio->soundOnOff ? 1 : 0);
    store().Save();
}

void UIManager::ChangeGameSpeedButtonAction() {
    gameSpeedIndex = gameSpeedIndex + 1 >= 3 ? 0 : gameSpeedIndex + 1;
    store().SetInt("GameSpeed", gameSpeedIndex);
    showGameSpeedName();
    click();
}

void UIManager::ChangeOpponentsButtonAction() {
    opponentsIndex = (opponentsIndex + 1) % 3;
    store().SetInt("Opponents", opponentsIndex);
    showOpponents();
    click();
}

void UIManager::setGameSpeed(int index) {
    index = std::clamp(index, 0, 2);
    if (index == gameSpeedIndex) return;
    gameSpeedIndex = index;
    store().SetInt("GameSpeed", gameSpeedIndex);
    showGameSpeedName();
}

void UIManager::ChangeLanguageButtonAction() {
    if (auto* lm = localization::LocalizationManager::instance) lm->SelectLanguage();
    if (storeNotices_) storeNotices_->refresh();
    fillLocalNameFields();
    reformatCoinLabels();
    relabelDefaultNames();
    showGameSpeedName();
    showOpponents();
    if (auto* keeper = ResumeManager::instance) keeper->refresh();
    platform::HouseAdCards::rewordBanner();
    click();
}

void UIManager::reformatCoinLabels() {
    auto* gm = match::GameManager::instance;
    if (gm == nullptr || gm->UserMode != 1 || !gm->matchRunning()) return;
    match::GameManager::FormatCoin(gm->userChip, gm->avatarPart(gm->PlayerchoosedColor % 4, 3));
    gm->showComputerCoins();
}

void UIManager::relabelDefaultNames() {
    auto* gm = match::GameManager::instance;
    auto* lm = localization::LocalizationManager::instance;
    if (gm == nullptr || lm == nullptr) return;
    // A default name in either language, as the tables spell it.
    auto isDefault = [lm](const std::string& text, std::string_view key) {
        const std::string* en = lm->enText.find(key);
        const std::string* tr = lm->trText.find(key);
        return (en != nullptr && text == *en) || (tr != nullptr && text == *tr);
    };
    if (gm->UserMode == 1) {
        if (isDefault(detail::textOf(gm->p1), "Player")) {
            detail::setText(gm->p1, localized("Player"));
            detail::setField(nameField(), localized("Player"));
        }
        return;
    }
    if (gm->UserMode != 0) return;
    struct Relabel {
        platform::Element* label;
        platform::Element* field;
        const char* key;
    };
    // The seats in play carry the name fields in order.
    const std::array<platform::Element*, 4> labels = {gm->p1, gm->p2, gm->p3, gm->p4};
    const std::array<platform::Element*, 4> fields = {player1, player2, player3, player4};
    static constexpr std::array<const char*, 4> kKeys = {"Player1", "Player2", "Player3",
                                                         "Player4"};
    std::vector<Relabel> relabels;
    std::size_t next = 0;
    for (int s = 0; s < core::kSeats; ++s)
        if (core::seatInPlay(gm->PlayerCount, s)) {
            relabels.push_back({labels[static_cast<std::size_t>(s)], fields[next], kKeys[next]});
            ++next;
        }
    for (const Relabel& r : relabels)
        if (isDefault(detail::textOf(r.label), r.key))
            detail::setText(r.label, detail::fieldText(r.field));
}

}  // namespace ui
