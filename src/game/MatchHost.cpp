#include "game/MatchHost.h"

namespace match {

const std::vector<std::string>& MatchHost::avatarPictures() const {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace match
