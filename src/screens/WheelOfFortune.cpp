#include "screens/WheelOfFortune.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "screens/AudioManager.h"
#include "screens/UIHelpers.h"
#include "services/MatchLink.h"

namespace ui {

using platform::Element;
using platform::Log;
namespace tween = platform::tween;

WheelOfFortune* WheelOfFortune::instance = nullptr;

namespace {

constexpr float kNudge = 2.0f;
constexpr double kNudgeSeconds = 2.0;
constexpr float kRingStep = -18.0f;

// A wheel button fades as one: its picture, its label (first element) and, when asked, its icon
// (second element).
void fadeButton(Element* button, float alpha, double seconds, bool withIcon) {
    if (button == nullptr) return;
    if (button->picture) tween::pictureFade(*button, alpha, seconds);
    if (Element* label = button->child(0); label != nullptr && label->label)
        tween::labelFade(*label, alpha, seconds);
    if (Element* icon = button->child(1); withIcon && icon != nullptr && icon->picture)
        tween::pictureFade(*icon, alpha, seconds);
}

// Whether the button takes presses; its enabling is the wheel's steps' own business.
void setPressable(Element* button, bool on) {
    if (button != nullptr && button->button) button->button->interactable = on;
}

// Fades whichever of picture and label the element has; the picture's fade is returned (the
// label's when there is no picture).
platform::TweenRef fadeOut(Element* e, double seconds) {
    platform::TweenRef last;
    if (e == nullptr) return last;
    if (e->label) last = tween::labelFade(*e, 0.0f, seconds);
    if (e->picture) last = tween::pictureFade(*e, 0.0f, seconds);
    return last;
}

float normalisedAngle(float degrees) {
    float theta = std::fmod(degrees, 360.0f);
    if (theta < 0) theta += 360.0f;
    return theta >= 360.0f ? 0.0f : theta;
}

}  // namespace

std::string wheelSectorLabel(float multiplier) {
    return "×" + platform::formatFloat(multiplier);
}

WheelOfFortune::~WheelOfFortune() {
    if (instance == this) instance = nullptr;
    if (auto* engine = platform::Engine::currentOrNull();
        engine != nullptr && engine->id() == engineId_) {
        if (physicsCallback_ != 0) engine->removeCallback(physicsCallback_);
        if (ringCallback_ != 0) engine->removeCallback(ringCallback_);
    }
}

void WheelOfFortune::Awake() {
    instance = this;
    auto* engine = platform::Engine::currentOrNull();
    if (engine == nullptr || ringCallback_ != 0) return;
    engineId_ = engine->id();
    // Decorative only: headless fast-forward may skip idle frames, which just ticks it less.
    // Hidden, it wants no frames at all.
    ringCallback_ = engine->addFrameCallback([this](double dt) { tickRing(dt); }, WheelParentPanel);
}

void WheelOfFortune::StartWheelOfFortune() {
    if (isWheelOfFortuneStarted) return;
    rotationspeed = static_cast<float>(platform::Random::Range(15, 20));
    started = true;
    if (Element* close = closeWheelOfFortunePanel) {
        // A refusal now would throw the spin away: the control takes no press while it goes.
        setPressable(close, false);
        if (close->picture) {
            // The label goes with its button: a caption left floating reads as a live control.
            if (Element* label = close->child(0); label != nullptr && label->label)
                tween::labelFade(*label, 0.0f, 0.5);
            tween::pictureFade(*close, 0.0f, 0.5).onComplete([close] { close->setActive(false); });
        } else {
            close->setActive(false);
        }
    }
    AudioManager::play(&AudioManager::spinWheelSpinning);
    isWheelOfFortuneStarted = true;
    setPressable(bottomStartBtn, false);  // one video, one spin
    fadeButton(bottomStartBtn, 0.0f, 1.0, true);
    auto* engine = platform::Engine::currentOrNull();
    if (engine != nullptr && physicsCallback_ == 0) {
        engineId_ = engine->id();
        physicsCallback_ = engine->addPhysicsCallback([this](double dt) { physicsStep(dt); });
    }
}

void WheelOfFortune::physicsStep(double dt) {
    if (!started) return;
    const float step = static_cast<float>(dt);
    const float speed = rotationspeed;
    a = platform::Random::Range(6.0f, 7.0f) * step;
    if (speed < 5.0f) {
        a = platform::Random::Range(1.6f, 1.7f) * step;
        Log::info(platform::formatFloat(a));
    }
    if (wheelpanel != nullptr) wheelpanel->rotation += speed - a;
    rotationspeed = speed - a;
    if (rotationspeed < 0.1f) {
        rotationspeed = 0;
        a = 0;
        started = false;
        stopTurning();
        FinishResult();
    }
}

void WheelOfFortune::stopTurning() {
    if (physicsCallback_ == 0) return;
    if (auto* engine = platform::Engine::currentOrNull();
        engine != nullptr && engine->id() == engineId_)
        engine->removeCallback(physicsCallback_);
    physicsCallback_ = 0;
}

int WheelOfFortune::sectorAt(float angle) const {
    for (std::size_t i = 0; i < itemsrotation.size(); ++i)
        if (itemsrotation[i].first <= angle && angle < itemsrotation[i].second)
            return static_cast<int>(i);
    return 0;
}

void WheelOfFortune::FinishResult() {
    isWheelSpinned = true;
    isWheelOfFortuneStarted = false;
    const float theta = normalisedAngle(wheelpanel != nullptr ? wheelpanel->rotation : 0.0f);
    Log::info(platform::formatFloat(theta));
    const int sectors = static_cast<int>(itemsrotation.size());
    const int s = sectors > 0 ? 360 / sectors : 360;
    const float r = std::fmod(theta, static_cast<float>(s));
    if (wheelpanel != nullptr) {
        // The same angle without the whole turns, so the nudge turns the short way.
        wheelpanel->rotation = theta;
        if (r < kNudge)
            tween::rotate(*wheelpanel, theta + kNudge, kNudgeSeconds);
        else if (r > 34.0f)
            tween::rotate(*wheelpanel, theta - kNudge, kNudgeSeconds);
    }
    const int i = sectorAt(theta);
    Log::info(std::to_string(i));
    resultvalue = static_cast<std::size_t>(i) < wheelValues.size()
                      ? wheelValues[static_cast<std::size_t>(i)]
                      : 1.0f;
    Log::info(platform::formatFloat(resultvalue));
    if (services::MatchLink* gm = matchLink) {
        if (Element* dice = gm->dice()) dice->setActive(true);
        gm->setWheelMultiplier(resultvalue);
    }
    if (Element* next = closeSpinnerButton) {
        if (Element* label = next->child(0); label != nullptr && label->label)
            tween::labelFade(*label, 1.0f, 0.5);
        if (next->picture)
            tween::pictureFade(*next, 1.0f, 0.5).onComplete([this] { closeButtonAction(); });
        else
            closeButtonAction();
    }
}

void WheelOfFortune::closeButtonAction() {
    detail::hide(bottomStartBtn);
    if (closeSpinnerButton == nullptr) return;
    // The continue button shares the win panel's word, in the language of the moment.
    detail::setText(closeSpinnerButton->child(0), detail::localized("textList_56"));
    closeSpinnerButton->setActive(true);
    if (closeSpinnerButton->button) closeSpinnerButton->button->enabled = true;
}

void WheelOfFortune::ResetWheelOfFortune() {
    isWheelOfFortuneStarted = started = false;
    rotationspeed = 0;
    stopTurning();
    if (closeWheelOfFortunePanel != nullptr) {
        closeWheelOfFortunePanel->setActive(true);
        setPressable(closeWheelOfFortunePanel, true);
        fadeButton(closeWheelOfFortunePanel, 1.0f, 1.0, false);
    }
    if (bottomStartBtn != nullptr) {
        bottomStartBtn->setActive(true);
        setPressable(bottomStartBtn, true);
        fadeButton(bottomStartBtn, 1.0f, 1.0, true);
    }
    if (closeSpinnerButton != nullptr) {
        closeSpinnerButton->setActive(false);
        if (closeSpinnerButton->button) closeSpinnerButton->button->enabled = false;
        fadeButton(closeSpinnerButton, 0.0f, 0.5, false);
    }
    if (wheelpanel != nullptr) {
        tween::killTarget(*wheelpanel);  // a nudge still under way
        wheelpanel->rotation = 0;
    }
}

void WheelOfFortune::tickRing(double dt) {
    if (WheelParentPanel == nullptr || !WheelParentPanel->activeInHierarchy()) return;
    time += static_cast<float>(dt);
    waittime = started && rotationspeed > 0 ? 0.2f / (rotationspeed * 0.5f) : 0.2f;
    if (time <= waittime) return;
    time = 0;
    z_rotation = z_rotation == 0 ? kRingStep : 0.0f;
    if (InnerRing != nullptr) InnerRing->rotation += z_rotation;
    if (spinLight != nullptr) spinLight->rotation += z_rotation;
}

std::string WheelOfFortune::groupThousands(std::int32_t value) {
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void WheelOfFortune::InitWheelOfFortuneValues() {
    for (std::size_t i = 0; i < items.size() && i < spinWheelValues.size(); ++i) {
        detail::setText(items[i]->child(0), std::to_string(spinWheelValues[i]));
        detail::setText(items[i]->child(1), groupThousands(spinWheelValues[i]));
    }
}

void WheelOfFortune::InitWheelOfFortune() {
    detail::show(wheelOfFortunePanel);
}

void WheelOfFortune::DofadeToZeroSpecificItems() {
    constexpr double kSeconds = 0.75;
    for (Element* e : {textText, youWonText, resultCoinBG, resultCoinIcon, rectangle, resumeText})
        fadeOut(e, kSeconds);
    if (Element* resume = resumeBtn) {
        platform::TweenRef fade = fadeOut(resume, kSeconds);
        if (fade.active()) fade.onComplete([resume] { resume->setActive(false); });
    }
}

void WheelOfFortune::AfterFinishResultEvent() {
    if (resultvalue != 0 && canGiveWheelBonus)
        if (services::MatchLink* gm = matchLink) gm->setWheelMultiplier(resultvalue);
}

}  // namespace ui
