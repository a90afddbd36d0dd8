#include "core/RaceTable.h"

#include <algorithm>
#include <cstdint>

#include "core/Position.h"
#include "core/Rules.h"

namespace core {

namespace {

constexpr int kDistances = RaceTable::kInBase + 1;

constexpr int choose(int n, int k) {
    if (k < 0 || n < k) return 0;
    long long r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return static_cast<int>(r);
}

// Sets of four distances, as sorted tuples.
constexpr int kStates = choose(kDistances + 3, 4);

}  // namespace

int RaceTable::rank(std::array<int, 4> s) {
    // A sorted tuple with repeats, spread into a strictly rising one and ranked by the
    // combinatorial number system.
    return choose(s[0], 1) + choose(s[1] + 1, 2) + choose(s[2] + 2, 3) + choose(s[3] + 3, 4);
}

RaceTable::RaceTable(int mode) : turns_(static_cast<std::size_t>(kStates), 0.0f) {
    const int needed = piecesToWin(mode);
    // Every move takes a step or leaves the base (57 to 56), so a set's distances only ever
    // shrink: the sets are solved in rising order of their sum.
    std::vector<std::array<std::int8_t, 4>> bySum[4 * RaceTable::kInBase + 1];
    for (int d = 0; d < kDistances; ++d)
        for (int c = 0; c <= d; ++c)
            for (int b = 0; b <= c; ++b)
                for (int a = 0; a <= b; ++a)
                    bySum[a + b + c + d].push_back(
                        {static_cast<std::int8_t>(a), static_cast<std::int8_t>(b),
                         static_cast<std::int8_t>(c), static_cast<std::int8_t>(d)});
    for (const auto& states : bySum)
        for (const auto& state : states) {
            std::array<int, 4> s{state[0], state[1], state[2], state[3]};
            int home = 0;
            for (int r : s)
                home += r == 0 ? 1 : 0;
            if (home >= needed) continue;  // won: no turns left
            double sum = 0, stuck = 0;
            for (int v = 1; v <= 6; ++v) {
                double best = -1;
                for (int k = 0; k < 4; ++k) {
                    const int r = s[static_cast<std::size_t>(k)];
                    if (k > 0 && r == s[static_cast<std::size_t>(k - 1)]) continue;  // the same
                    int to;
                    if (r == kInBase)
                        to = v == 6 || (mode == Position::kClassic && v == 1) ? kInBase - 1 : -1;
                    else
                        to = v <= r ? r - v : -1;
                    if (to < 0) continue;
                    std::array<int, 4> next = s;
                    next[static_cast<std::size_t>(k)] = to;
                    std::sort(next.begin(), next.end());
                    // A special roll or a finished piece rolls again within the same turn.
                    const bool again = isSpecialRoll(mode, v) || to == 0;
                    const double cost =
                        (again ? 0.0 : 1.0) + turns_[static_cast<std::size_t>(rank(next))];
                    if (best < 0 || cost < best) best = cost;
                }
                if (best < 0)
                    stuck += 1.0 / 6;
                else
                    sum += best / 6;
            }
            // A value no piece can use ends the turn where it stands: solved for the repeat.
            turns_[static_cast<std::size_t>(rank(s))] =
                static_cast<float>((sum + stuck) / (1 - stuck));
        }
}

const RaceTable& RaceTable::of(int mode) {
    // Each built when a match of its mode first asks.
    if (mode == Position::kQuick) {
        static const RaceTable quick(Position::kQuick);
        return quick;
    }
    if (mode == Position::kClassic) {
        static const RaceTable classic(Position::kClassic);
        return classic;
    }
    static const RaceTable master(Position::kMaster);
    return master;
}

float RaceTable::turns(std::array<int, 4> distances) const {
    for (int& d : distances)
        d = std::clamp(d, 0, kInBase);
    std::sort(distances.begin(), distances.end());
    return turns_[static_cast<std::size_t>(rank(distances))];
}

}  // namespace core
