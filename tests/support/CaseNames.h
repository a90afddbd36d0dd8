#pragma once
// Table cases print as their name, in test names and failure messages (bring in with
// `using testing_support::PrintTo;`).
#include <ostream>

namespace testing_support {

template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace testing_support
