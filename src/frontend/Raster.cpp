#include "frontend/Raster.h"

#include <numbers>

namespace platform::sdl {

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Pt polar(Pt c, float radius, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {c.x + radius * std::cos(r), c.y + radius * std::sin(r)};
}

float sd::polygon(std::span<const Pt> v, Pt p) {
    const std::size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Pt e = v[j] - v[i];
        const Pt w = p - v[i];
        const float den = dot(e, e);
        const float h = den > 0 ? std::clamp(dot(w, e) / den, 0.0f, 1.0f) : 0.0f;
        const Pt b = w - e * h;
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

namespace {
Box around(std::span<const Pt> pts, float pad) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Pt p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}
Pt centre(Box b) {
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
}
Pt half(Box b) {
    return {(b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2};
}
}  // namespace

void Painter::circle(Pt c, float r, Rgba colour) {
    fill(
        {c.x - r, c.y - r, c.x + r, c.y + r}, [&](Pt p) { return sd::circle(p, c, r); }, colour);
}

void Painter::ring(Pt c, float r, float width, Rgba colour) {
    const float o = r + width / 2;
    fill(
        {c.x - o, c.y - o, c.x + o, c.y + o},
        [&](Pt p) { return std::abs(sd::circle(p, c, r)) - width / 2; }, colour);
}

void Painter::roundRect(Box b, float radius, Rgba colour) {
    const Pt c = centre(b), h = half(b);
    fill(
        b, [&](Pt p) { return sd::roundBox(p, c, h, radius); }, colour);
}

void Painter::roundRectOutline(Box b, float radius, float width, Rgba colour) {
    const Pt c = centre(b), h = half(b);
    fill(
        {b.x0 - width, b.y0 - width, b.x1 + width, b.y1 + width},
        [&](Pt p) { return std::abs(sd::roundBox(p, c, h, radius)) - width / 2; }, colour);
}

void Painter::roundRectGradient(Box b, float radius, Rgba top, Rgba bottom) {
    const Pt c = centre(b), h = half(b);
    const float height = std::max(1e-3f, b.y1 - b.y0);
    fillWith(
        b, [&](Pt p) { return sd::roundBox(p, c, h, radius); },
        [&](Pt p) { return mix(top, bottom, std::clamp((p.y - b.y0) / height, 0.0f, 1.0f)); });
}

void Painter::polygon(std::span<const Pt> pts, Rgba colour) {
    fill(
        around(pts, 1.0f), [&](Pt p) { return sd::polygon(pts, p); }, colour);
}

void Painter::line(Pt a, Pt b, float width, Rgba colour) {
    const Pt pts[2] = {a, b};
    fill(
        around(pts, width), [&](Pt p) { return sd::segment(p, a, b, width / 2); }, colour);
}

void Painter::polyline(std::span<const Pt> pts, float width, Rgba colour) {
    if (pts.size() < 2) return;
    fill(
        around(pts, width),
        [&](Pt p) {
            float d = 1e9f;
            for (std::size_t i = 1; i < pts.size(); ++i)
                d = std::min(d, sd::segment(p, pts[i - 1], pts[i], width / 2));
            return d;
        },
        colour);
}

void Painter::arc(Pt c, float r, float fromDeg, float toDeg, float width, Rgba colour) {
    std::vector<Pt> pts;
    const int steps = std::max(4, static_cast<int>(std::abs(toDeg - fromDeg) / 6.0f));
    for (int i = 0; i <= steps; ++i)
        pts.push_back(polar(
            c, r, fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)));
    polyline(pts, width, colour);
}

void Painter::softEllipse(Pt c, Pt radii, float softness, Rgba colour) {
    const float k = radii.x / std::max(1e-3f, radii.y);
    fill(
        {c.x - radii.x - softness, c.y - radii.y - softness, c.x + radii.x + softness,
         c.y + radii.y + softness},
        [&](Pt p) {
            // A circle stretched vertically: distances stay in horizontal units.
            const Pt q{p.x, c.y + (p.y - c.y) * k};
            return sd::circle(q, c, radii.x);
        },
        colour, softness);
}

std::vector<Pt> starPoints(Pt c, float outer, float inner, int points) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float deg = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back(polar(c, i % 2 == 0 ? outer : inner, deg));
    }
    return pts;
}

std::vector<Pt> sectorPoints(Pt c, float r, float fromDeg, float toDeg) {
    std::vector<Pt> pts{c};
    const int steps = std::max(2, static_cast<int>(std::abs(toDeg - fromDeg) / 3.0f));
    for (int i = 0; i <= steps; ++i)
        pts.push_back(polar(
            c, r, fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)));
    return pts;
}

}  // namespace platform::sdl
