#pragma once
// Colour-blind marks: with the option on, each colour's pieces, start square, home column and
// colour buttons show its shape (red a circle, green a square, yellow a triangle, blue a
// diamond) beside its hue. The pictures that carry a mark are named with kSuffix; switching
// renames every such picture in the scene and in the templates and lists new ones come from.
#include <string>
#include <string_view>

#include "engine/Element.h"

namespace ui {

class UIManager;

class ColourMarks {
  public:
    static constexpr const char* kSuffix = "_marked";

    // `name` with or without the mark, for the pictures that carry one; others unchanged.
    static std::string picture(const std::string& name, bool marked);
    // Whether `name` (with or without the mark) is one of the pictures that carry one.
    static bool carriesMark(std::string_view name);
    // Renames the pictures under `root` and the lists of the pieces, seats and screens.
    static void apply(platform::Element& root, UIManager& ui, bool marked);

  private:
    static std::string_view unmarked(std::string_view name);
};

}  // namespace ui
