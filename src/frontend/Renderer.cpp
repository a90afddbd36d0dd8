#include "frontend/Renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "frontend/Pictures.h"
#include "frontend/SceneLooks.h"
#include "screens/ColourMarks.h"

namespace platform::sdl {

namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color scaled(SDL_Color c, float k) {
    return {static_cast<Uint8>(c.r * k), static_cast<Uint8>(c.g * k), static_cast<Uint8>(c.b * k),
            c.a};
}

// "dice_4" -> 4; the dice data sets are named after the face they end on.
int diceValue(const Element& e) {
    if (!e.skeleton || e.skeleton->data() == nullptr) return 1;
    const std::string& name = e.skeleton->data()->name;
    if (name.size() == 6 && name.starts_with("dice_") && name[5] >= '1' && name[5] <= '6')
        return name[5] - '0';
    return 1;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// To the nearest whole pixel, halves up whatever the sign: a picture moved by whole pixels lands
// exactly that many pixels away (captures draw the canvas in bands, partly above the band).
float toPixel(float v) {
    return std::floor(v + 0.5f);
}

// The part of `texture` that `uv` (fractions of its size) picks, in texels.
SDL_Rect texels(SDL_Texture* texture, const SDL_FRect& uv) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto w = static_cast<float>(tw), h = static_cast<float>(th);
    return {static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
            static_cast<int>(std::lround(uv.w * w)), static_cast<int>(std::lround(uv.h * h))};
}

}  // namespace

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {}

SceneRenderer::~SceneRenderer() {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    release(pictures_, neutral_);
    release(sparePictures_, spareNeutral_);
}

void SceneRenderer::release(std::unordered_map<std::string, Tex>& set, Tex& neutral) {
    for (auto& [name, tex] : set)
        if (tex.texture) SDL_DestroyTexture(tex.texture);
    set.clear();
    if (neutral.texture) SDL_DestroyTexture(neutral.texture);
    neutral = {};
}

void SceneRenderer::setPixelScale(float k) {
    k = std::max(k, 0.05f);
    auto same = [](float a, float b) { return b > 0 && std::abs(a - b) / b < 0.02f; };
    if (same(k, scale_)) return;
    // Keep this scale's pictures as the spare; take the spare's if it is the scale wanted.
    // Two sets at most: the window's and the other one used last. The full-size set that
    // screenshots use is the one kept through a resize of the window.
    const bool back = same(k, spareScale_);
    const bool keepSpare = !back && same(spareScale_, 1.0f) && !same(scale_, 1.0f);
    if (!keepSpare) {
        std::swap(pictures_, sparePictures_);
        std::swap(neutral_, spareNeutral_);
        std::swap(scale_, spareScale_);
        spareSince_ = now_;
    }
    if (!back) release(pictures_, neutral_);
    scale_ = k;
    warmed_ = 0;
    drawnAhead_ = false;
}

void SceneRenderer::tidy(double now) {
    // The spare set serves a switch back soon (the next screenshot of a script, a resize
    // undone); one not wanted for a while goes, with the texts drawn at its scale.
    constexpr double kSpareSeconds = 10;
    if (spareScale_ <= 0 || now - spareSince_ < kSpareSeconds) return;
    release(sparePictures_, spareNeutral_);
    text_.dropScale(spareScale_);
    spareScale_ = 0;
}

SceneRenderer::Kept SceneRenderer::kept() const {
    auto bytes = [](const Tex& t) { return static_cast<std::size_t>(t.width) * t.height * 4; };
    Kept k;
    k.pictures = bytes(neutral_) + bytes(spareNeutral_);
    for (const auto* set : {&pictures_, &sparePictures_})
        for (const auto& [name, t] : *set)
            k.pictures += bytes(t);
    k.canvas = static_cast<std::size_t>(canvasWidth_) * canvasHeight_ * 4;
    k.texts = text_.bytes();
    return k;
}

bool SceneRenderer::warmUp() {
    static const std::vector<std::string> names = knownPictureNames();
    while (warmed_ < names.size()) {
        const std::string& name = names[warmed_++];
        // The biggest pictures of panels seldom opened (the wheel) are drawn when first shown.
        const auto size = pictureSize(name);
        constexpr float kLargestWarm = 700.0f * 700.0f;
        if (size && size->width * size->height > kLargestWarm && name != "board") continue;
        // Only the colour marks' set on screen: the other is drawn when switched to.
        if (ui::ColourMarks::carriesMark(name) &&
            name.ends_with(ui::ColourMarks::kSuffix) != marksShown_)
            continue;
        if (pictures_.count(name) == 0) {
            picture(name);
            return true;
        }
    }
    return false;
}

SceneRenderer::Tex SceneRenderer::upload(const Image& image) {
    Tex t;
    if (image.empty()) return t;
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  image.width(), image.height());
    if (t.texture == nullptr) {
        Log::error(std::string("renderer: cannot create a texture: ") + SDL_GetError());
        return t;
    }
    SDL_UpdateTexture(t.texture, nullptr, image.pixels().data(), image.width() * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = image.width();
    t.height = image.height();
    return t;
}

const SceneRenderer::Tex* SceneRenderer::picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end())
        return it->second.texture ? &it->second : nullptr;
    keepOneMarkSet(name);
    const auto started = std::chrono::steady_clock::now();
    Image image = drawPicture(name, scale_);
    pictureSeconds_ += seconds(started);
    return keep(name, image);
}

void SceneRenderer::keepOneMarkSet(const std::string& name) {
    if (!ui::ColourMarks::carriesMark(name)) return;
    const bool marked = name.ends_with(ui::ColourMarks::kSuffix);
    if (marked == marksShown_) return;
    marksShown_ = marked;
    dropPictures([marked](const std::string& kept) {
        return ui::ColourMarks::carriesMark(kept) &&
               kept.ends_with(ui::ColourMarks::kSuffix) != marked;
    });
}

template <class Which>
void SceneRenderer::dropPictures(Which which) {
    std::erase_if(pictures_, [&which](const auto& kept) {
        if (!which(kept.first)) return false;
        if (kept.second.texture) SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

void SceneRenderer::drawAhead(const std::vector<std::string>& names) {
    // Pictures are pure functions of their name and scale: several at once, on a few threads,
    // then uploaded here (the renderer is not to be touched from elsewhere).
    std::vector<std::string> missing;
    for (const std::string& n : names)
        if (pictures_.count(n) == 0 && pictureSize(n) &&
            std::find(missing.begin(), missing.end(), n) == missing.end())
            missing.push_back(n);
    if (missing.size() < 4) return;
    const auto started = std::chrono::steady_clock::now();
    std::vector<Image> images(missing.size());
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    const float k = scale_;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&, k] {
            for (std::size_t i = next++; i < missing.size(); i = next++)
                images[i] = drawPicture(missing[i], k);
        });
    for (auto& t : threads)
        t.join();
    pictureSeconds_ += seconds(started);
    for (std::size_t i = 0; i < missing.size(); ++i)
        keep(missing[i], images[i]);
}

const SceneRenderer::Tex* SceneRenderer::keep(const std::string& name, const Image& image) {
    Tex t = upload(image);
    if (auto size = pictureSize(name)) t.corner = size->corner;
    if (t.corner > 0 && !image.empty()) {
        const int x0 = image.width() / 4, x1 = image.width() * 3 / 4;
        const int y0 = image.height() / 4, y1 = image.height() * 3 / 4;
        const std::uint32_t first = image.pixel(x0, y0);
        bool flat = true;
        for (int y = y0; y < y1 && flat; ++y)
            for (int x = x0; x < x1 && flat; ++x)
                flat = image.pixel(x, y) == first;
        t.flatCentre = flat;
        const Rgba c = unpack(first);
        t.centre = toSdl({c.r, c.g, c.b, c.a});
    }
    auto& slot = pictures_[name] = t;
    return slot.texture ? &slot : nullptr;
}

void SceneRenderer::quad(SDL_Texture* texture, const std::array<Vec2, 4>& world, SDL_Color colour,
                         bool snap, SDL_FRect uv) {
    std::array<Vec2, 4> s;
    for (std::size_t i = 0; i < 4; ++i)
        s[i] = box_.toScreen(world[i]);
    if (snap) {
        // Unturned text lands on whole pixels, so glyphs stay sharp.
        const float dx = toPixel(s[0].x) - s[0].x, dy = toPixel(s[0].y) - s[0].y;
        for (auto& p : s)
            p = {p.x + dx, p.y + dy};
    }
    // Unturned quads (nearly all) go through the renderer's copy path: much faster than
    // triangles on the software renderer, and the same pixels elsewhere.
    constexpr float kEps = 0.01f;
    if (std::abs(s[0].y - s[1].y) < kEps && std::abs(s[1].x - s[2].x) < kEps &&
        std::abs(s[2].y - s[3].y) < kEps && std::abs(s[3].x - s[0].x) < kEps) {
        // Edges on whole pixels: quads sharing an edge (the slices of a panel) meet without a
        // gap or an overlap.
        const float x0 = toPixel(std::min(s[0].x, s[1].x)), x1 = toPixel(std::max(s[0].x, s[1].x));
        const float y0 = toPixel(std::min(s[0].y, s[3].y)), y1 = toPixel(std::max(s[0].y, s[3].y));
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        const SDL_Rect src = texels(texture, uv);
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        const int flip =
            (s[1].x < s[0].x ? SDL_FLIP_HORIZONTAL : 0) | (s[3].y < s[0].y ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0)
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // A turned rectangle (the board for green and blue, the spinning wheel): SDL's software
    // renderer misplaces such triangles and reads stray texels for large ones, so it goes
    // through the turned copy, which rotates the picture as a whole.
    const Vec2 across{s[1].x - s[0].x, s[1].y - s[0].y}, down{s[3].x - s[0].x, s[3].y - s[0].y};
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (texture != nullptr && w > 0 && h > 0 &&
        std::abs(across.x * down.x + across.y * down.y) < kEps * w * h &&
        std::abs(s[0].x + s[2].x - s[1].x - s[3].x) < kEps &&
        std::abs(s[0].y + s[2].y - s[1].y - s[3].y) < kEps) {
        const float cx = (s[0].x + s[2].x) / 2, cy = (s[0].y + s[2].y) / 2;
        const SDL_FRect dst{toPixel(cx - w / 2), toPixel(cy - h / 2), toPixel(w), toPixel(h)};
        const SDL_Rect src = texels(texture, uv);
        // Screen angles run clockwise; a mirrored quad is the flipped picture turned.
        const double angle = std::atan2(across.y, across.x) * 180.0 / std::numbers::pi;
        const bool mirrored = across.x * down.y - across.y * down.x < 0;
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    const float u[4] = {uv.x, uv.x + uv.w, uv.x + uv.w, uv.x};
    const float v[4] = {uv.y, uv.y, uv.y + uv.h, uv.y + uv.h};
    SDL_Vertex vert[4];
    for (std::size_t i = 0; i < 4; ++i)
        vert[i] = {{s[i].x, s[i].y}, colour, {u[i], v[i]}};
    static constexpr int kIndex[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vert, 4, kIndex, 6);
}

void SceneRenderer::nineSlice(const Tex& tex, const WorldTransform& t, Vec2 size, float corner,
                              SDL_Color colour) {
    const float w = std::abs(size.x) / 2, h = std::abs(size.y) / 2;
    const float c = std::min({corner, w, h});
    const float xs[4] = {-w, -w + c, w - c, w};
    const float ys[4] = {h, h - c, -h + c, -h};  // top to bottom
    static constexpr float kUv[4] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j] - ys[j + 1] <= 0) continue;
            const std::array<Vec2, 4> corners = {
                t.apply({xs[i], ys[j]}), t.apply({xs[i + 1], ys[j]}),
                t.apply({xs[i + 1], ys[j + 1]}), t.apply({xs[i], ys[j + 1]})};
            if (i == 1 && j == 1 && tex.flatCentre) {
                auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
                quad(nullptr, corners,
                     {mul(colour.r, tex.centre.r), mul(colour.g, tex.centre.g),
                      mul(colour.b, tex.centre.b), mul(colour.a, tex.centre.a)});
                continue;
            }
            quad(tex.texture, corners, colour, false,
                 {kUv[i], kUv[j], kUv[i + 1] - kUv[i], kUv[j + 1] - kUv[j]});
        }
}

bool SceneRenderer::turnedQuarter(const std::string& name, const std::array<Vec2, 4>& world,
                                  SDL_Color colour) {
    std::array<Vec2, 4> s;
    for (std::size_t i = 0; i < 4; ++i)
        s[i] = box_.toScreen(world[i]);
    const Vec2 across{s[1].x - s[0].x, s[1].y - s[0].y}, down{s[3].x - s[0].x, s[3].y - s[0].y};
    constexpr float kEps = 0.01f;
    const bool upright = std::abs(across.y) < kEps && std::abs(down.x) < kEps;
    const bool sideways = std::abs(across.x) < kEps && std::abs(down.y) < kEps;
    if (!upright && !sideways) return false;
    const bool flipU = (upright ? across.x : across.y) < 0;
    const bool flipV = (upright ? down.y : down.x) < 0;
    if (upright && !flipU && !flipV) return false;  // drawn as it is
    // The picture turned and mirrored pixel by pixel once, then copied upright: SDL's software
    // renderer resamples turned or flipped copies, differently where a repaint cuts them.
    const std::string key =
        name + (sideways ? "@T" : "@U") + (flipU ? "u" : "") + (flipV ? "v" : "");
    const Tex* tex = nullptr;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        tex = it->second.texture ? &it->second : nullptr;
    } else {
        const auto started = std::chrono::steady_clock::now();
        const Image image = drawPicture(name, scale_);
        Image turned(sideways ? image.height() : image.width(),
                     sideways ? image.width() : image.height());
        const int w = image.width(), h = image.height();
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x) {
                // Which texel lands here: along the picture's width goes `across`, its height
                // goes `down`, each forward or backward.
                int u = sideways ? y : x, v = sideways ? x : y;
                if (flipU) u = w - 1 - u;
                if (flipV) v = h - 1 - v;
                turned.set(x, y, image.pixel(u, v));
            }
        pictureSeconds_ += seconds(started);
        // One turned copy of a big picture at a time (the board turns with the player's
        // colour); small ones (mirrored avatars) may be shown several ways in one frame.
        constexpr int kBigPixels = 256 * 256;
        const bool big = turned.width() * turned.height() > kBigPixels;
        const std::string copies = name + "@";
        if (big)
            dropPictures([&copies](const std::string& kept) { return kept.starts_with(copies); });
        tex = keep(key, turned);
    }
    if (tex == nullptr) return false;
    const float x0 = toPixel(std::min({s[0].x, s[1].x, s[2].x})),
                x1 = toPixel(std::max({s[0].x, s[1].x, s[2].x}));
    const float y0 = toPixel(std::min({s[0].y, s[1].y, s[2].y})),
                y1 = toPixel(std::max({s[0].y, s[1].y, s[2].y}));
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return true;
    SDL_SetTextureColorMod(tex->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex->texture, colour.a);
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
    return true;
}

void SceneRenderer::pictureQuad(const Element& e, const std::string& sprite,
                                const WorldTransform& t, SDL_Color tint) {
    // A plain rectangle: no picture, or the flat backdrop of the panels.
    if (sprite.empty() || sprite == "panel_backdrop" || sprite == "house_ad_backdrop" ||
        sprite == "house_ad_banner") {
        quad(nullptr, worldCorners(t, e.size), tint);
        return;
    }
    const std::string name = pictureVariant(sprite, e.size.x, e.size.y);
    if (const Tex* tex = picture(name)) {
        if (tex->corner > 0)
            nineSlice(*tex, t, e.size, tex->corner, tint);
        else if (!turnedQuarter(name, worldCorners(t, e.size), tint))
            quad(tex->texture, worldCorners(t, e.size), tint);
        return;
    }
    // Nobody drew this picture yet: a neutral rounded rectangle in its tint keeps it visible.
    if (unknown_.insert(name).second) Log::warning("renderer: no drawing for picture " + name);
    if (!neutral_.texture)
        neutral_ = upload(neutralPicture(std::max(4, static_cast<int>(24 * scale_))));
    if (neutral_.texture) {
        neutral_.flatCentre = true;
        nineSlice(neutral_, t, e.size, 24, tint);
    }
}

void SceneRenderer::dice(const Element& e, const WorldTransform& t, double now, SDL_Color tint) {
    const SkeletonAnimation& s = *e.skeleton;
    const int value = diceValue(e);
    const double progress = s.currentAnimation().empty() ? 1.0 : s.progress(now);
    const int face = tumblingFace(s.currentEntry(), value, progress);
    const DiceTumble tumble = diceTumble(s.currentEntry(), progress);
    if (const Tex* shadow = picture("dice_shadow")) {
        WorldTransform st = t;
        st.position = t.position + Vec2{0, -e.size.y * 0.42f};
        const float k = 1.0f - tumble.lift / 140.0f;
        st.scale = {std::abs(t.scale.x) * k, std::abs(t.scale.y) * 0.32f * k};
        st.rotation = 0;
        quad(shadow->texture, worldCorners(st, e.size), {255, 255, 255, tint.a});
    }
    WorldTransform ft = t;
    ft.position = t.position + Vec2{0, tumble.lift * std::abs(t.scale.y)};
    ft.rotation = t.rotation + tumble.rotation;
    ft.scale = t.scale * tumble.scale;
    if (const Tex* tex = picture("dice_face_" + std::to_string(face)))
        quad(tex->texture, worldCorners(ft, e.size), tint);
}

const TextTexture* SceneRenderer::labelTexture(const std::string& text, const Label& style,
                                               Vec2 size) {
    const float wrap = size.x > 1 ? size.x : 0;
    // A text too big for its box is drawn smaller rather than spill over its neighbours.
    const float fit = wrap > 0 && size.y > 1 ? size.y : 0;
    return text_.get(text, style.fontSize, style.bold, style.align, wrap, scale_, style.richText,
                     fit);
}

void SceneRenderer::label(const std::string& text, const Label& style, Vec2 size,
                          const WorldTransform& t, Color colour) {
    if (colour.a <= 0.001f) return;
    const TextTexture* tex = labelTexture(text, style, size);
    if (tex == nullptr) return;
    const float w = static_cast<float>(tex->width) / scale_,
                h = static_cast<float>(tex->height) / scale_;
    const float half = size.x / 2;
    const float x0 = style.align == TextAlign::Left    ? -half
                     : style.align == TextAlign::Right ? half - w
                                                       : -w / 2;
    const std::array<Vec2, 4> corners = {t.apply({x0, h / 2}), t.apply({x0 + w, h / 2}),
                                         t.apply({x0 + w, -h / 2}), t.apply({x0, -h / 2})};
    const bool plain = std::abs(std::fmod(t.rotation, 360.0f)) < 0.01f &&
                       std::abs(std::abs(t.scale.x) - 1) < 1e-4f &&
                       std::abs(std::abs(t.scale.y) - 1) < 1e-4f;
    quad(tex->texture, corners, toSdl(colour), plain);
}

SceneRenderer::FieldText SceneRenderer::fieldText(const Element& e, bool focused) {
    FieldText f;
    f.text = e.input->text;
    if (e.label) {
        f.style = *e.label;
        // The label is the placeholder while the field is empty.
        if (f.text.empty() && !focused) f.text = e.label->text;
    } else {
        f.style.fontSize = std::max(12.0f, e.size.y * 0.45f);
    }
    f.style.align = TextAlign::Left;
    f.style.richText = false;  // a field shows what was typed into it
    f.box = {e.size.x * 0.88f, e.size.y};
    return f;
}

Vec2 SceneRenderer::textExtent(const Element& e) {
    const TextTexture* tex = nullptr;
    if (e.input) {
        const FieldText f = fieldText(e, false);
        if (!f.text.empty()) tex = labelTexture(f.text, f.style, f.box);
    } else if (e.label && !e.label->text.empty() && e.label->color.a > 0.001f) {
        tex = labelTexture(e.label->text, *e.label, e.size);
    }
    if (tex == nullptr || scale_ <= 0) return {0, 0};
    return {static_cast<float>(tex->width) / scale_, static_cast<float>(tex->height) / scale_};
}

void SceneRenderer::inputField(const Element& e, const WorldTransform& t, double now, bool focused,
                               bool selected, float alpha) {
    const InputField& in = *e.input;
    const FieldText f = fieldText(e, focused);
    const Label& style = f.style;
    Color colour = e.label ? e.label->color : Color::rgb(33, 33, 33);
    colour.a *= alpha;
    WorldTransform inner = t;
    inner.position = t.apply({e.size.x * 0.06f, 0});
    const Vec2 padded = f.box;
    if (selected && !in.text.empty()) {
        // The selection behind the text.
        if (const TextTexture* tex = labelTexture(in.text, style, padded)) {
            const float w = static_cast<float>(tex->width) / scale_, h = style.fontSize * 0.65f;
            const float x = -padded.x / 2;
            quad(nullptr,
                 {inner.apply({x - 4, h}), inner.apply({x + w + 4, h}),
                  inner.apply({x + w + 4, -h}), inner.apply({x - 4, -h})},
                 {66, 133, 244, 170});
        }
    }
    if (!f.text.empty()) label(f.text, style, padded, inner, colour);
    if (focused && !selected && std::fmod(now, 1.0) < 0.6) {
        // The caret after the text.
        float w = 0;
        if (!in.text.empty()) {
            if (const TextTexture* tex = labelTexture(in.text, style, padded))
                w = static_cast<float>(tex->width) / scale_;
        }
        const float x = -padded.x / 2 + w + 3;
        const float h = style.fontSize * 0.6f;
        const std::array<Vec2, 4> c = {inner.apply({x, h}), inner.apply({x + 3, h}),
                                       inner.apply({x + 3, -h}), inner.apply({x, -h})};
        quad(nullptr, c, toSdl(colour));
    }
}

void SceneRenderer::highlight(const Element& e, double now) {
    const Tex* ring = picture("focus_ring");
    if (ring == nullptr) return;
    WorldTransform t = transformOf(e);
    const float pulse =
        1.0f + 0.08f * static_cast<float>(std::sin(now * 2 * std::numbers::pi * 1.5));
    const float size =
        std::max(std::abs(e.size.x * t.scale.x), std::abs(e.size.y * t.scale.y)) * 1.45f * pulse;
    t.scale = {1, 1};
    t.rotation = 0;
    quad(ring->texture, worldCorners(t, {size, size}), {255, 214, 64, 255});
}

void SceneRenderer::moveRing(const Element& piece, double now) {
    const Tex* ring = picture("move_ring");
    const Element* square = piece.parent();
    if (ring == nullptr || square == nullptr) return;
    // On the square, so it stays put while the piece jumps; it turns, so it reads as moving
    // whatever the colours under it.
    WorldTransform t = transformOf(*square);
    const float side = std::max(std::abs(square->size.x * t.scale.x), 1.0f) * kMoveRingSide;
    t.scale = {1, 1};
    t.rotation = static_cast<float>(std::fmod(now * 50.0, 360.0));
    quad(ring->texture, worldCorners(t, {side, side}), {255, 255, 255, 255});
}

void SceneRenderer::element(const Element& e, const WorldTransform& t, Color groupTint, double now,
                            const Overlay& overlay) {
    const float press = &e == overlay.pressed ? 0.8f : 1.0f;
    // A piece that may move stands on a glowing ring.
    if (movable(e)) moveRing(e, now);
    // A field that takes no typing is drawn faded.
    const float faded = e.input && !e.input->interactable ? 0.4f : 1.0f;
    if (e.picture && e.picture->color.a > 0.001f) {
        SDL_Color tint = scaled(toSdl(multiply(e.picture->color, groupTint)), press);
        tint.a = static_cast<Uint8>(tint.a * faded);
        if (e.slider && e.slider->handle != nullptr && e.picture->color == Color::white()) {
            // A switch's track shows its state: green when on, grey when off.
            tint = scaled(e.slider->value() >= 0.5f ? SDL_Color{67, 160, 71, 255}
                                                    : SDL_Color{120, 128, 140, 255},
                          press);
        }
        if (e.skeleton && e.picture->sprite == "dice") {
            dice(e, t, now, tint);
        } else if (e.skeleton && e.picture->sprite == "arrow") {
            // The turn arrow bobs toward the corner it points at.
            WorldTransform bob = t;
            const float d =
                7.0f *
                (0.5f + 0.5f * static_cast<float>(std::sin(now * 2 * std::numbers::pi * 1.3)));
            bob.position = t.apply({-d * 0.7071f, -d * 0.7071f});
            pictureQuad(e, e.picture->sprite, bob, tint);
        } else if (emptyPill(e)) {
            // The coin pill of a seat not in play: nothing to show.
        } else if (const Slider* s = switchOf(e)) {
            // A switch's knob shows the value, whoever set it.
            pictureQuad(e, s->value() >= 0.5f ? "switch_on" : "switch_off", t, tint);
        } else {
            pictureQuad(e, e.picture->sprite, t, tint);
        }
    }
    if (chosenOption(e)) {
        if (const Tex* ring = picture("choice_ring")) {
            const Vec2 around{e.size.x + kChoiceRingGrow, e.size.y + kChoiceRingGrow};
            nineSlice(*ring, t, around, ring->corner, {255, 255, 255, 255});
        }
    }
    if (e.input) {
        const bool focused = &e == overlay.focused;
        inputField(e, t, now, focused, focused && overlay.allSelected, faded);
    } else if (e.label && !e.label->text.empty()) {
        label(e.label->text, *e.label, e.size, t, e.label->color);
    }
}

}  // namespace platform::sdl
