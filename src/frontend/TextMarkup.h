#pragma once
// The rich-text markup the game's texts carry: <size=N> (also N%), <b>, <i>, <color=#RRGGBB[AA]>
// or a colour name, their closing tags, <br> and line breaks. Unknown tags stay as text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace platform::sdl {

struct TextRun {
    std::string text;
    float size = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the label's colour

    bool sameStyle(const TextRun& o) const {
        return size == o.size && bold == o.bold && italic == o.italic && color == o.color;
    }
};

struct TextLine {
    std::vector<TextRun> runs;
};

// `rich` false reads every '<' as text: only the line breaks of `text` count.
std::vector<TextLine> parseMarkup(std::string_view text, float baseSize, bool bold,
                                  bool rich = true);

// Breaks lines wider than `maxWidth` at spaces (a single word wider than that stays whole).
// `measure` gives the width of a text in a run's style.
using MeasureText = std::function<float(const TextRun& style, std::string_view text)>;
std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const MeasureText& measure);

// The markup-free text, lines joined by '\n'.
std::string plainText(const std::vector<TextLine>& lines);

}  // namespace platform::sdl
