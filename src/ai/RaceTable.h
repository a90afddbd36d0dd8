#pragma once
// The race alone: for every set of four pieces of one seat, the turns the seat still needs on
// average to bring home the pieces a win takes in a mode, when nobody is in its way. The exact
// rolls near the finish, the values that leave the base and the rolls again after a special
// roll or a finished piece are counted; captures and the dice limiter are not (they are the
// other seats' part, which the expert weighs apart).
#include <array>
#include <vector>

namespace core {

class RaceTable {
  public:
    // A piece's distance: steps to the finish 0..56, or kInBase.
    static constexpr int kInBase = 57;

    // The table of a mode, built on first use (a fraction of a second, off the calling thread)
    // and shared; waits while it is being built.
    static const RaceTable& of(int mode);
    // Starts building a mode's table on a worker thread, so that a later `of` need not wait.
    static void prepare(int mode);

    // The turns the seat needs with its pieces at these distances (any order).
    float turns(std::array<int, 4> distances) const;

    explicit RaceTable(int mode);

  private:
    static int rank(std::array<int, 4> sorted);
    // The turns of a set not yet won, from the sets its moves lead to.
    float solve(const std::array<int, 4>& sorted, int mode) const;
    std::vector<float> turns_;
};

}  // namespace core
