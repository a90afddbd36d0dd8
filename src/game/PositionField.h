#pragma once
// A manager's field that shows one value of the match's position. Bound, reads and writes go to
// the position itself, so the seats and pieces of the scene never hold a second copy of the
// match; unbound (a template, a copy), it holds its own value.
#include <cstdint>
#include <type_traits>

namespace board {

template <class Stored>
class PositionField {
  public:
    using Shown = std::conditional_t<std::is_same_v<Stored, bool>, bool, int>;

    PositionField() = default;
    explicit PositionField(Shown v) : own_(static_cast<Stored>(v)) {}
    // A copy stands alone with the value: a cloned template is bound to its own seat later.
    PositionField(const PositionField& o) : own_(*o.at_) {}
    PositionField& operator=(const PositionField& o) { return *this = o.get(); }
    PositionField& operator=(Shown v) {
        *at_ = static_cast<Stored>(v);
        return *this;
    }

    // Shows `value` from now on, as it is there.
    void bind(Stored& value) { at_ = &value; }

    Shown get() const { return static_cast<Shown>(*at_); }
    operator Shown() const { return get(); }

    PositionField& operator+=(int d) { return *this = get() + d; }
    PositionField& operator-=(int d) { return *this = get() - d; }
    PositionField& operator++() { return *this += 1; }
    PositionField& operator--() { return *this -= 1; }
    Shown operator++(int) {
        const Shown v = get();
        ++*this;
        return v;
    }
    Shown operator--(int) {
        const Shown v = get();
        --*this;
        return v;
    }

  private:
    Stored own_{};
    Stored* at_ = &own_;
};

// Written as its value wherever the fields go into JSON (state dumps).
template <class Json, class Stored>
void to_json(Json& j, const PositionField<Stored>& field) {
    j = field.get();
}

using IndexField = PositionField<std::int8_t>;
using FlagField = PositionField<bool>;

}  // namespace board
