#include "frontend/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::sdl {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<float> parseNumber(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::optional<Color> parseColour(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        std::string_view h = v.substr(1);
        std::vector<int> d;
        for (char c : h) {
            auto x = hexDigit(c);
            if (!x) return std::nullopt;
            d.push_back(*x);
        }
        if (d.size() == 3 || d.size() == 4) {
            const int a = d.size() == 4 ? d[3] * 17 : 255;
            return Color::rgb(d[0] * 17, d[1] * 17, d[2] * 17, a);
        }
        if (d.size() == 6 || d.size() == 8) {
            const int a = d.size() == 8 ? d[6] * 16 + d[7] : 255;
            return Color::rgb(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
        }
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"white", Color::rgb(255, 255, 255)}, {"black", Color::rgb(0, 0, 0)},
        {"red", Color::rgb(255, 0, 0)},       {"green", Color::rgb(0, 128, 0)},
        {"blue", Color::rgb(0, 0, 255)},      {"yellow", Color::rgb(255, 255, 0)},
        {"orange", Color::rgb(255, 165, 0)},  {"purple", Color::rgb(160, 32, 240)},
        {"grey", Color::rgb(128, 128, 128)},  {"gray", Color::rgb(128, 128, 128)},
        {"cyan", Color::rgb(0, 255, 255)},    {"magenta", Color::rgb(255, 0, 255)},
    };
    const std::string name = lower(v);
    for (auto& [n, c] : kNames)
        if (n == name) return c;
    return std::nullopt;
}

struct Style {
    float baseSize;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
    std::vector<Color> colours;

    float size() const { return sizes.empty() ? baseSize : sizes.back(); }
};

// Applies one tag; false leaves it to be shown as text.
bool applyTag(std::string_view tag, Style& st, bool& lineBreak) {
    const std::string t = lower(tag);
    if (t == "b") return ++st.bold, true;
    if (t == "/b") return st.bold = std::max(0, st.bold - 1), true;
    if (t == "i") return ++st.italic, true;
    if (t == "/i") return st.italic = std::max(0, st.italic - 1), true;
    if (t == "br" || t == "br/" || t == "br /") return lineBreak = true, true;
    if (t == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (t == "/color") {
        if (!st.colours.empty()) st.colours.pop_back();
        return true;
    }
    if (t.starts_with("size=")) {
        std::string_view v = std::string_view(t).substr(5);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        float size = 0;
        if (v.ends_with("%")) {
            auto n = parseNumber(v.substr(0, v.size() - 1));
            if (!n) return false;
            size = st.size() * *n / 100.0f;
        } else if (v.starts_with("+") || v.starts_with("-")) {
            auto n = parseNumber(v.substr(1));
            if (!n) return false;
            size = st.size() + (v.front() == '+' ? *n : -*n);
        } else {
            if (v.ends_with("px")) v.remove_suffix(2);
            auto n = parseNumber(v);
            if (!n) return false;
            size = *n;
        }
        if (!(size > 0)) return false;
        st.sizes.push_back(size);
        return true;
    }
    if (t.starts_with("color=")) {
        auto c = parseColour(std::string_view(tag).substr(6));
        if (!c) return false;
        st.colours.push_back(*c);
        return true;
    }
    return false;
}

struct Atom {
    TextRun style;  // text holds the atom's text
    bool space;
};

}  // namespace

std::vector<TextLine> parseMarkup(std::string_view text, float baseSize, bool bold, bool rich) {
    std::vector<TextLine> lines(1);
    Style st{baseSize, {}, bold ? 1 : 0, 0, {}};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{pending, st.size(), st.bold > 0, st.italic > 0,
                    st.colours.empty() ? std::nullopt : std::optional<Color>(st.colours.back())};
        auto& runs = lines.back().runs;
        if (!runs.empty() && runs.back().sameStyle(run))
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        if (c == '\r') continue;
        if (c == '<' && rich) {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                Style next = st;
                bool lineBreak = false;
                if (applyTag(text.substr(i + 1, close - i - 1), next, lineBreak)) {
                    flush();
                    st = std::move(next);
                    if (lineBreak) lines.emplace_back();
                    i = close;
                    continue;
                }
            }
        }
        pending.push_back(c);
    }
    flush();
    return lines;
}

std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const MeasureText& measure) {
    std::vector<TextLine> out;
    for (const TextLine& line : lines) {
        // Split the runs into words and spaces, keeping each piece's style.
        std::vector<Atom> atoms;
        for (const TextRun& run : line.runs) {
            std::size_t i = 0;
            while (i < run.text.size()) {
                const bool space = run.text[i] == ' ';
                std::size_t j = i;
                while (j < run.text.size() && (run.text[j] == ' ') == space)
                    ++j;
                TextRun piece = run;
                piece.text = run.text.substr(i, j - i);
                atoms.push_back({std::move(piece), space});
                i = j;
            }
        }
        TextLine current;
        float width = 0;
        std::vector<Atom> spaces;  // held until a word follows them on the same line
        auto append = [](TextLine& l, const TextRun& r) {
            if (!l.runs.empty() && l.runs.back().sameStyle(r))
                l.runs.back().text += r.text;
            else
                l.runs.push_back(r);
        };
        std::size_t i = 0;
        while (i < atoms.size()) {
            if (atoms[i].space) {
                spaces.push_back(atoms[i++]);
                continue;
            }
            std::size_t j = i;
            float wordWidth = 0;
            while (j < atoms.size() && !atoms[j].space) {
                wordWidth += measure(atoms[j].style, atoms[j].style.text);
                ++j;
            }
            float spaceWidth = 0;
            for (const Atom& s : spaces)
                spaceWidth += measure(s.style, s.style.text);
            if (!current.runs.empty() && width + spaceWidth + wordWidth > maxWidth) {
                // The spaces at a break go.
                out.push_back(std::move(current));
                current = {};
                width = 0;
            } else {
                for (const Atom& s : spaces)
                    append(current, s.style);
                width += spaceWidth;
            }
            spaces.clear();
            for (std::size_t k = i; k < j; ++k)
                append(current, atoms[k].style);
            width += wordWidth;
            i = j;
        }
        for (const Atom& s : spaces)
            append(current, s.style);
        out.push_back(std::move(current));
    }
    return out;
}

std::string plainText(const std::vector<TextLine>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (const TextRun& r : lines[i].runs)
            out += r.text;
    }
    return out;
}

}  // namespace platform::sdl
