#include "ai/RaceTable.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

#include "core/Position.h"
#include "core/Rules.h"

namespace core {

namespace {

constexpr int kDistances = RaceTable::kInBase + 1;

// Binomial coefficients C(n, k) for k up to 4, as the ranks need them.
using Binomials = std::array<std::array<int, 5>, kDistances + 4>;
constexpr Binomials makeBinomials() {
    Binomials c{};
    for (std::size_t n = 0; n < c.size(); ++n) {
        c[n][0] = 1;
        for (std::size_t k = 1; k <= 4 && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    return c;
}
constexpr Binomials kChoose = makeBinomials();

// Sets of four distances, as sorted tuples.
constexpr int kStates = kChoose[kDistances + 3][4];

int choose(int n, int k) {
    return kChoose[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// Sorts four values (a handful of swaps).
void sortFour(std::array<int, 4>& v) {
    for (std::size_t i = 1; i < 4; ++i)
        for (std::size_t j = i; j > 0 && v[j] < v[j - 1]; --j)
            std::swap(v[j], v[j - 1]);
}

}  // namespace

int RaceTable::rank(std::array<int, 4> s) {
    // A sorted tuple with repeats, spread into a strictly rising one and ranked by the
    // combinatorial number system.
    return choose(s[0], 1) + choose(s[1] + 1, 2) + choose(s[2] + 2, 3) + choose(s[3] + 3, 4);
}

RaceTable::RaceTable(int mode) : turns_(static_cast<std::size_t>(kStates), 0.0f) {
    const int needed = piecesToWin(mode);
    // Every move takes a step or leaves the base (57 to 56), which gives a set of lower rank (the
    // ranks follow the sets from their largest distance down): in rank order, every set a move
    // leads to is solved before the set it leaves.
    for (int d = 0; d < kDistances; ++d)
        for (int c = 0; c <= d; ++c)
            for (int b = 0; b <= c; ++b)
                for (int a = 0; a <= b; ++a) {
                    const std::array<int, 4> s{a, b, c, d};
                    const int home = (a == 0) + (b == 0) + (c == 0) + (d == 0);
                    if (home >= needed) continue;  // won: no turns left
                    turns_[static_cast<std::size_t>(rank(s))] = solve(s, mode);
                }
}

float RaceTable::solve(const std::array<int, 4>& s, int mode) const {
    double sum = 0, stuck = 0;
    for (int v = 1; v <= 6; ++v) {
        double best = -1;
        for (std::size_t k = 0; k < 4; ++k) {
            const int r = s[k];
            if (k > 0 && r == s[k - 1]) continue;  // the same move again
            int to;
            if (r == kInBase)
                to = v == 6 || (mode == Position::kClassic && v == 1) ? kInBase - 1 : -1;
            else
                to = v <= r ? r - v : -1;
            if (to < 0) continue;
            std::array<int, 4> next = s;
            next[k] = to;
            sortFour(next);
            // A special roll or a finished piece rolls again within the same turn.
            const bool again = isSpecialRoll(mode, v) || to == 0;
            const double cost = (again ? 0.0 : 1.0) + turns_[static_cast<std::size_t>(rank(next))];
            if (best < 0 || cost < best) best = cost;
        }
        if (best < 0)
            stuck += 1.0 / 6;
        else
            sum += best / 6;
    }
    // A value no piece can use ends the turn where it stands: solved for the repeat.
    return static_cast<float>((sum + stuck) / (1 - stuck));
}

namespace {

// A mode's table, built once on a worker thread: whoever asks first starts it, and a reader
// waits only while it is still being built.
struct Slot {
    std::once_flag started;
    std::shared_future<std::shared_ptr<const RaceTable>> table;
};

Slot& slotOf(int mode) {
    static std::array<Slot, 3> slots;
    return slots[static_cast<std::size_t>(std::clamp(mode, 0, 2))];
}

}  // namespace

void RaceTable::prepare(int mode) {
    Slot& slot = slotOf(mode);
    std::call_once(slot.started, [&slot, mode] {
        slot.table = std::async(std::launch::async, [mode] {
                         return std::make_shared<const RaceTable>(mode);
                     }).share();
    });
}

const RaceTable& RaceTable::of(int mode) {
    prepare(mode);
    return *slotOf(mode).table.get();
}

float RaceTable::turns(std::array<int, 4> distances) const {
    for (int& d : distances)
        d = std::clamp(d, 0, kInBase);
    sortFour(distances);
    return turns_[static_cast<std::size_t>(rank(distances))];
}

}  // namespace core
