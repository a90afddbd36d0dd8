#pragma once
// A small software rasterizer for the pictures the game draws at start: shapes given by signed
// distance functions, anti-aliased over one pixel, blended over straight-alpha RGBA pixels.
// No SDL here, so the generator can be tested and run anywhere.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha

    static constexpr Rgba hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Rgba alpha(float a2) const { return {r, g, b, a2}; }
};

Rgba mix(Rgba a, Rgba b, float t);
inline Rgba lighter(Rgba c, float t) {
    return mix(c, Rgba{1, 1, 1, c.a}, t);
}
inline Rgba darker(Rgba c, float t) {
    return mix(c, Rgba{0, 0, 0, c.a}, t);
}
// 0xAARRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888 in memory order of a uint32.
inline std::uint32_t pack(Rgba c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
inline Rgba unpack(std::uint32_t argb) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>((argb >> 16) & 0xFF) * k, static_cast<float>((argb >> 8) & 0xFF) * k,
            static_cast<float>(argb & 0xFF) * k, static_cast<float>((argb >> 24) & 0xFF) * k};
}

struct Pt {
    float x = 0, y = 0;
    constexpr Pt operator+(Pt o) const { return {x + o.x, y + o.y}; }
    constexpr Pt operator-(Pt o) const { return {x - o.x, y - o.y}; }
    constexpr Pt operator*(float k) const { return {x * k, y * k}; }
};
inline float dot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Pt a) {
    return std::sqrt(dot(a, a));
}
// The point at `radius` and `degrees` from `c`, 0° to the right, growing clockwise (y down).
Pt polar(Pt c, float radius, float degrees);

// Axis-aligned box in design units.
struct Box {
    float x0, y0, x1, y1;
};

class Image {
  public:
    Image() = default;
    Image(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height, 0) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return px_.empty(); }
    std::uint32_t pixel(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }
    Rgba at(int x, int y) const { return unpack(pixel(x, y)); }
    void set(int x, int y, std::uint32_t argb) { px_[std::size_t(y) * w_ + x] = argb; }
    const std::vector<std::uint32_t>& pixels() const { return px_; }
    // Source-over of `c` with `coverage` (0..1) on pixel (x, y).
    void blend(int x, int y, Rgba c, float coverage) {
        std::uint32_t& slot = px_[std::size_t(y) * w_ + x];
        const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (sa <= 0.0f) return;
        if (sa >= 0.998f || (slot >> 24) == 0) {
            // Opaque paint or a clear pixel: nothing to mix with.
            slot = pack({c.r, c.g, c.b, sa});
            return;
        }
        const Rgba d = unpack(slot);
        const float oa = sa + d.a * (1.0f - sa);
        // Straight alpha: weight the destination by what shows through.
        const float dw = d.a * (1.0f - sa);
        slot = pack({(c.r * sa + d.r * dw) / oa, (c.g * sa + d.g * dw) / oa,
                     (c.b * sa + d.b * dw) / oa, oa});
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> px_;
};

// Signed distances, negative inside.
namespace sd {
inline float circle(Pt p, Pt c, float r) {
    return length(p - c) - r;
}
inline float roundBox(Pt p, Pt c, Pt half, float radius) {
    const float qx = std::abs(p.x - c.x) - half.x + radius;
    const float qy = std::abs(p.y - c.y) - half.y + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float segment(Pt p, Pt a, Pt b, float halfWidth) {
    const Pt pa = p - a, ba = b - a;
    const float den = dot(ba, ba);
    const float h = den > 0 ? std::clamp(dot(pa, ba) / den, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h) - halfWidth;
}
float polygon(std::span<const Pt> v, Pt p);
}  // namespace sd

// Draws in design units on an image: design (0, 0) is the image's top-left corner, y grows
// downward, and `unitsWide` units span the image's width.
class Painter {
  public:
    Painter(Image& image, float unitsWide)
        : img_(&image), scale_(static_cast<float>(image.width()) / unitsWide) {}

    Image& image() const { return *img_; }
    float scale() const { return scale_; }  // pixels per unit

    // Fills where `sdf(p) < 0` inside `bounds`, with `paint(p)` giving the colour.
    template <class Sdf, class Paint>
    void fillWith(Box bounds, Sdf&& sdf, Paint&& paint, float softness = 0.0f) {
        const float inv = 1.0f / scale_;
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 * scale_)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 * scale_)) - 1);
        const int x1 = std::min(img_->width(), static_cast<int>(std::ceil(bounds.x1 * scale_)) + 1);
        const int y1 =
            std::min(img_->height(), static_cast<int>(std::ceil(bounds.y1 * scale_)) + 1);
        // The edge ramp is one pixel wide, or `softness` units for blurred shapes (shadows).
        const float ramp = std::max(inv, softness);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Pt p{(static_cast<float>(x) + 0.5f) * inv,
                           (static_cast<float>(y) + 0.5f) * inv};
                const float d = sdf(p);
                const float cov = std::clamp(0.5f - d / ramp, 0.0f, 1.0f);
                if (cov > 0.0f) img_->blend(x, y, paint(p), cov);
            }
        }
    }
    template <class Sdf>
    void fill(Box bounds, Sdf&& sdf, Rgba colour, float softness = 0.0f) {
        fillWith(
            bounds, std::forward<Sdf>(sdf), [colour](Pt) { return colour; }, softness);
    }

    void circle(Pt c, float r, Rgba colour);
    void ring(Pt c, float r, float width, Rgba colour);
    void roundRect(Box b, float radius, Rgba colour);
    void roundRectOutline(Box b, float radius, float width, Rgba colour);
    // A vertical gradient from `top` to `bottom` over the box.
    void roundRectGradient(Box b, float radius, Rgba top, Rgba bottom);
    void polygon(std::span<const Pt> pts, Rgba colour);
    void line(Pt a, Pt b, float width, Rgba colour);
    // A thick open polyline with round joins and caps.
    void polyline(std::span<const Pt> pts, float width, Rgba colour);
    // A circular arc of `width`, from `fromDeg` to `toDeg` clockwise (see `polar`).
    void arc(Pt c, float r, float fromDeg, float toDeg, float width, Rgba colour);
    // A soft-edged ellipse (shadows, highlights).
    void softEllipse(Pt c, Pt radii, float softness, Rgba colour);

  private:
    Image* img_;
    float scale_;
};

// The points of a star with `points` tips, the first pointing up.
std::vector<Pt> starPoints(Pt c, float outer, float inner, int points = 5);
// The points of a filled circular sector (pie slice), clockwise from `fromDeg` to `toDeg`.
std::vector<Pt> sectorPoints(Pt c, float r, float fromDeg, float toDeg);

}  // namespace platform::sdl
