#pragma once
// The bonus wheel: after a win against the computer a watched video spins it. It starts at a
// random speed, slows down on every physics step, stops, and the sector under the pointer gives
// the coin multiplier of the match. A decorative ring and light tick faster while it turns fast.
// Its fields are wired to the spin panel by the scene.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Element.h"

namespace services {
class MatchLink;
}

namespace ui {

// The sectors' multipliers, the one table the scene builds the wheel from. Sector i lies under
// the pointer while the wheel angle is in [36 i, 36 i + 36): on the wheel at rest it spans the
// clockwise angles 36 i .. 36 i + 36 from twelve o'clock. Neighbours differ, so a result one
// sector off shows.
inline constexpr std::array<float, 10> kWheelMultipliers = {2.0f, 1.5f, 3.0f, 1.5f, 2.0f,
                                                            5.0f, 1.5f, 2.0f, 1.5f, 3.0f};
// What a sector shows: "×2", "×1.5".
std::string wheelSectorLabel(float multiplier);

class WheelOfFortune : public platform::Behaviour {
  public:
    std::vector<std::int32_t> spinWheelValues;  // numbers InitWheelOfFortuneValues writes
    static WheelOfFortune* instance;
    // Where the result goes: the match's coin multiplier; set by the composition root.
    services::MatchLink* matchLink = nullptr;
    platform::Element* wheelOfFortunePanel = nullptr;
    bool started = false;                     // turning under its own speed
    float rotationspeed = 0;                  // degrees per physics step
    platform::Element* wheelpanel = nullptr;  // the rotating wheel; its rotation is the wheel angle
    std::vector<platform::Element*> items;    // sectors, each with two labels
    std::vector<std::pair<float, float>> itemsrotation;  // each sector's [from, to) wheel angles
    platform::Element* textText = nullptr;
    platform::Element* resumeText = nullptr;
    platform::Element* youWonText = nullptr;
    float a = 0;  // the speed decrease of the latest physics step
    float b = 0;
    platform::Element* InnerRing = nullptr;
    platform::Element* WheelParentPanel = nullptr;  // the ring ticks only while it is visible
    platform::Element* resultCoinIcon = nullptr;
    platform::Element* resultCoinBG = nullptr;
    platform::Element* rectangle = nullptr;
    platform::Element* startButton = nullptr;
    platform::Element* resumeBtn = nullptr;
    platform::Element* bottomStartBtn = nullptr;  // the watch button: label first, icon second
    platform::Element* spinLight = nullptr;
    platform::Element* closeWheelOfFortunePanel = nullptr;  // the refuse button, label first
    platform::Element* youCantOpenWheelofFortuneYetPanel = nullptr;
    platform::Element* closeSpinnerButton = nullptr;  // the continue button, label first
    bool isWheelSpinned = false;                      // spun in this match; cleared with the match
    std::vector<float> wheelValues;                   // the multiplier of each sector
    float time = 0;
    float z_rotation = 0;
    float waittime = 0.2f;
    bool isWheelOfFortuneStarted = false;  // from the start of a spin until its result
    bool canGiveWheelBonus = false;
    float resultvalue = 0;

    WheelOfFortune() = default;
    WheelOfFortune(const WheelOfFortune&) = delete;
    ~WheelOfFortune() override;

    // Creation step: publishes the instance and starts the ring's ticking.
    void Awake();

    void StartWheelOfFortune();
    void FinishResult();
    void closeButtonAction();
    void ResetWheelOfFortune();
    void InitWheelOfFortuneValues();
    void InitWheelOfFortune();
    void DofadeToZeroSpecificItems();
    void AfterFinishResultEvent();
    void OnWheelOfFortuneClosed() {}
    void OnCompleteAfterFinishResultEvent() {}

    // The sector whose range holds `angle` (first in list order), or 0 when none does.
    int sectorAt(float angle) const;
    // "1.000" for 1000: thousands grouped with full stops.
    static std::string groupThousands(std::int32_t value);

  private:
    void physicsStep(double dt);
    void tickRing(double dt);
    void stopTurning();

    int physicsCallback_ = 0;
    int ringCallback_ = 0;
    std::uint64_t engineId_ = 0;
};

}  // namespace ui
