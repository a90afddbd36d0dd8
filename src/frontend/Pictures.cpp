#include "frontend/Pictures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>

#include "screens/BoardGeometry.h"

namespace platform::sdl {

namespace {

constexpr std::array<std::string_view, 4> kColourNames = {"red", "green", "yellow", "blue"};
constexpr std::array<Rgba, 4> kSeat = {Rgba::hex(0xE53935), Rgba::hex(0x43A047),
                                       Rgba::hex(0xFBC02D), Rgba::hex(0x1E88E5)};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk = Rgba::hex(0x263238);
constexpr int kAvatars = 13;
constexpr int kBots = 11;

// The shape that tells a colour apart without its hue: red a circle, green a square, yellow a
// triangle, blue a diamond; white with a dark rim, so it reads on any colour.
float markShape(Pt q, Pt c, float r, int colour) {
    switch (colour) {
        case 0:
            return sd::circle(q, c, r);
        case 1:
            return sd::roundBox(q, c, {r * 0.88f, r * 0.88f}, r * 0.12f);
        case 2: {
            const Pt tri[3] = {{c.x, c.y - r * 1.05f},
                               {c.x + r * 1.1f, c.y + r * 0.85f},
                               {c.x - r * 1.1f, c.y + r * 0.85f}};
            return sd::polygon(tri, q);
        }
        default: {
            const Pt diamond[4] = {
                {c.x, c.y - r * 1.15f}, {c.x + r, c.y}, {c.x, c.y + r * 1.15f}, {c.x - r, c.y}};
            return sd::polygon(diamond, q);
        }
    }
}
void colourMark(Painter& p, Pt c, float r, int colour) {
    const Box near{c.x - r * 1.6f, c.y - r * 1.6f, c.x + r * 1.6f, c.y + r * 1.6f};
    p.fill(
        near, [&](Pt q) { return markShape(q, c, r, colour) - r * 0.28f; }, kInk);
    p.fill(
        near, [&](Pt q) { return markShape(q, c, r, colour); }, kWhite);
}

// ---- the board ----

using scene::BoardGeometry;
using scene::Cell;

constexpr float kBoard = BoardGeometry::kBoardSize;
constexpr float kCs = BoardGeometry::kCellSize;
constexpr Rgba kBoardFace = Rgba::hex(0xFBF8F2);
constexpr Rgba kGridLine = Rgba::hex(0xD9D1C3);
constexpr Rgba kStar = Rgba::hex(0x9AA1B1);

// Board units (y up, centred) to design units (y down, from the top-left corner).
Pt design(platform::Vec2 v) {
    return {v.x + kBoard / 2, kBoard / 2 - v.y};
}
Box cellBox(Cell c, float inset = 0) {
    return {static_cast<float>(c.col) * kCs + inset, static_cast<float>(c.row) * kCs + inset,
            static_cast<float>(c.col + 1) * kCs - inset,
            static_cast<float>(c.row + 1) * kCs - inset};
}
Pt cellMid(Cell c) {
    return {(static_cast<float>(c.col) + 0.5f) * kCs, (static_cast<float>(c.row) + 0.5f) * kCs};
}
// A quarter turn clockwise about the board's centre, as the geometry turns seats.
Pt turnQuarter(Pt p, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        const float u = p.x - kBoard / 2, v = p.y - kBoard / 2;
        p = {kBoard / 2 - v, kBoard / 2 + u};
    }
    return p;
}
std::vector<Pt> rotatedPoints(std::span<const Pt> local, Pt at, float radians, float scale) {
    std::vector<Pt> out;
    const float c = std::cos(radians), s = std::sin(radians);
    for (Pt p : local)
        out.push_back({at.x + (p.x * c - p.y * s) * scale, at.y + (p.x * s + p.y * c) * scale});
    return out;
}
// An arrow pointing along +x, one unit long, centred on the origin.
constexpr std::array<Pt, 7> kArrowShape = {{{-0.32f, -0.1f},
                                            {0.04f, -0.1f},
                                            {0.04f, -0.26f},
                                            {0.34f, 0.0f},
                                            {0.04f, 0.26f},
                                            {0.04f, 0.1f},
                                            {-0.32f, 0.1f}}};

void cellArrow(Painter& p, Pt at, Pt toward, Rgba colour) {
    const Pt d = toward - at;
    const auto pts = rotatedPoints(kArrowShape, at, std::atan2(d.y, d.x), kCs);
    p.polygon(pts, colour);
}

void drawBase(Painter& p, int seat) {
    const Rgba colour = kSeat[static_cast<std::size_t>(seat)];
    const Pt c = design(BoardGeometry::baseCenter(seat));
    const float h = kCs * 3;
    p.roundRectGradient({c.x - h + 6, c.y - h + 6, c.x + h - 6, c.y + h - 6}, 26,
                        lighter(colour, 0.08f), darker(colour, 0.08f));
    const float inner = h - kCs * 0.8f;
    p.roundRect({c.x - inner, c.y - inner, c.x + inner, c.y + inner}, 22, kWhite);
    for (int k = 0; k < 4; ++k) {
        const Pt s = design(BoardGeometry::baseSlotPosition(seat, k));
        p.circle(s, kCs * 0.55f, lighter(colour, 0.62f));
        p.ring(s, kCs * 0.55f - 3, 6, colour);
    }
}

// `marked`: each colour's start square and home column carry its shape.
Image drawBoard(int w, int h, bool marked = false) {
    Image img(w, h);
    Painter p(img, kBoard);
    p.roundRect({0, 0, kBoard, kBoard}, 30, kBoardFace);
    // The cross: grid lines show between the cells painted over it.
    p.roundRect({6 * kCs - 1.5f, 0, 9 * kCs + 1.5f, kBoard}, 2, kGridLine);
    p.roundRect({0, 6 * kCs - 1.5f, kBoard, 9 * kCs + 1.5f}, 2, kGridLine);
    constexpr float kInset = 1.8f;
    for (int i = 0; i < BoardGeometry::kLoopSquares; ++i) {
        const Cell cell = BoardGeometry::loopCell(i);
        const int seat = i / BoardGeometry::kStartSpacing;
        const int within = i % BoardGeometry::kStartSpacing;
        const bool start = within == 0;
        p.roundRect(cellBox(cell, kInset), 5,
                    start ? kSeat[static_cast<std::size_t>(seat)] : kWhite);
        if (start && marked) {
            colourMark(p, cellMid(cell), kCs * 0.26f, seat);
        } else if (start) {
            cellArrow(p, cellMid(cell), cellMid(BoardGeometry::loopCell(i + 1)), kWhite);
        } else if (within == 8) {
            const auto star = starPoints(cellMid(cell), kCs * 0.36f, kCs * 0.16f);
            p.polygon(star, kStar);
        }
    }
    for (int s = 0; s < 4; ++s) {
        const Rgba colour = kSeat[static_cast<std::size_t>(s)];
        for (int j = 0; j < 5; ++j) {
            p.roundRect(cellBox(BoardGeometry::homeCell(s, j), kInset), 5, colour);
            if (marked) colourMark(p, cellMid(BoardGeometry::homeCell(s, j)), kCs * 0.2f, s);
        }
        // The last loop square before the home column points into it.
        const Cell entry = BoardGeometry::loopCell(BoardGeometry::loopSquareOf(s, 54));
        cellArrow(p, cellMid(entry), cellMid(BoardGeometry::homeCell(s, 0)), colour);
    }
    // The centre: one triangle per seat, its home column leading into it.
    p.roundRect({6 * kCs, 6 * kCs, 9 * kCs, 9 * kCs}, 3, kWhite);
    for (int s = 0; s < 4; ++s) {
        const Pt tri[3] = {{6 * kCs + 2, 9 * kCs - 1},
                           {9 * kCs - 2, 9 * kCs - 1},
                           {7.5f * kCs, 7.5f * kCs + 2.5f}};
        std::vector<Pt> pts;
        for (Pt t : tri)
            pts.push_back(turnQuarter(t, s));
        p.polygon(pts, kSeat[static_cast<std::size_t>(s)]);
        const Pt f = design(BoardGeometry::finishPosition(s));
        p.ring(f, kCs * 0.3f, 3.5f, kWhite.alpha(0.75f));
    }
    for (int s = 0; s < 4; ++s)
        drawBase(p, s);
    return img;
}

// The white panel of a base with holes over the slots, laid over the board so it can pulse.
Image drawBaseHighlight(int w, int h) {
    Image img(w, h);
    const float size = kCs * 6;
    Painter p(img, size);
    const Pt c{size / 2, size / 2};
    const float inner = kCs * 3 - kCs * 0.8f;
    const float d = kCs * 1.1f, r = kCs * 0.55f + 2;
    const Pt holes[4] = {
        {c.x - d, c.y - d}, {c.x + d, c.y - d}, {c.x - d, c.y + d}, {c.x + d, c.y + d}};
    p.fill(
        {0, 0, size, size},
        [&](Pt q) {
            float hole = 1e9f;
            for (Pt s : holes)
                hole = std::min(hole, sd::circle(q, s, r));
            return std::max(sd::roundBox(q, c, {inner, inner}, 22), -hole);
        },
        kWhite);
    return img;
}

// ---- pieces and badges (100-unit design) ----

float pawnShape(Pt p) {
    const Pt body[4] = {{34, 80}, {66, 80}, {58, 44}, {42, 44}};
    return std::min({sd::circle(p, {50, 29}, 17), sd::polygon(body, p),
                     sd::roundBox(p, {50, 80}, {28, 9}, 8.5f),
                     sd::roundBox(p, {50, 46}, {14, 4}, 3.5f)});
}

// A sturdier pawn that fills its square: a broad base, a big head.
float fullPawnShape(Pt p) {
    const Pt body[4] = {{27, 82}, {73, 82}, {60, 42}, {40, 42}};
    return std::min({sd::circle(p, {50, 24}, 19.5f), sd::polygon(body, p),
                     sd::roundBox(p, {50, 83}, {38, 11}, 10),
                     sd::roundBox(p, {50, 44}, {18, 5}, 4.5f)});
}

// One pawn of `shape` placed at `at` (its design centre) and `scale`, rimmed dark outside a
// white rim, so it reads on any square, its own colour's included.
template <class Shape>
void pawnAt(Painter& p, Shape shape, Pt at, float scale, int colour) {
    const Rgba c = kSeat[static_cast<std::size_t>(colour)];
    auto placed = [&](Pt q) {
        return shape({50 + (q.x - at.x) / scale, 50 + (q.y - at.y) / scale}) * scale;
    };
    const Box near{at.x - 52 * scale, at.y - 52 * scale, at.x + 52 * scale, at.y + 52 * scale};
    p.softEllipse({at.x, at.y + 45 * scale}, {40 * scale, 5 * scale}, 3 * scale,
                  Rgba{0, 0, 0, 0.4f});
    p.fill(
        near, [&](Pt q) { return placed(q) - 5.0f * scale; }, Rgba::hex(0x14181F, 0.92f), 1.0f);
    p.fill(
        near, [&](Pt q) { return placed(q) - 2.8f * scale; }, kWhite);
    p.fillWith(near, placed, [&](Pt q) {
        return mix(lighter(c, 0.28f), darker(c, 0.25f),
                   std::clamp((q.y - at.y + 42 * scale) / (86 * scale), 0.0f, 1.0f));
    });
    p.softEllipse({at.x - 7 * scale, at.y - 31 * scale}, {6.5f * scale, 5 * scale}, 2 * scale,
                  kWhite.alpha(0.7f));
}

// A pawn that fills its picture; `marked` adds its colour's shape on the body.
Image drawPawn(int w, int h, int colour, bool marked = false) {
    Image img(w, h);
    Painter p(img, 100);
    pawnAt(p, fullPawnShape, {50, 50}, 1.0f, colour);
    if (marked) colourMark(p, {50, 66}, 10, colour);
    return img;
}

// The small picture of a crowded square: a group of three pawns of the seat, so the square
// reads as several of its pieces (the badge beside it counts them).
Image drawMiniPiece(int w, int h, int colour, bool marked = false) {
    Image img(w, h);
    Painter p(img, 100);
    pawnAt(p, fullPawnShape, {29, 40}, 0.56f, colour);
    pawnAt(p, fullPawnShape, {71, 40}, 0.56f, colour);
    pawnAt(p, fullPawnShape, {50, 53}, 0.72f, colour);
    if (marked) colourMark(p, {50, 67}, 9, colour);
    return img;
}

// A badge: a disc of `colour` in a white rim. A stack's count badge has a dark middle in a
// ring of the seat's colour, for a white number that reads whatever the colour.
Image drawBadge(int w, int h, Rgba colour, bool stack = false) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 53}, 47, Rgba{0, 0, 0, 0.3f});
    p.circle({50, 50}, 46, kWhite);
    p.circle({50, 50}, stack ? 40 : 38, colour);
    if (stack) p.circle({50, 50}, 30, kInk);
    return img;
}

Image drawSkull(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 50}, 48, Rgba::hex(0x212733, 0.88f));
    p.ring({50, 50}, 46, 3, kSeat[0]);
    const Rgba bone = Rgba::hex(0xF5F1E6);
    p.fill(
        {0, 0, 100, 100},
        [](Pt q) {
            return std::min(sd::circle(q, {50, 44}, 24), sd::roundBox(q, {50, 66}, {14, 10}, 5));
        },
        bone);
    p.circle({40, 46}, 7.5f, Rgba::hex(0x212733));
    p.circle({60, 46}, 7.5f, Rgba::hex(0x212733));
    const Pt nose[3] = {{50, 53}, {46, 60}, {54, 60}};
    p.polygon(nose, Rgba::hex(0x212733));
    for (float x : {43.0f, 50.0f, 57.0f})
        p.line({x, 66}, {x, 75}, 2.5f, Rgba::hex(0x212733));
    return img;
}

// The turn arrow points toward seat 0's corner (bottom-left); the scene mirrors it for others.
Image drawTurnArrow(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    const float angle = 135.0f * std::numbers::pi_v<float> / 180.0f;
    const auto pts = rotatedPoints(kArrowShape, {50, 50}, angle, 96);
    const Box all{0, 0, 100, 100};
    p.fill(
        all,
        [&](Pt q) {
            return sd::polygon(pts, q + Pt{-2, -3}) - 6;
        },
        Rgba{0, 0, 0, 0.3f}, 4);
    p.fill(
        all, [&](Pt q) { return sd::polygon(pts, q) - 5; }, kWhite);
    p.fillWith(
        all, [&](Pt q) { return sd::polygon(pts, q); },
        [](Pt q) {
            return mix(Rgba::hex(0xFFD54F), Rgba::hex(0xFF8F00), std::clamp(q.y / 100, 0.0f, 1.0f));
        });
    return img;
}

// ---- dice ----

void pips(Painter& p, int value, Rgba ink) {
    static constexpr Pt kAt[7] = {{27, 27}, {73, 27}, {27, 50}, {50, 50},
                                  {73, 50}, {27, 73}, {73, 73}};
    static constexpr std::array<std::array<int, 6>, 6> kFaces = {{{3, -1, -1, -1, -1, -1},
                                                                  {1, 5, -1, -1, -1, -1},
                                                                  {1, 3, 5, -1, -1, -1},
                                                                  {0, 1, 5, 6, -1, -1},
                                                                  {0, 1, 3, 5, 6, -1},
                                                                  {0, 1, 2, 4, 5, 6}}};
    for (int i : kFaces[static_cast<std::size_t>(std::clamp(value, 1, 6) - 1)]) {
        if (i < 0) break;
        const Pt c = kAt[i];
        if (value == 1) {
            p.circle(c, 12, kSeat[0]);
        } else {
            p.circle(c, 8.5f, ink);
            p.softEllipse({c.x - 2.5f, c.y - 2.5f}, {2.5f, 2}, 1.5f, kWhite.alpha(0.35f));
        }
    }
}

Image drawDiceFace(int w, int h, int value) {
    Image img(w, h);
    Painter p(img, 100);
    p.roundRect({5, 5, 95, 97}, 20, Rgba::hex(0xB9BFC9));
    p.roundRectGradient({5, 4, 95, 93}, 20, kWhite, Rgba::hex(0xEDEFF3));
    pips(p, value, kInk);
    return img;
}

Image drawShadow(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.softEllipse({50, 50}, {40, 40}, 10, Rgba{0, 0, 0, 0.4f});
    return img;
}

Image drawDiceAd(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.roundRect({8, 8, 86, 88}, 18, Rgba::hex(0xB9BFC9));
    p.roundRectGradient({8, 6, 86, 84}, 18, kWhite, Rgba::hex(0xEDEFF3));
    for (Pt c : {Pt{30, 28}, Pt{64, 28}, Pt{47, 45}, Pt{30, 62}, Pt{64, 62}})
        p.circle(c, 7, kInk);
    p.circle({74, 76}, 21, kWhite);
    p.circle({74, 76}, 17, Rgba::hex(0x43A047));
    const Pt play[3] = {{68, 66}, {68, 86}, {84, 76}};
    p.polygon(play, kWhite);
    return img;
}

// ---- avatars ----

struct FaceLook {
    std::uint32_t bg, shirt, skin, hair;
    int style;  // 0 short, 1 long, 2 spiky, 3 bun, 4 curly, 5 side part, 6 bald with beard
    bool glasses, blush, openSmile;
};

constexpr std::array<FaceLook, kAvatars> kFaces = {{
    {0x4FC3F7, 0x1565C0, 0xF1C27D, 0x4E342E, 0, false, true, false},
    {0xF48FB1, 0x880E4F, 0xFFDBAC, 0xF9A825, 1, false, true, true},
    {0xAED581, 0x33691E, 0xC68642, 0x212121, 4, false, false, true},
    {0xFFB74D, 0xBF360C, 0xE0AC69, 0x3E2723, 6, true, false, false},
    {0x9575CD, 0x311B92, 0xFFDBAC, 0xD84315, 3, false, true, true},
    {0x4DB6AC, 0x004D40, 0x8D5524, 0x111111, 2, false, false, true},
    {0xE57373, 0x7F0000, 0xF1C27D, 0x6D4C41, 5, true, false, false},
    {0x81D4FA, 0x01579B, 0xFFE0BD, 0x8D6E63, 1, true, true, false},
    {0xFFF176, 0xF57F17, 0xC68642, 0x1B1B1B, 0, false, false, true},
    {0xCE93D8, 0x4A148C, 0xE0AC69, 0x5D4037, 4, false, true, false},
    {0xA5D6A7, 0x1B5E20, 0xFFDBAC, 0xBDBDBD, 6, false, false, true},
    {0x90A4AE, 0x263238, 0x8D5524, 0x3E2723, 3, true, false, true},
    {0xFFCC80, 0x4E342E, 0xF1C27D, 0x212121, 2, false, true, false},
}};

template <class F>
auto clipped(F f) {
    return [f](Pt q) { return std::max(f(q), sd::circle(q, {50, 50}, 47)); };
}

Image drawFace(int w, int h, const FaceLook& look) {
    Image img(w, h);
    Painter p(img, 100);
    const Box all{0, 0, 100, 100};
    const Rgba skin = Rgba::hex(look.skin), hair = Rgba::hex(look.hair);
    p.circle({50, 50}, 49, kWhite);
    p.circle({50, 50}, 46, Rgba::hex(look.bg));
    p.fill(all, clipped([](Pt q) { return sd::circle(q, {50, 114}, 40); }), Rgba::hex(look.shirt));
    p.fill(all, clipped([](Pt q) {
               return sd::roundBox(q, {50, 80}, {8, 9}, 3);
           }),
           darker(skin, 0.12f));
    if (look.style == 1)
        p.fill(all, clipped([](Pt q) { return sd::roundBox(q, {50, 60}, {30, 28}, 22); }), hair);
    p.circle({25, 54}, 5, darker(skin, 0.06f));
    p.circle({75, 54}, 5, darker(skin, 0.06f));
    p.circle({50, 52}, 25, skin);
    // The hair on top of the head: a cap cut below the forehead.
    auto cap = [](Pt q) { return std::max(sd::circle(q, {50, 50}, 27), q.y - 40.0f); };
    switch (look.style) {
        case 0:
        case 1:
            p.fill(all, cap, hair);
            break;
        case 2: {
            p.fill(all, cap, hair);
            for (int i = 0; i < 5; ++i) {
                const float x = 30 + static_cast<float>(i) * 10;
                const Pt spike[3] = {{x - 6, 34}, {x + 6, 34}, {x + 2, 17}};
                p.polygon(spike, hair);
            }
            break;
        }
        case 3:
            p.fill(all, cap, hair);
            p.circle({50, 20}, 10, hair);
            break;
        case 4:
            for (int i = 0; i < 9; ++i) {
                const Pt c = polar({50, 50}, 25, 180.0f + 22.5f * static_cast<float>(i));
                p.circle(c, 9, hair);
            }
            break;
        case 5: {
            p.fill(all, cap, hair);
            const Pt part[4] = {{24, 40}, {50, 27}, {74, 36}, {74, 46}};
            p.polygon(part, hair);
            break;
        }
        case 6: {
            auto beard = [](Pt q) { return std::max(sd::circle(q, {50, 52}, 26), 58.0f - q.y); };
            p.fill(all, beard, hair);
            break;
        }
        default:
            break;
    }
    const Rgba ink = Rgba::hex(0x2D2A32);
    p.line({36, 45}, {45, 44}, 2.2f, darker(hair, 0.1f));
    p.line({55, 44}, {64, 45}, 2.2f, darker(hair, 0.1f));
    p.circle({41, 53}, 3.4f, ink);
    p.circle({59, 53}, 3.4f, ink);
    p.circle({42, 52}, 1.0f, kWhite);
    p.circle({60, 52}, 1.0f, kWhite);
    if (look.glasses) {
        p.ring({41, 53}, 7.5f, 2.2f, ink);
        p.ring({59, 53}, 7.5f, 2.2f, ink);
        p.line({48.5f, 53}, {51.5f, 53}, 2.2f, ink);
    }
    if (look.blush) {
        p.circle({35, 62}, 4.5f, Rgba::hex(0xFF6F91, 0.35f));
        p.circle({65, 62}, 4.5f, Rgba::hex(0xFF6F91, 0.35f));
    }
    if (look.style == 6) {
        p.arc({50, 60}, 7, 25, 155, 2.6f, kWhite.alpha(0.9f));
    } else if (look.openSmile) {
        // The open mouth below its line, the teeth a band along its top edge only.
        const auto mouth = sectorPoints({50, 61}, 9, 0, 180);
        p.polygon(mouth, Rgba::hex(0x8E2430));
        p.fill(
            all,
            [](Pt q) {
                return std::max({sd::circle(q, {50, 61}, 9), q.y - 64.0f, 61.0f - q.y});
            },
            kWhite);
    } else {
        p.arc({50, 58}, 9, 25, 155, 2.8f, Rgba::hex(0xB23A48));
    }
    return img;
}

struct BotLook {
    std::uint32_t bg, metal, accent;
    int eyes;  // 0 round, 1 visor, 2 square
};

constexpr std::array<BotLook, kBots> kBotLooks = {{
    {0x37474F, 0xCFD8DC, 0x00E5FF, 0},
    {0x4E342E, 0xFFCC80, 0xFF3D00, 1},
    {0x1A237E, 0x9FA8DA, 0x76FF03, 2},
    {0x004D40, 0x80CBC4, 0xFFEA00, 0},
    {0x880E4F, 0xF8BBD0, 0x18FFFF, 1},
    {0x263238, 0xB0BEC5, 0xFF1744, 2},
    {0x3E2723, 0xBCAAA4, 0x64FFDA, 0},
    {0x311B92, 0xD1C4E9, 0xFFAB00, 1},
    {0x1B5E20, 0xC5E1A5, 0xF50057, 2},
    {0xBF360C, 0xFFE0B2, 0x00B0FF, 0},
    {0x01579B, 0xB3E5FC, 0xEEFF41, 1},
}};

Image drawBot(int w, int h, const BotLook& look) {
    Image img(w, h);
    Painter p(img, 100);
    const Box all{0, 0, 100, 100};
    const Rgba metal = Rgba::hex(look.metal), accent = Rgba::hex(look.accent);
    p.circle({50, 50}, 49, kWhite);
    p.circle({50, 50}, 46, Rgba::hex(look.bg));
    p.fill(all, clipped([](Pt q) {
               return sd::roundBox(q, {50, 98}, {30, 20}, 10);
           }),
           darker(metal, 0.35f));
    p.line({50, 30}, {50, 16}, 3.5f, darker(metal, 0.3f));
    p.circle({50, 14}, 5.5f, accent);
    p.roundRect({18, 44, 26, 62}, 2.5f, darker(metal, 0.25f));
    p.roundRect({74, 44, 82, 62}, 2.5f, darker(metal, 0.25f));
    p.roundRectGradient({23, 28, 77, 76}, 10, lighter(metal, 0.3f), darker(metal, 0.15f));
    const Rgba dark = Rgba::hex(0x1C2026);
    switch (look.eyes) {
        case 0:
            for (float x : {39.0f, 61.0f}) {
                p.circle({x, 48}, 8, dark);
                p.circle({x, 48}, 5, accent);
                p.circle({x - 1.5f, 46.5f}, 1.6f, kWhite);
            }
            break;
        case 1:
            p.roundRect({29, 41, 71, 55}, 7, dark);
            p.roundRect({34, 45, 46, 51}, 3, accent);
            p.roundRect({54, 45, 66, 51}, 3, accent);
            break;
        default:
            for (float x : {39.0f, 61.0f}) {
                p.roundRect({x - 7, 41, x + 7, 55}, 2, dark);
                p.roundRect({x - 4, 44, x + 4, 52}, 1, accent);
            }
            break;
    }
    p.roundRect({36, 61, 64, 69}, 3, dark);
    for (float x : {42.0f, 48.0f, 54.0f, 60.0f})
        p.line({x - 1, 62.5f}, {x - 1, 67.5f}, 1.6f, darker(metal, 0.1f));
    return img;
}

// ---- icons ----

Image drawUndo(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 53}, 47, Rgba{0, 0, 0, 0.3f});
    p.circle({50, 50}, 47, kWhite);
    p.circle({50, 50}, 42, Rgba::hex(0xFF8F00));
    const Pt c{50, 52};
    p.arc(c, 22, 205, 485, 9, kWhite);
    // The head at the arc's start, pointing back against the sweep.
    const float a = 205.0f * std::numbers::pi_v<float> / 180.0f;
    const Pt tip = polar(c, 22, 205);
    const Pt dir{std::sin(a), -std::cos(a)};
    const Pt side{-dir.y, dir.x};
    const Pt head[3] = {tip + dir * 14, tip + side * 11 - dir * 3, tip - side * 11 - dir * 3};
    p.polygon(head, kWhite);
    return img;
}

Image drawCoinBar(int w, int h) {
    Image img(w, h);
    const float unitsWide = 100.0f * static_cast<float>(w) / static_cast<float>(std::max(1, h));
    Painter p(img, unitsWide);
    p.roundRect({2, 8, unitsWide - 2, 92}, 42, Rgba{0, 0, 0, 0.38f});
    const Pt c{50, 50};
    p.circle(c, 46, Rgba::hex(0xB26A00));
    p.fillWith(
        {0, 0, 100, 100}, [&](Pt q) { return sd::circle(q, c, 41); },
        [](Pt q) {
            return mix(Rgba::hex(0xFFE082), Rgba::hex(0xFFA000), std::clamp(q.y / 100, 0.0f, 1.0f));
        });
    p.ring(c, 31, 3, Rgba::hex(0xC77C02));
    const auto star = starPoints(c, 20, 9);
    p.polygon(star, Rgba::hex(0xC77C02));
    return img;
}

// The wheel's disc: ten sectors of 36 degrees clockwise from twelve o'clock, dark enough for
// the white multipliers the scene writes on them.
Image drawWheel(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    static constexpr std::uint32_t kSectors[10] = {0xE53935, 0x1E88E5, 0xFB8C00, 0x43A047,
                                                   0x8E24AA, 0xD81B60, 0x00897B, 0xF4511E,
                                                   0x3949AB, 0x7CB342};
    const Pt c{50, 50};
    // One pass over the disc: each pixel takes its sector's colour by angle; the white spokes
    // drawn after it hide the hard edges between sectors.
    p.fillWith(
        {0, 0, 100, 100}, [&](Pt q) { return sd::circle(q, c, 49.5f); },
        [&](Pt q) {
            const float deg = std::atan2(q.x - c.x, c.y - q.y) * 180.0f / std::numbers::pi_v<float>;
            const int i = static_cast<int>(std::fmod(deg + 360.0f, 360.0f) / 36.0f) % 10;
            const float r = length(q - c) / 49.5f;
            return mix(lighter(Rgba::hex(kSectors[i]), 0.12f),
                       darker(Rgba::hex(kSectors[i]), 0.12f), r);
        });
    for (int i = 0; i < 10; ++i)
        p.line(c, polar(c, 49.5f, -90.0f + 36.0f * static_cast<float>(i)), 0.8f,
               kWhite.alpha(0.9f));
    p.ring(c, 49, 1.2f, kWhite.alpha(0.8f));
    p.circle(c, 9, kWhite);
    p.circle(c, 6.5f, Rgba::hex(0x2A2142));
    p.circle(c, 2.5f, Rgba::hex(0xFFC107));
    return img;
}

// The rim behind the disc: twenty segments in two colours, so its turns by a segment show.
Image drawWheelRing(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    const Pt c{50, 50};
    p.circle(c, 50, Rgba::hex(0x2A2142));
    p.fillWith(
        {0, 0, 100, 100}, [&](Pt q) { return std::abs(sd::circle(q, c, 47.6f)) - 2.0f; },
        [&](Pt q) {
            const float deg = std::atan2(q.x - c.x, c.y - q.y) * 180.0f / std::numbers::pi_v<float>;
            const int i = static_cast<int>(std::fmod(deg + 360.0f, 360.0f) / 18.0f);
            return i % 2 ? Rgba::hex(0xFFB300) : Rgba::hex(0x6A1B9A);
        });
    p.ring(c, 49.4f, 1.2f, Rgba::hex(0xFFD54F));
    return img;
}

// The bulbs over the rim, bright and dim in turn; clear inside, over the disc.
Image drawWheelLights(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    const Pt c{50, 50};
    for (int i = 0; i < 20; ++i) {
        const Pt at = polar(c, 47.6f, -90.0f + 9.0f + 18.0f * static_cast<float>(i));
        const bool bright = i % 2 == 0;
        if (bright) p.softEllipse(at, {2.6f, 2.6f}, 1.5f, Rgba::hex(0xFFF59D, 0.6f));
        p.circle(at, 1.3f, bright ? kWhite : Rgba::hex(0xFFE082, 0.55f));
    }
    return img;
}

// ---- panels and controls ----

constexpr Rgba kPanel = Rgba::hex(0x1F2B3D);
constexpr Rgba kPanelEdge = Rgba::hex(0x4A6184);

Image drawRoundCoin(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    const Pt c{50, 50};
    p.circle(c, 48, Rgba::hex(0xB26A00));
    p.fillWith(
        {0, 0, 100, 100}, [&](Pt q) { return sd::circle(q, c, 43); },
        [](Pt q) {
            return mix(Rgba::hex(0xFFE082), Rgba::hex(0xFFA000), std::clamp(q.y / 100, 0.0f, 1.0f));
        });
    p.ring(c, 33, 3, Rgba::hex(0xC77C02));
    const auto star = starPoints(c, 21, 9.5f);
    p.polygon(star, Rgba::hex(0xC77C02));
    return img;
}

// Nine-slice sources: a square of four corners' width; the renderer stretches only the middles.
Image drawPanelCard(int w, int h, Rgba body, Rgba edge, float cornerUnits) {
    Image img(w, h);
    const float size = cornerUnits * 4;
    Painter p(img, size);
    p.roundRect({0, 0, size, size}, cornerUnits * 0.9f, edge);
    p.roundRect({4, 4, size - 4, size - 4}, cornerUnits * 0.9f - 4, body);
    return img;
}

Image drawButtonSlice(int w, int h, Rgba colour, float cornerUnits) {
    Image img(w, h);
    const float size = cornerUnits * 4;
    Painter p(img, size);
    const float r = cornerUnits * 0.9f;
    p.roundRect({0, 2, size, size}, r, darker(colour, 0.3f));
    p.roundRectGradient({0, 0, size, size - 8}, r, lighter(colour, 0.12f), colour);
    p.roundRect({r * 0.5f, 5, size - r * 0.5f, cornerUnits * 0.55f}, cornerUnits * 0.25f,
                kWhite.alpha(0.16f));
    return img;
}

Image drawField(int w, int h, float cornerUnits) {
    Image img(w, h);
    const float size = cornerUnits * 4;
    Painter p(img, size);
    p.roundRect({0, 0, size, size}, cornerUnits * 0.9f, kWhite.alpha(0.55f));
    p.roundRect({3, 3, size - 3, size - 3}, cornerUnits * 0.9f - 3, Rgba::hex(0x0B1220, 0.75f));
    return img;
}

// A circle button with a white symbol drawn by `symbol`.
template <class F>
Image drawRoundButton(int w, int h, Rgba colour, F symbol) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 52}, 47, Rgba{0, 0, 0, 0.3f});
    p.circle({50, 50}, 47, kWhite);
    p.circle({50, 50}, 42, colour);
    symbol(p);
    return img;
}

std::vector<Pt> chevron(bool left) {
    const float s = left ? 1.0f : -1.0f;
    return {{50 + 10 * s, 24}, {50 - 16 * s, 50}, {50 + 10 * s, 76}};
}

Image drawGearIcon(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 50}, 46, Rgba{0, 0, 0, 0.32f});
    std::vector<Pt> gear;
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        gear.push_back(polar({50, 50}, 27, a - 14));
        gear.push_back(polar({50, 50}, 35, a - 9));
        gear.push_back(polar({50, 50}, 35, a + 9));
        gear.push_back(polar({50, 50}, 27, a + 14));
    }
    p.fill(
        {0, 0, 100, 100},
        [&](Pt q) {
            return std::max(sd::polygon(gear, q), -sd::circle(q, {50, 50}, 11));
        },
        kWhite);
    return img;
}

// The speaker with its sound waves, or crossed out when sounds are off.
Image drawSoundIcon(int w, int h, bool on) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 50}, 46, Rgba{0, 0, 0, 0.32f});
    const Pt body[6] = {{24, 40}, {36, 40}, {52, 26}, {52, 74}, {36, 60}, {24, 60}};
    p.polygon(body, on ? kWhite : kWhite.alpha(0.6f));
    if (on) {
        p.arc({54, 50}, 12, -45, 45, 5, kWhite);
        p.arc({54, 50}, 23, -45, 45, 5, kWhite);
    } else {
        p.line({60, 40}, {78, 58}, 6, kSeat[0]);
        p.line({78, 40}, {60, 58}, 6, kSeat[0]);
    }
    return img;
}

Image drawAutoRollIcon(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 50}, 46, Rgba{0, 0, 0, 0.32f});
    p.roundRect({34, 34, 66, 66}, 7, kWhite);
    p.circle({42, 42}, 4, kInk);
    p.circle({58, 58}, 4, kInk);
    p.arc({50, 50}, 30, 200, 500, 5, kWhite);
    const Pt tip = polar({50, 50}, 30, 200);
    const Pt head[3] = {tip + Pt{-1, -11}, tip + Pt{9, 4}, tip + Pt{-9, 5}};
    p.polygon(head, kWhite);
    return img;
}

Image drawSwitchTrack(int w, int h) {
    Image img(w, h);
    Painter p(img, 200);
    p.roundRect({4, 12, 196, 68}, 28, kWhite);
    return img;
}

Image drawSwitchKnob(int w, int h, bool on) {
    Image img(w, h);
    Painter p(img, 100);
    p.circle({50, 53}, 44, Rgba{0, 0, 0, 0.3f});
    p.circle({50, 50}, 43, kWhite);
    if (on) {
        const Pt tick[3] = {{30, 52}, {44, 66}, {70, 36}};
        p.polyline(tick, 9, Rgba::hex(0x43A047));
    } else {
        p.line({34, 34}, {66, 66}, 8, Rgba::hex(0x9E9E9E));
        p.line({66, 34}, {34, 66}, 8, Rgba::hex(0x9E9E9E));
    }
    return img;
}

Image drawColourTile(int w, int h, int colour, bool marked = false) {
    Image img(w, h);
    Painter p(img, 100);
    const Rgba c = kSeat[static_cast<std::size_t>(colour)];
    p.roundRect({2, 4, 98, 98}, 16, darker(c, 0.3f));
    p.roundRectGradient({2, 2, 98, 94}, 16, lighter(c, 0.12f), c);
    p.fill(
        {22, 18, 78, 82},
        [](Pt q) {
            return pawnShape({(q.x - 50) * 1.55f + 50, (q.y - 48) * 1.55f + 52}) / 1.55f;
        },
        kWhite.alpha(0.95f));
    if (marked) colourMark(p, {80, 78}, 9, colour);
    return img;
}

// A ring in a soft glow of its own colour, in a square picture of 100 units: the avatar
// chooser's frame, the keyboard's focus, the glow under a piece that may move.
struct GlowRing {
    float radius, glowWidth, softness, ringWidth;
    Rgba glow, ring;
};
Image drawGlowRing(int w, int h, const GlowRing& g) {
    Image img(w, h);
    Painter p(img, 100);
    p.fill(
        {0, 0, 100, 100},
        [&g](Pt q) {
            return std::abs(sd::circle(q, {50, 50}, g.radius)) - g.glowWidth;
        },
        g.glow, g.softness);
    p.ring({50, 50}, g.radius, g.ringWidth, g.ring);
    return img;
}

// The mark under a piece that may move: dashes, dark and white by turns, in a soft light, so
// it reads on every colour; the renderer turns it, so it also moves.
Image drawMoveRing(int w, int h) {
    Image img = drawGlowRing(w, h, {41, 6, 5, 0, kWhite.alpha(0.4f), kWhite.alpha(0)});
    Painter p(img, 100);
    constexpr int kDashes = 12;
    for (int i = 0; i < kDashes; ++i) {
        const float from = 360.0f * static_cast<float>(i) / kDashes;
        p.arc({50, 50}, 41, from + 3, from + 360.0f / kDashes - 3, 8, i % 2 == 0 ? kInk : kWhite);
    }
    return img;
}

// The hint's light under the piece the expert would move: a warm glow with a golden rim.
Image drawHintGlow(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.fill(
        {0, 0, 100, 100},
        [](Pt q) {
            return sd::circle(q, {50, 50}, 30);
        },
        Rgba::hex(0xFFF59D, 0.85f), 18);
    p.ring({50, 50}, 38, 9, kInk);
    p.ring({50, 50}, 38, 5, Rgba::hex(0xFFD600));
    return img;
}

Image drawWinRibbon(int w, int h) {
    Image img(w, h);
    Painter p(img, 800);
    const Rgba gold = Rgba::hex(0xFFB300), deep = Rgba::hex(0xC77800);
    const Pt leftTail[5] = {{0, 60}, {150, 60}, {150, 170}, {0, 170}, {50, 115}};
    const Pt rightTail[5] = {{800, 60}, {650, 60}, {650, 170}, {800, 170}, {750, 115}};
    p.polygon(leftTail, deep);
    p.polygon(rightTail, deep);
    const Pt foldL[3] = {{100, 140}, {150, 140}, {150, 170}};
    const Pt foldR[3] = {{700, 140}, {650, 140}, {650, 170}};
    p.polygon(foldL, darker(deep, 0.35f));
    p.polygon(foldR, darker(deep, 0.35f));
    p.roundRectGradient({100, 10, 700, 140}, 14, lighter(gold, 0.2f), gold);
    return img;
}

// A panel piece with rounded corners only at the top, only at the bottom, or none.
// A piece of a panel stacked from parts; `from` is the fraction of the height left clear above
// it (the lose panel's footer sits centred on the edge of the part above and fills its lower half).
Image drawPanelPiece(int w, int h, bool roundTop, bool roundBottom, float from = 0) {
    Image img(w, h);
    const float uw = 900, uh = 900.0f * static_cast<float>(h) / static_cast<float>(std::max(1, w));
    Painter p(img, uw);
    // Only the outer edges get the rim: where a piece meets the one above or below it, the
    // body runs on, so the stacked pieces read as one panel.
    auto shape = [&](float inset) {
        return [=](Pt q) {
            const float top = roundTop ? inset : -100, bottom = roundBottom ? uh - inset : uh + 100;
            const float r = 44 - inset;
            const Pt c{uw / 2, (top + bottom) / 2};
            return sd::roundBox(q, c, {uw / 2 - inset, (bottom - top) / 2}, std::max(r, 0.0f));
        };
    };
    const Box drawn{0, uh * from, uw, uh};
    p.fill(drawn, shape(0), kPanelEdge);
    p.fill(drawn, shape(4), kPanel);
    return img;
}

Image drawDivider(int w, int h) {
    Image img(w, h);
    const float uw = 100.0f * static_cast<float>(w) / static_cast<float>(std::max(1, h));
    Painter p(img, uw);
    p.roundRect({0, 25, uw, 75}, 25, kWhite.alpha(0.35f));
    return img;
}

Image drawDiceMarker(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    const Pt c{50, 50};
    p.fill(
        {0, 0, 100, 100},
        [&](Pt q) {
            return std::abs(sd::roundBox(q, c, {44, 44}, 18)) - 4;
        },
        Rgba::hex(0xFFD54F));
    return img;
}

Image drawWheelPointer(int w, int h) {
    Image img(w, h);
    Painter p(img, 90);
    const Pt tri[3] = {{12, 22}, {78, 22}, {45, 112}};
    p.fill(
        {0, 0, 90, 120}, [&](Pt q) { return sd::polygon(tri, q) - 5; }, kWhite);
    p.polygon(tri, kSeat[0]);
    p.circle({45, 22}, 16, kWhite);
    p.circle({45, 22}, 11, darker(kSeat[0], 0.2f));
    return img;
}

// The title picture: a small board of the four colours with a die on it, pawns either side.
Image drawLogo(int w, int h) {
    Image img(w, h);
    Painter p(img, 600);
    const Pt c{300, 150};
    static constexpr int kAt[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};  // red bottom-left...
    for (int s = 0; s < 4; ++s) {
        const float x = c.x + static_cast<float>(kAt[s][0]) * 66,
                    y = c.y + static_cast<float>(kAt[s][1]) * 66;
        p.roundRect({x - 60, y - 60, x + 60, y + 60}, 18, kSeat[static_cast<std::size_t>(s)]);
    }
    const float a = 14.0f * std::numbers::pi_v<float> / 180.0f;
    const Pt square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const auto die = rotatedPoints(square, c, a, 46);
    const Box dieBox{c.x - 90, c.y - 90, c.x + 90, c.y + 90};
    p.fill(
        dieBox,
        [&](Pt q) {
            return sd::polygon(die, q + Pt{0, -5}) - 14;
        },
        Rgba{0, 0, 0, 0.3f}, 6);
    p.fill(
        dieBox, [&](Pt q) { return sd::polygon(die, q) - 14; }, kWhite);
    const Pt pipLocal[5] = {
        {-0.55f, -0.55f}, {0.55f, -0.55f}, {0, 0}, {-0.55f, 0.55f}, {0.55f, 0.55f}};
    for (Pt pip : rotatedPoints(pipLocal, c, a, 46))
        p.circle(pip, 9, kInk);
    // Pawns beside the board, drawn from the piece outline.
    auto pawnAt = [&](Pt at, float scale, int colour) {
        auto shape = [=](Pt q) {
            return pawnShape({(q.x - at.x) / scale + 50, (q.y - at.y) / scale + 50}) * scale;
        };
        const Rgba col = kSeat[static_cast<std::size_t>(colour)];
        const Box near{at.x - 55 * scale, at.y - 55 * scale, at.x + 55 * scale, at.y + 55 * scale};
        p.fill(
            near, [&](Pt q) { return shape(q) - 5; }, kWhite);
        p.fill(near, shape, col);
    };
    pawnAt({95, 165}, 1.6f, 0);
    pawnAt({505, 165}, 1.6f, 3);
    return img;
}

// The window and desktop icon: the four colours around a die.
Image drawAppIcon(int w, int h) {
    Image img(w, h);
    Painter p(img, 100);
    p.roundRect({2, 2, 98, 98}, 20, kPanel);
    static constexpr int kAt[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (int s = 0; s < 4; ++s) {
        const float x = 50 + static_cast<float>(kAt[s][0]) * 20,
                    y = 50 + static_cast<float>(kAt[s][1]) * 20;
        p.roundRect({x - 18, y - 18, x + 18, y + 18}, 6, kSeat[static_cast<std::size_t>(s)]);
    }
    const float a = 14.0f * std::numbers::pi_v<float> / 180.0f;
    const Pt square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const auto die = rotatedPoints(square, {50, 50}, a, 15);
    p.fill(
        {0, 0, 100, 100}, [&](Pt q) { return sd::polygon(die, q) - 5; }, kWhite);
    const Pt pipLocal[3] = {{-0.5f, -0.5f}, {0, 0}, {0.5f, 0.5f}};
    for (Pt pip : rotatedPoints(pipLocal, {50, 50}, a, 15))
        p.circle(pip, 3.2f, kInk);
    return img;
}

// The keyboard's pointer: a bright ring, tinted by the renderer.

// ---- the catalogue ----

struct Entry {
    std::string name;
    PictureSize size;
    std::function<Image(int, int)> draw;
};

// A nine-slice picture: drawn as a square of four corners, whatever the element's size.
Entry sliced(std::string name, float corner, std::function<Image(int, int, float)> draw) {
    PictureSize size{corner * 4, corner * 4, corner};
    return {std::move(name), size, [draw, corner](int w, int h) { return draw(w, h, corner); }};
}

const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        e.push_back({"board", {kBoard, kBoard}, [](int w, int h) { return drawBoard(w, h); }});
        e.push_back(
            {"board_marked", {kBoard, kBoard}, [](int w, int h) { return drawBoard(w, h, true); }});
        e.push_back({"base_highlight", {kCs * 6, kCs * 6}, drawBaseHighlight});
        for (int c = 0; c < 4; ++c) {
            const std::string name(kColourNames[static_cast<std::size_t>(c)]);
            for (bool marked : {false, true}) {
                const std::string mark = marked ? "_marked" : "";
                for (const char* kind : {"piece_", "piece_base_"})
                    e.push_back({kind + name + mark, {64, 64}, [c, marked](int w, int h) {
                                     return drawPawn(w, h, c, marked);
                                 }});
                e.push_back({"piece_mini_" + name + mark, {64, 64}, [c, marked](int w, int h) {
                                 return drawMiniPiece(w, h, c, marked);
                             }});
            }
            e.push_back({"badge_" + name, {42, 42}, [c](int w, int h) {
                             return drawBadge(w, h, kSeat[static_cast<std::size_t>(c)], true);
                         }});
        }
        e.push_back({"skull", {70, 70}, drawSkull});
        e.push_back({"arrow", {90, 90}, drawTurnArrow});
        for (int i = 0; i < kAvatars; ++i)
            e.push_back({"avatar_" + std::to_string(i), {140, 140}, [i](int w, int h) {
                             return drawFace(w, h, kFaces[static_cast<std::size_t>(i)]);
                         }});
        for (int i = 0; i < kBots; ++i)
            e.push_back({"bot_" + std::to_string(i), {140, 140}, [i](int w, int h) {
                             return drawBot(w, h, kBotLooks[static_cast<std::size_t>(i)]);
                         }});
        e.push_back({"undo", {80, 80}, drawUndo});
        e.push_back({"coin", {70, 70}, drawRoundCoin});
        e.push_back({"coin_bar", {170, 56}, drawCoinBar});
        e.push_back(
            {"undo_badge", {44, 44}, [](int w, int h) { return drawBadge(w, h, kSeat[0]); }});
        e.push_back(
            {"counter_badge", {46, 46}, [](int w, int h) { return drawBadge(w, h, kSeat[0]); }});
        e.push_back({"dice", {120, 120}, [](int w, int h) { return drawDiceFace(w, h, 1); }});
        for (int v = 1; v <= 6; ++v)
            e.push_back({"dice_face_" + std::to_string(v), {120, 120}, [v](int w, int h) {
                             return drawDiceFace(w, h, v);
                         }});
        e.push_back({"dice_shadow", {120, 120}, drawShadow});
        e.push_back({"dice_ad", {110, 110}, drawDiceAd});
        e.push_back({"wheel", {760, 760}, drawWheel});
        e.push_back({"wheel_ring", {840, 840}, drawWheelRing});
        e.push_back({"wheel_lights", {840, 840}, drawWheelLights});
        e.push_back({"focus_ring", {100, 100}, [](int w, int h) {
                         return drawGlowRing(w, h, {43, 7, 5, 5, kWhite.alpha(0.35f), kWhite});
                     }});
        e.push_back({"move_ring", {100, 100}, drawMoveRing});
        e.push_back({"hint_glow", {100, 100}, drawHintGlow});
        // The panels'.
        e.push_back({"panel_backdrop", {4, 4}, [](int w, int h) {
                         Image img(w, h);
                         Painter(img, 1).fill(
                             {0, 0, 1, 1}, [](Pt) { return -1.0f; }, kWhite);
                         return img;
                     }});
        e.push_back(sliced("panel_bg", 48, [](int w, int h, float c) {
            return drawPanelCard(w, h, kPanel, kPanelEdge, c);
        }));
        e.push_back(sliced("console_bg", 24, [](int w, int h, float c) {
            return drawPanelCard(w, h, Rgba::hex(0x0E1116, 0.96f), Rgba::hex(0x37474F), c);
        }));
        e.push_back(sliced("name_bar", 30, [](int w, int h, float c) {
            return drawPanelCard(w, h, kWhite.alpha(0.1f), kWhite.alpha(0.28f), c);
        }));
        e.push_back(sliced("input_bg", 30, drawField));
        // The outline around the chosen one of a row of option buttons.
        e.push_back(sliced("choice_ring", 44, [](int w, int h, float) {
            Image img(w, h);
            Painter p(img, 176);
            p.roundRectOutline({3, 3, 173, 173}, 44, 9, kWhite);
            return img;
        }));
        static constexpr std::pair<const char*, std::uint32_t> kButtons[] = {
            {"button_green", 0x43A047},
            {"button_blue", 0x1E88E5},
            {"button_orange", 0xFB8C00},
            {"button_watch", 0x8E24AA},
            {"button_debug", 0x546E7A}};
        for (auto [name, colour] : kButtons) {
            const Rgba c = Rgba::hex(colour);
            e.push_back(sliced(
                name, name == std::string_view("button_debug") ? 16.0f : 36.0f,
                [c](int w, int h, float corner) { return drawButtonSlice(w, h, c, corner); }));
        }
        e.push_back({"button_back", {110, 110}, [](int w, int h) {
                         return drawRoundButton(w, h, Rgba::hex(0x1E88E5), [](Painter& p) {
                             const auto pts = chevron(true);
                             p.polyline(pts, 10, kWhite);
                         });
                     }});
        e.push_back(sliced("leaderboard_box", 48, [](int w, int h, float c) {
            return drawPanelCard(w, h, kPanel, kPanelEdge, c);
        }));
        e.push_back({"house_ad_close", {120, 120}, [](int w, int h) {
                         return drawRoundButton(w, h, Rgba::hex(0x37474F), [](Painter&) {});
                     }});
        for (const char* name : {"button_close", "close_button"})
            e.push_back({name, {100, 100}, [](int w, int h) {
                             return drawRoundButton(w, h, kSeat[0], [](Painter& p) {
                                 p.line({35, 35}, {65, 65}, 10, kWhite);
                                 p.line({65, 35}, {35, 65}, 10, kWhite);
                             });
                         }});
        for (bool left : {true, false})
            e.push_back({left ? "arrow_left" : "arrow_right", {120, 120}, [left](int w, int h) {
                             return drawRoundButton(w, h, Rgba::hex(0xFB8C00), [left](Painter& p) {
                                 const auto pts = chevron(left);
                                 p.polyline(pts, 10, kWhite);
                             });
                         }});
        e.push_back({"icon_settings", {100, 100}, drawGearIcon});
        for (bool on : {true, false})
            e.push_back({on ? "icon_sound" : "icon_sound_off", {100, 100}, [on](int w, int h) {
                             return drawSoundIcon(w, h, on);
                         }});
        e.push_back({"icon_autoroll", {100, 100}, drawAutoRollIcon});
        e.push_back({"icon_video", {90, 90}, [](int w, int h) {
                         Image img(w, h);
                         Painter p(img, 100);
                         p.roundRect({10, 28, 64, 72}, 9, kWhite);
                         const Pt lens[4] = {{60, 50}, {90, 30}, {90, 70}, {60, 50}};
                         p.polygon(lens, kWhite);
                         p.circle({37, 50}, 9, Rgba::hex(0x8E24AA));
                         return img;
                     }});
        e.push_back({"switch_track", {200, 80}, drawSwitchTrack});
        e.push_back(
            {"switch_on", {80, 80}, [](int w, int h) { return drawSwitchKnob(w, h, true); }});
        e.push_back(
            {"switch_off", {80, 80}, [](int w, int h) { return drawSwitchKnob(w, h, false); }});
        for (int c = 0; c < 4; ++c) {
            const std::string name(kColourNames[static_cast<std::size_t>(c)]);
            for (bool marked : {false, true}) {
                const std::string mark = marked ? "_marked" : "";
                e.push_back({"color_" + name + mark, {320, 320}, [c, marked](int w, int h) {
                                 return drawColourTile(w, h, c, marked);
                             }});
                e.push_back({"pin_" + name + mark, {90, 90}, [c, marked](int w, int h) {
                                 return drawPawn(w, h, c, marked);
                             }});
            }
        }
        e.push_back({"avatar_frame", {170, 170}, [](int w, int h) {
                         return drawGlowRing(
                             w, h, {44, 5, 4, 5, Rgba::hex(0xFFD54F, 0.45f), Rgba::hex(0xFFC107)});
                     }});
        e.push_back({"win_ribbon", {800, 180}, drawWinRibbon});
        e.push_back({"lose_header", {900, 360}, [](int w, int h) {
                         return drawPanelPiece(w, h, true, false);
                     }});
        e.push_back({"lose_middle", {900, 300}, [](int w, int h) {
                         return drawPanelPiece(w, h, false, false);
                     }});
        e.push_back({"lose_footer", {900, 400}, [](int w, int h) {
                         return drawPanelPiece(w, h, false, true, 0.5f);
                     }});
        e.push_back({"divider", {820, 8}, drawDivider});
        e.push_back({"dice_marker", {230, 230}, drawDiceMarker});
        e.push_back({"wheel_pointer", {90, 120}, drawWheelPointer});
        e.push_back({"logo", {600, 300}, drawLogo});
        e.push_back({"app_icon", {128, 128}, drawAppIcon});
        return e;
    }();
    return entries;
}

const Entry* findEntry(std::string_view name) {
    for (const Entry& e : catalogue())
        if (e.name == name) return &e;
    return nullptr;
}

std::uint64_t mixBits(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr int kTumbleSteps = 9;

}  // namespace

Rgba seatColour(int colour) {
    return kSeat[static_cast<std::size_t>(colour & 3)];
}
Rgba backgroundTop() {
    return Rgba::hex(0x2B4162);
}
Rgba backgroundBottom() {
    return Rgba::hex(0x12213A);
}

std::optional<PictureSize> pictureSize(std::string_view name) {
    if (const Entry* e = findEntry(name)) return e->size;
    return std::nullopt;
}

std::string pictureVariant(const std::string& name, float width, float height) {
    if (name == "coin" && width > height * 1.6f) return "coin_bar";
    return name;
}

std::vector<std::string> knownPictureNames() {
    std::vector<std::string> names;
    for (const Entry& e : catalogue())
        names.push_back(e.name);
    return names;
}

Image drawPictureAt(std::string_view name, int widthPx, int heightPx) {
    const Entry* e = findEntry(name);
    if (e == nullptr || widthPx <= 0 || heightPx <= 0) return {};
    return e->draw(widthPx, heightPx);
}

Image drawPicture(std::string_view name, float pixelsPerUnit) {
    const Entry* e = findEntry(name);
    if (e == nullptr) return {};
    auto px = [&](float units) {
        return std::clamp(static_cast<int>(std::ceil(units * pixelsPerUnit)), 4, 4096);
    };
    return e->draw(px(e->size.width), px(e->size.height));
}

Image neutralPicture(int cornerPx) {
    cornerPx = std::max(2, cornerPx);
    Image img(cornerPx * 4, cornerPx * 4);
    Painter p(img, static_cast<float>(cornerPx * 4));
    p.roundRect({0, 0, static_cast<float>(cornerPx * 4), static_cast<float>(cornerPx * 4)},
                static_cast<float>(cornerPx), kWhite);
    return img;
}

int tumblingFace(std::uint64_t entry, int value, double progress) {
    value = std::clamp(value, 1, 6);
    if (progress >= 1.0) return value;
    const double left = 1.0 - std::clamp(progress, 0.0, 1.0);
    // Faces change quickly at first and slow down, like a die losing speed.
    const int step =
        std::min(kTumbleSteps - 1, static_cast<int>(kTumbleSteps * (1.0 - left * left)));
    if (step == kTumbleSteps - 1) return value;
    int face = 0;
    for (int s = 0; s <= step; ++s) {
        // Never the same face twice in a row, and not the result just before it shows.
        int avoid[2] = {face, s == kTumbleSteps - 2 ? value : 0};
        int f = 1 + static_cast<int>(mixBits(entry * 131 + static_cast<std::uint64_t>(s)) % 6);
        while (f == avoid[0] || f == avoid[1])
            f = f % 6 + 1;
        face = f;
    }
    return face;
}

DiceTumble diceTumble(std::uint64_t entry, double progress) {
    if (progress >= 1.0 || progress <= 0.0) return {0, 0, 1};
    const auto p = static_cast<float>(progress);
    const float left = 1.0f - p;
    const float spin = (mixBits(entry) & 1) ? 1.0f : -1.0f;
    const float bounce = std::abs(std::sin(std::numbers::pi_v<float> * 2.5f * p));
    return {spin * 620.0f * left * left, 46.0f * bounce * left,
            1.0f + 0.16f * std::sin(std::numbers::pi_v<float> * p)};
}

}  // namespace platform::sdl
