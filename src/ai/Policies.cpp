#include "ai/Policies.h"

#include "ai/Easy.h"
#include "ai/Expert.h"

namespace core {

Choice ExpertPolicy::choose(Position& p, const SmallList& candidates) {
    return {chooseExpert(p, candidates)};
}

Choice EasyPolicy::choose(Position& p, const SmallList& candidates) {
    return {chooseEasy(p, candidates, seed_)};
}

}  // namespace core
