#include "screens/ColourMarks.h"

#include <string_view>

#include "game/Piece.h"
#include "game/Player.h"
#include "screens/UIManager.h"

namespace ui {

namespace {

template <std::size_t N>
void renameAll(std::array<std::string, N>& names, bool marked) {
    for (std::string& n : names)
        n = ColourMarks::picture(n, marked);
}

void walk(platform::Element& e, bool marked) {
    if (e.picture) e.picture->sprite = ColourMarks::picture(e.picture->sprite, marked);
    if (auto* piece = e.behaviour<board::Piece>()) {
        renameAll(piece->newPieces, marked);
        renameAll(piece->miniPieces, marked);
        piece->baseSprite = ColourMarks::picture(piece->baseSprite, marked);
    }
    if (auto* seat = e.behaviour<board::Player>()) renameAll(seat->pieceSpriteList, marked);
    for (const auto& c : e.children())
        walk(*c, marked);
}

}  // namespace

std::string_view ColourMarks::unmarked(std::string_view name) {
    const std::string_view suffix = kSuffix;
    return name.ends_with(suffix) ? name.substr(0, name.size() - suffix.size()) : name;
}

bool ColourMarks::carriesMark(std::string_view name) {
    const std::string_view base = unmarked(name);
    return base == "board" || base.starts_with("piece_") || base.starts_with("color_") ||
           base.starts_with("pin_");
}

std::string ColourMarks::picture(const std::string& name, bool marked) {
    std::string base(unmarked(name));
    if (!marked || !carriesMark(base)) return base;
    return base + kSuffix;
}

void ColourMarks::apply(platform::Element& root, UIManager& ui, bool marked) {
    walk(root, marked);
    for (std::string* pin : {&ui.yellowPin, &ui.greenPin, &ui.bluePin})
        *pin = picture(*pin, marked);
}

}  // namespace ui
