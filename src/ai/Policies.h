#pragma once
// The computer's seat policies beyond the driver's own Standard strategy: the expert's search and
// the beginner. Both draw nothing from the match's stream.
#include <cstdint>

#include "core/TurnDriver.h"

namespace core {

// The expert's search; draws nothing.
class ExpertPolicy final : public SeatPolicy {
  public:
    Choice choose(Position& p, const SmallList& candidates) override;
};
// The beginner's whims, seeded by `seed` and the position; draws nothing.
class EasyPolicy final : public SeatPolicy {
  public:
    explicit EasyPolicy(std::uint64_t seed = 0) : seed_(seed) {}
    void setSeed(std::uint64_t seed) { seed_ = seed; }
    Choice choose(Position& p, const SmallList& candidates) override;

  private:
    std::uint64_t seed_;
};

}  // namespace core
