#pragma once
// Text in the window: labels laid out from their markup with SDL2_ttf (DejaVu covers every
// Turkish letter), rendered once into a texture and kept while it is used.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/Controls.h"

namespace platform::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return !regular_.empty(); }

    // `text` with markup (as plain text when `rich` is false) at `fontSize` canvas units, drawn
    // at `pixelsPerUnit`, lines aligned by `align` and wrapped at `wrapWidth` canvas units
    // (0: no wrapping). With a `fitHeight` (canvas units, 0: none) the text is drawn smaller,
    // down to half its size, until it fits `wrapWidth` x `fitHeight`. Null for empty text.
    const TextTexture* get(const std::string& text, float fontSize, bool bold, TextAlign align,
                           float wrapWidth, float pixelsPerUnit, bool rich = true,
                           float fitHeight = 0);

    // Drops the textures nobody asked for in the last frames; call once a frame.
    void endFrame();
    // Drops the textures drawn at `pixelsPerUnit` (a scale no longer drawn at).
    void dropScale(float pixelsPerUnit);
    void clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const;  // of the kept textures' pixels

  private:
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUsed = 0;
        float scale = 0;  // pixels per canvas unit it was drawn for
    };
    TTF_Font* font(int pixels, bool bold, bool italic);
    TextTexture render(const std::string& text, float fontSize, bool bold, TextAlign align,
                       float wrapWidth, float pixelsPerUnit, bool rich);

    SDL_Renderer* renderer_;
    std::string regular_, boldPath_, italic_, boldItalic_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    bool grew_ = false;  // a text was drawn anew since the cache was last held to its bound
    bool ttfStarted_ = false;
};

}  // namespace platform::sdl
