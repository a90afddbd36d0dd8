#include "core/SetupDraws.h"

namespace core {

Avatars drawAvatars(Rng& rng, int players) {
    Avatars d;
    auto draw = [&rng] { return rng.range(0, 11); };
    if (players == 2) {
        d.pictures[0] = draw();
        d.count = 1;
    } else if (players == 3) {
        int a = draw(), b = draw();
        while (a == b)
            a = draw(), b = draw();
        d.pictures = {a, b, 0};
        d.count = 2;
    } else {
        int a = draw(), b = draw(), c = draw();
        while (a == b || b == c || a == c)
            a = draw(), b = draw(), c = draw();
        d.pictures = {a, b, c};
        d.count = 3;
    }
    return d;
}

int drawCoinFactor(Rng& rng) {
    return rng.range(15, 26);
}

}  // namespace core
