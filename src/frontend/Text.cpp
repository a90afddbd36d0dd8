#include "frontend/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "frontend/FontLookup.h"
#include "frontend/TextMarkup.h"

namespace platform::sdl {

namespace {

// The first font file of `style` that really opens.
std::string findFont(FontStyle style) {
    return firstLoadable(fontCandidates(style), [](const std::string& path) {
        TTF_Font* f = TTF_OpenFont(path.c_str(), 16);
        if (f == nullptr) {
            Log::warning("text: cannot use the font " + path + ": " + TTF_GetError());
            return false;
        }
        TTF_CloseFont(f);
        return true;
    });
}

constexpr std::uint64_t kKeepFrames = 240;
constexpr std::size_t kMaxBytes = 12u << 20;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // The library counts its starts: each cache starts and quits it once, so one cache let go
    // leaves the fonts of another open.
    if (TTF_Init() != 0) {
        Log::error(std::string("text: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    regular_ = findFont(FontStyle::Regular);
    boldPath_ = findFont(FontStyle::Bold);
    italic_ = findFont(FontStyle::Italic);
    boldItalic_ = findFont(FontStyle::BoldItalic);
    if (regular_.empty()) {
        Log::error("text: no font could be loaded (install fonts-dejavu-core); labels stay blank");
        return;
    }
    if (boldPath_.empty()) boldPath_ = regular_;
    if (italic_.empty()) italic_ = regular_;
    if (boldItalic_.empty()) boldItalic_ = boldPath_;
    Log::info("text: font " + regular_ + " (bold " + boldPath_ + ")");
}

TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

void TextCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    entries_.clear();
}

TTF_Font* TextCache::font(int pixels, bool bold, bool italic) {
    pixels = std::clamp(pixels, 4, 512);
    const auto key = std::make_tuple(pixels, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path =
        bold ? (italic ? boldItalic_ : boldPath_) : (italic ? italic_ : regular_);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    if (f == nullptr && !path.empty())
        Log::error("text: cannot open " + path + ": " + TTF_GetError());
    if (f != nullptr) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

const TextTexture* TextCache::get(const std::string& text, float fontSize, bool bold,
                                  TextAlign align, float wrapWidth, float pixelsPerUnit, bool rich,
                                  float fitHeight) {
    if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0 || regular_.empty()) return nullptr;
    std::string key = text;
    key += '\x1f';
    key += std::to_string(std::lround(fontSize * 100)) + '/' + (bold ? "b" : "r") + '/' +
           std::to_string(static_cast<int>(align)) + '/' + std::to_string(std::lround(wrapWidth)) +
           '/' + std::to_string(std::lround(pixelsPerUnit * 1000)) + (rich ? "" : "/plain") + '/' +
           std::to_string(std::lround(fitHeight));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.scale = pixelsPerUnit;
        e.tex = render(text, fontSize, bold, align, wrapWidth, pixelsPerUnit, rich);
        // Drawing at fewer pixels per unit with a wider wrap is the same text made smaller,
        // markup sizes included.
        constexpr float kSmallest = 0.5f, kStep = 0.05f;
        auto fits = [&](const TextTexture& t) {
            const float slack = 0.5f * pixelsPerUnit;
            return (wrapWidth <= 0 ||
                    static_cast<float>(t.width) <= wrapWidth * pixelsPerUnit + slack) &&
                   static_cast<float>(t.height) <= fitHeight * pixelsPerUnit + slack;
        };
        for (float f = 1.0f - kStep;
             fitHeight > 0 && e.tex.texture && !fits(e.tex) && f >= kSmallest - 1e-3f; f -= kStep) {
            SDL_DestroyTexture(e.tex.texture);
            e.tex = render(text, fontSize, bold, align, wrapWidth > 0 ? wrapWidth / f : 0,
                           pixelsPerUnit * f, rich);
        }
        it = entries_.emplace(std::move(key), e).first;
        grew_ = true;
    }
    it->second.lastUsed = frame_;
    return it->second.tex.texture ? &it->second.tex : nullptr;
}

std::size_t TextCache::bytes() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_)
        n += static_cast<std::size_t>(e.tex.width) * e.tex.height * 4;
    return n;
}

void TextCache::dropScale(float pixelsPerUnit) {
    std::erase_if(entries_, [&](const auto& kv) {
        const Entry& e = kv.second;
        if (std::abs(e.scale - pixelsPerUnit) > 1e-4f * pixelsPerUnit) return false;
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
        return true;
    });
}

void TextCache::endFrame() {
    ++frame_;
    if (fonts_.size() > 48) {
        // Sizes follow the window's scale; after many resizes the open fonts start over.
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    const bool expire = frame_ % 60 == 0;
    if (expire) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // However many texts a burst of frames shows (a numeral scramble, captures at another
    // scale), the cache keeps at most kMaxBytes, dropping the longest unused first: checked in
    // every frame that drew a new text.
    if (!expire && !grew_) return;
    grew_ = false;
    std::size_t total = bytes();
    if (total <= kMaxBytes) return;
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (const auto& [key, e] : entries_)
        byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (total <= kMaxBytes * 3 / 4) break;
        auto it = entries_.find(key);
        total -= static_cast<std::size_t>(it->second.tex.width) * it->second.tex.height * 4;
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        entries_.erase(it);
    }
}

TextTexture TextCache::render(const std::string& text, float fontSize, bool bold, TextAlign align,
                              float wrapWidth, float k, bool rich) {
    auto pixels = [k](float size) { return static_cast<int>(std::lround(size * k)); };
    auto styleFont = [&](const TextRun& r) { return font(pixels(r.size), r.bold, r.italic); };
    auto measure = [&](const TextRun& r, std::string_view s) -> float {
        TTF_Font* f = styleFont(r);
        int w = 0, h = 0;
        if (f == nullptr || s.empty()) return 0.0f;
        TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w) / k;
    };
    std::vector<TextLine> lines = parseMarkup(text, fontSize, bold, rich);
    if (wrapWidth > 0) lines = wrapLines(lines, wrapWidth, measure);

    struct Placed {
        SDL_Surface* surface;
        int x, ascent;
    };
    struct LineBox {
        std::vector<Placed> runs;
        int width = 0, ascent = 0, height = 0;
    };
    std::vector<LineBox> boxes;
    TTF_Font* baseFont = font(pixels(fontSize), bold, false);
    for (const TextLine& line : lines) {
        LineBox box;
        for (const TextRun& r : line.runs) {
            TTF_Font* f = styleFont(r);
            if (f == nullptr || r.text.empty()) continue;
            SDL_Color c{255, 255, 255, 255};
            if (r.color)
                c = {static_cast<Uint8>(std::lround(std::clamp(r.color->r, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(r.color->g, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(r.color->b, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(r.color->a, 0.0f, 1.0f) * 255))};
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), c);
            if (s == nullptr) continue;
            box.runs.push_back({s, box.width, TTF_FontAscent(f)});
            box.width += s->w;
            box.ascent = std::max(box.ascent, TTF_FontAscent(f));
            box.height = std::max(box.height, TTF_FontLineSkip(f));
        }
        if (box.runs.empty() && baseFont != nullptr) {
            box.height = TTF_FontLineSkip(baseFont);
            box.ascent = TTF_FontAscent(baseFont);
        }
        boxes.push_back(std::move(box));
    }
    int width = 0, height = 0;
    for (const LineBox& b : boxes) {
        width = std::max(width, b.width);
        height += b.height;
    }
    TextTexture out;
    if (width > 0 && height > 0) {
        SDL_Surface* canvas =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas != nullptr) {
            SDL_FillRect(canvas, nullptr, 0);
            int y = 0;
            for (const LineBox& b : boxes) {
                const int x0 = align == TextAlign::Left    ? 0
                               : align == TextAlign::Right ? width - b.width
                                                           : (width - b.width) / 2;
                for (const Placed& p : b.runs) {
                    // Copy, not blend: runs do not overlap and blending into a clear surface
                    // would darken the glyphs' soft edges.
                    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                    SDL_Rect at{x0 + p.x, y + b.ascent - p.ascent, p.surface->w, p.surface->h};
                    SDL_BlitSurface(p.surface, nullptr, canvas, &at);
                }
                y += b.height;
            }
            out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
            if (out.texture != nullptr) {
                SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
                out.width = width;
                out.height = height;
            }
            SDL_FreeSurface(canvas);
        }
    }
    for (LineBox& b : boxes)
        for (Placed& p : b.runs)
            SDL_FreeSurface(p.surface);
    return out;
}

}  // namespace platform::sdl
