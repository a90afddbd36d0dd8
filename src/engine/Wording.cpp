#include "engine/Wording.h"

namespace platform {

namespace {
Wording::Lookup& current() {
    static Wording::Lookup lookup;
    return lookup;
}
}  // namespace

void Wording::install(Lookup lookup) {
    current() = std::move(lookup);
}

std::string Wording::text(std::string_view key, std::string_view english) {
    if (const Lookup& lookup = current()) {
        std::string found = lookup(key);
        if (!found.empty()) return found;
    }
    return std::string(english);
}

}  // namespace platform
