// The renderer's frames: the draw list of the scene, painted whole (screenshots) or only where
// something changed onto the canvas it keeps between frames (the window).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Skeleton.h"
#include "frontend/Pictures.h"
#include "frontend/Renderer.h"
#include "frontend/SceneLooks.h"

namespace platform::sdl {

void SceneRenderer::collect(const Element& e, const WorldTransform& t, Color groupTint, double now,
                            const Overlay& overlay) {
    if (coversCanvas(e)) stillBefore_ = items_.size();  // what lies below holds still
    if (e.picture && e.picture->sprite == kTintGroup) {
        groupTint = multiply(groupTint, e.picture->color);
    } else if (e.picture || e.input || (e.label && !e.label->text.empty())) {
        Item item{&e, t, groupTint, bounds(e, t), 0, false};
        std::uint64_t look = elementSignature(e);
        const auto mixIn = [&look](const auto& v) {
            const auto* p = reinterpret_cast<const unsigned char*>(&v);
            for (std::size_t i = 0; i < sizeof(v); ++i)
                look = (look ^ p[i]) * 1099511628211ull;
        };
        mixIn(t.position);
        mixIn(t.scale);
        mixIn(t.rotation);
        mixIn(groupTint);
        mixIn(&e == overlay.pressed);
        mixIn(&e == overlay.focused && overlay.allSelected);
        if (const Slider* s = switchOf(e)) mixIn(s->value());
        mixIn(chosenOption(e));  // its ring comes and goes with its siblings' state
        item.look = look;
        item.moving =
            (e.skeleton && e.picture && e.picture->sprite == "arrow") ||
            (e.skeleton && e.picture && e.picture->sprite == "dice" &&
             !e.skeleton->currentAnimation().empty() && e.skeleton->progress(now) < 1.0) ||
            movable(e) || &e == overlay.focused;
        items_.push_back(item);
    }
    for (const auto& c : e.children())
        if (c->activeSelf()) collect(*c, t.child(*c), groupTint, now, overlay);
}

SDL_Rect SceneRenderer::bounds(const Element& e, const WorldTransform& t) {
    Vec2 size = e.size;
    float grow = 1.0f;
    if (e.skeleton && e.picture && e.picture->sprite == "dice") grow = 2.2f;   // lift, turn, shadow
    if (e.skeleton && e.picture && e.picture->sprite == "arrow") grow = 1.4f;  // the bob
    if (e.label || e.input) {
        const Vec2 text = textExtent(e);
        size = {std::max(size.x, text.x), std::max(size.y, text.y)};
    }
    // The ring around the chosen option lies outside the button.
    if (chosenOption(e)) size = size + Vec2{kChoiceRingGrow, kChoiceRingGrow};
    const std::array<Vec2, 4> c = worldCorners(t, size * grow);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto take = [&](Vec2 w) {
        const Vec2 p = box_.toScreen(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (const Vec2& w : c)
        take(w);
    if (movable(e) && e.parent() != nullptr) {
        // The ring on the piece's square, turned by any angle.
        WorldTransform st = transformOf(*e.parent());
        const float side = std::max(std::abs(e.parent()->size.x * st.scale.x), 1.0f) *
                           kMoveRingSide * std::numbers::sqrt2_v<float>;
        st.scale = {1, 1};
        st.rotation = 0;
        for (const Vec2& w : worldCorners(st, {side, side}))
            take(w);
    }
    constexpr float kMargin = 3;  // soft edges and rounding
    return {static_cast<int>(std::floor(x0 - kMargin)), static_cast<int>(std::floor(y0 - kMargin)),
            static_cast<int>(std::ceil(x1 - x0 + 2 * kMargin)) + 1,
            static_cast<int>(std::ceil(y1 - y0 + 2 * kMargin)) + 1};
}

void SceneRenderer::background(const SDL_Rect& region) {
    // The canvas background: a vertical gradient in bands one colour step apart, filled only
    // where the region asks (no full-canvas picture to keep).
    constexpr int kBands = 96;
    const Rgba top = backgroundTop(), bottom = backgroundBottom();
    const float y0 = box_.top, h = kCanvasHeight * box_.scale;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (int b = 0; b < kBands; ++b) {
        const int from = static_cast<int>(std::floor(y0 + h * static_cast<float>(b) / kBands));
        const int to = static_cast<int>(std::floor(y0 + h * static_cast<float>(b + 1) / kBands));
        if (to <= region.y || from >= region.y + region.h) continue;
        const Rgba c = mix(top, bottom, (static_cast<float>(b) + 0.5f) / kBands);
        const SDL_Color sc = toSdl({c.r, c.g, c.b, 1});
        SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, 255);
        const SDL_Rect band{region.x, std::max(from, region.y), region.w,
                            std::min(to, region.y + region.h) - std::max(from, region.y)};
        SDL_RenderFillRect(renderer_, &band);
    }
}

SDL_Rect SceneRenderer::canvasRect(const Letterbox& box) {
    return {static_cast<int>(std::floor(box.left)), static_cast<int>(std::floor(box.top)),
            static_cast<int>(std::ceil(kCanvasWidth * box.scale)),
            static_cast<int>(std::ceil(kCanvasHeight * box.scale))};
}

void SceneRenderer::addRegion(std::vector<SDL_Rect>& regions, SDL_Rect r) {
    // Overlapping regions become one, so nothing is painted twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = regions.begin(); it != regions.end(); ++it)
            if (SDL_HasIntersection(&*it, &r)) {
                SDL_UnionRect(&*it, &r, &r);
                regions.erase(it);
                merged = true;
                break;
            }
    }
    regions.push_back(r);
}

bool SceneRenderer::resampled(const Item& item) {
    const Element& e = *item.e;
    const WorldTransform& t = item.t;
    // Drawn from time, turned, scaled or around the element: never exact under a cut.
    if (item.moving || chosenOption(e) || e.skeleton || e.input) return true;
    const bool upright = std::abs(std::fmod(t.rotation, 90.0f)) < 0.01f;
    if (!upright) return true;
    if (e.label && !e.label->text.empty() &&
        (std::abs(std::abs(t.scale.x) - 1) > 1e-4f || std::abs(std::abs(t.scale.y) - 1) > 1e-4f))
        return true;
    if (!e.picture || e.picture->color.a <= 0.001f || e.picture->sprite.empty() ||
        e.picture->sprite == kTintGroup || e.picture->sprite == "panel_backdrop" ||
        e.picture->sprite == "house_ad_backdrop" || e.picture->sprite == "house_ad_banner")
        return false;
    const Tex* tex = picture(pictureVariant(e.picture->sprite, e.size.x, e.size.y));
    if (tex == nullptr || tex->corner > 0) return true;
    const float w = std::abs(e.size.x * t.scale.x) * box_.scale,
                h = std::abs(e.size.y * t.scale.y) * box_.scale;
    const bool turned = std::abs(std::fmod(t.rotation, 180.0f)) > 1.0f;
    const float tw = static_cast<float>(turned ? tex->height : tex->width),
                th = static_cast<float>(turned ? tex->width : tex->height);
    return std::abs(w - tw) > 0.5f || std::abs(h - th) > 0.5f;
}

void SceneRenderer::paint(const SDL_Rect& region, double now, const Overlay& overlay) {
    const SDL_Rect all = canvasRect(box_);
    SDL_Rect inside;
    if (!SDL_IntersectRect(&region, &all, &inside)) return;
    SDL_RenderSetClipRect(renderer_, &inside);
    background(inside);
    for (const Item& item : items_)
        if (SDL_HasIntersection(&item.bounds, &region))
            element(*item.e, item.t, item.groupTint, now, overlay);
    if (highlighted_ != nullptr) highlight(*highlighted_, now);
}

void SceneRenderer::prepare(const Element& root, const Letterbox& box, double now,
                            const Overlay& overlay) {
    box_ = box;
    now_ = now;
    items_.clear();
    stillBefore_ = 0;
    if (root.activeSelf()) collect(root, transformOf(root), Color::white(), now, overlay);
    highlighted_ = overlay.highlighted != nullptr && inTree(root, overlay.highlighted)
                       ? overlay.highlighted
                       : nullptr;
    animating_ = highlighted_ != nullptr;
    for (std::size_t i = stillBefore_; i < items_.size(); ++i)
        animating_ = animating_ || items_[i].moving;
    // A first frame, or one after a new scale, needs many pictures at once.
    if (drawnAhead_) return;
    drawnAhead_ = true;
    std::vector<std::string> wanted;
    for (const Item& item : items_)
        if (item.e->picture)
            wanted.push_back(
                pictureVariant(item.e->picture->sprite, item.e->size.x, item.e->size.y));
    drawAhead(wanted);
}

void SceneRenderer::drawFrame(const Element& root, const Letterbox& box, double now,
                              const Overlay& overlay) {
    prepare(root, box, now, overlay);
    SDL_SetRenderDrawColor(renderer_, 8, 12, 20, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    paint(canvasRect(box), now, overlay);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::draw(const Element& root, const Letterbox& box, double now,
                         const Overlay& overlay) {
    drawFrame(root, box, now, overlay);
    text_.endFrame();  // the kept canvas is untouched: it still shows what it showed
}

bool SceneRenderer::update(const Element& root, const Letterbox& box, double now,
                           const Overlay& overlay, bool show) {
    prepare(root, box, now, overlay);
    const SDL_Rect all = canvasRect(box);
    const bool fresh = canvas_ == nullptr || canvasWidth_ != box.outputWidth ||
                       canvasHeight_ != box.outputHeight || shownScale_ != scale_ ||
                       std::abs(shownBox_.left - box.left) > 0.01f ||
                       std::abs(shownBox_.top - box.top) > 0.01f;
    if (fresh) {
        if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(1, box.outputWidth), std::max(1, box.outputHeight));
        canvasWidth_ = box.outputWidth;
        canvasHeight_ = box.outputHeight;
        shownScale_ = scale_;
        shownBox_ = box;
        shown_.clear();
    }
    // What changed since the canvas was last painted: where it was and where it is.
    std::vector<SDL_Rect> dirty;
    std::unordered_map<const Element*, Shown> current;
    current.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        current[item.e] = {item.look, item.bounds};
        auto it = shown_.find(item.e);
        const bool moved = item.moving && i >= stillBefore_;
        if (it == shown_.end()) {
            dirty.push_back(item.bounds);
        } else {
            if (it->second.look != item.look || moved) {
                dirty.push_back(item.bounds);
                dirty.push_back(it->second.bounds);
            }
            shown_.erase(it);
        }
    }
    for (const auto& [e, gone] : shown_)
        dirty.push_back(gone.bounds);
    shown_ = std::move(current);
    // The keyboard's ring pulses around its piece: where it was and where it is.
    if (highlightedBefore_) dirty.push_back(highlightBounds_);
    highlightedBefore_ = highlighted_ != nullptr;
    if (highlighted_ != nullptr) {
        WorldTransform t = transformOf(*highlighted_);
        const float side = std::max(std::abs(highlighted_->size.x * t.scale.x),
                                    std::abs(highlighted_->size.y * t.scale.y)) *
                           1.7f;
        t.scale = {1, 1};
        t.rotation = 0;
        Element probe("probe");
        probe.size = {side, side};
        highlightBounds_ = bounds(probe, t);
        dirty.push_back(highlightBounds_);
    }

    std::vector<SDL_Rect> regions;
    if (fresh || canvas_ == nullptr) {
        regions.push_back(all);
    } else {
        for (SDL_Rect r : dirty) {
            SDL_Rect clipped;
            if (!SDL_IntersectRect(&r, &all, &clipped)) continue;
            addRegion(regions, clipped);
        }
        if (regions.size() > 12) {
            SDL_Rect u = regions.front();
            for (const SDL_Rect& r : regions)
                SDL_UnionRect(&u, &r, &u);
            regions = {u};
        }
        // A picture the blitter scales or turns is never cut by a region's edge: cut, it would
        // be sampled from a shifted texel grid and differ from the whole frame along the cut.
        // Whether an item is resampled does not change within the frame: asked once each.
        itemResampled_.assign(items_.size(), -1);
        auto isResampled = [this](std::size_t i) {
            std::int8_t& known = itemResampled_[i];
            if (known < 0) known = resampled(items_[i]) ? 1 : 0;
            return known == 1;
        };
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                const Item& item = items_[i];
                for (const SDL_Rect& r : regions) {
                    SDL_Rect inside;
                    if (!SDL_IntersectRect(&item.bounds, &r, &inside) ||
                        SDL_RectEquals(&inside, &item.bounds) || !isResampled(i))
                        continue;
                    SDL_Rect whole;
                    SDL_UnionRect(&r, &item.bounds, &whole);
                    SDL_Rect clipped;
                    if (!SDL_IntersectRect(&whole, &all, &clipped) || SDL_RectEquals(&clipped, &r))
                        continue;
                    addRegion(regions, clipped);
                    grown = true;
                    break;
                }
            }
        }
    }
    if (regions.empty() && !show) {
        text_.endFrame();
        return false;
    }
    if (canvas_ != nullptr) SDL_SetRenderTarget(renderer_, canvas_);
    if (fresh) {
        SDL_SetRenderDrawColor(renderer_, 8, 12, 20, 255);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    for (const SDL_Rect& r : regions)
        paint(r, now, overlay);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (canvas_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
    text_.endFrame();
    return true;
}

bool SceneRenderer::capture(const Element& root, double now, const Overlay& overlay,
                            ImageWriter& out) {
    const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
    constexpr int kBand = 128;  // rows drawn, read and written at a time
    // A window of exactly the canvas's size keeps the very picture wanted: bring it up to date
    // and read it. Otherwise the canvas is drawn a band at a time into a target of one band's
    // size, so no second full-size picture is ever held (here or in the driver).
    const bool kept = canvas_ != nullptr && shownBox_.outputWidth == w &&
                      shownBox_.outputHeight == h && shownBox_.scale == 1.0f &&
                      shownBox_.left == 0.0f && shownBox_.top == 0.0f;
    SDL_Texture* target = canvas_;
    const float windowScale = scale_;
    if (kept) {
        update(root, shownBox_, now, overlay);
    } else {
        target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w,
                                   kBand);
        if (target == nullptr) return false;
        setPixelScale(1.0f);
    }
    std::vector<std::uint32_t> band(static_cast<std::size_t>(w) * kBand);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    for (int y = 0; ok && y < h; y += kBand) {
        const int rows = std::min(kBand, h - y);
        SDL_Rect r{0, y, w, rows};
        if (!kept) {
            // The band's rows at the top of the target: the canvas moved up by whole pixels.
            Letterbox shifted = fitCanvas(w, h);
            shifted.top -= static_cast<float>(y);
            shifted.outputHeight = kBand;
            drawFrame(root, shifted, now, overlay);
            r.y = 0;
        }
        ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, band.data(), w * 4) ==
                 0 &&
             out.rows({band.data(), static_cast<std::size_t>(w) * static_cast<std::size_t>(rows)});
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!kept) {
        SDL_DestroyTexture(target);
        text_.endFrame();
        if (windowScale > 0) setPixelScale(windowScale);
    }
    const bool finished = out.finish();
    return ok && finished;
}

}  // namespace platform::sdl
