// Every panel of the real game, in both languages and at both window sizes, drawn by the
// software renderer: no label's drawn text is wider or taller than its rectangle, and none runs
// into a neighbour. Set LUDO_PANEL_SHOTS to a folder to keep a PNG of each panel drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "play/PanelFixture.h"

namespace {

using platform::Element;
using platform::Vec2;
using namespace platform::sdl;
using testing_support::Opening;

// A rectangle in a parent's coordinates.
struct Box {
    float left, bottom, right, top;
    // Within `o`, or past its edges by at most `slack`.
    bool inside(const Box& o, float slack) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    bool overlaps(const Box& o, float margin) const {
        return left + margin < o.right && o.left + margin < right && bottom + margin < o.top &&
               o.bottom + margin < top;
    }
};

// The rectangle of `e` in its parent's coordinates (turns taken as their bounding box).
Box boxInParent(const Element& e, Vec2 size) {
    const float w = std::abs(size.x * e.scale.x) / 2, h = std::abs(size.y * e.scale.y) / 2;
    const float rad = e.rotation * 3.14159265f / 180.0f;
    const float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    const float bw = w * c + h * s, bh = w * s + h * c;
    return {e.localPosition.x - bw, e.localPosition.y - bh, e.localPosition.x + bw,
            e.localPosition.y + bh};
}

bool drawsSomething(const Element& e) {
    return (e.picture && e.picture->color.a > 0.001f) ||
           (e.label && !e.label->text.empty() && e.label->color.a > 0.001f) || e.input;
}

// Where a label's drawn text lies in its parent's coordinates.
Box textBox(const Element& e, Vec2 extent) {
    const float half = e.size.x / 2;
    Vec2 centre{0, 0};
    if (e.input) {
        centre.x = e.size.x * 0.06f - e.size.x * 0.44f + extent.x / 2;
    } else if (e.label->align == platform::TextAlign::Left) {
        centre.x = -half + extent.x / 2;
    } else if (e.label->align == platform::TextAlign::Right) {
        centre.x = half - extent.x / 2;
    }
    Element probe("probe");
    probe.localPosition = {e.localPosition.x + centre.x * e.scale.x,
                           e.localPosition.y + centre.y * e.scale.y};
    probe.scale = e.scale;
    probe.rotation = e.rotation;
    return boxInParent(probe, extent);
}

// A box of `parent`'s coordinates in the world (turns taken as their bounding box).
Box inWorld(const Element* parent, const Box& b) {
    if (parent == nullptr) return b;
    const WorldTransform t = transformOf(*parent);
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 c : {Vec2{b.left, b.bottom}, Vec2{b.right, b.bottom}, Vec2{b.left, b.top},
                         Vec2{b.right, b.top}}) {
        const Vec2 w = t.apply(c);
        out = {std::min(out.left, w.x), std::min(out.bottom, w.y), std::max(out.right, w.x),
               std::max(out.top, w.y)};
    }
    return out;
}

// Where a picture draws in its parent's coordinates: the lose panel's footer sits centred on the
// edge of the part above it and draws its lower half only.
Box drawnBox(const Element& e) {
    Box b = boxInParent(e, e.size);
    if (e.picture->sprite == "lose_footer") b.top = e.localPosition.y;
    return b;
}

bool within(const Element* e, const Element* ancestor) {
    for (; e != nullptr; e = e->parent())
        if (e == ancestor) return true;
    return false;
}

class PanelLayout : public testing_support::PanelFixture {
  protected:
    // Every fault of the labels drawn under `root`, one line each.
    std::string faults(const Element& root) {
        std::ostringstream out;
        walk(root, root.name, out);
        // On the match screen the stack badges sit on the pieces, as the rules place them.
        if (&root != ui().Game) textsOnPictures(root, out);
        return out.str();
    }

    // A text lies on a picture or clear of it, wherever in the panel that picture is.
    void textsOnPictures(const Element& root, std::ostringstream& out) {
        std::vector<std::pair<const Element*, Box>> pictures, texts;
        auto collect = [&](const Element& e, auto& self) -> void {
            if (!e.activeSelf()) return;
            if (e.picture && e.picture->color.a > 0.001f && e.picture->sprite != kTintGroup &&
                !coversCanvas(e) && e.picture->sprite != "panel_backdrop")
                pictures.emplace_back(&e, inWorld(e.parent(), drawnBox(e)));
            if (const Vec2 extent = scene_->textExtent(e); extent.x > 0)
                texts.emplace_back(&e, inWorld(e.parent(), textBox(e, extent)));
            for (const auto& c : e.children())
                self(*c, self);
        };
        collect(root, collect);
        for (const auto& [label, box] : texts)
            for (const auto& [pic, on] : pictures) {
                if (within(label, pic) || within(pic, label)) continue;
                if (box.overlaps(on, 1.0f) && !box.inside(on, 0.0f))
                    out << label->name << " \"" << text(*label) << "\" runs into "
                        << pic->parent()->name << "/" << pic->name << "\n";
            }
    }

    void walk(const Element& parent, const std::string& path, std::ostringstream& out) {
        std::vector<const Element*> shown;
        for (const auto& c : parent.children())
            if (c->activeSelf()) shown.push_back(c.get());
        for (const Element* e : shown) {
            const std::string here = path + "/" + e->name;
            const Vec2 extent = scene_->textExtent(*e);
            if (extent.x > 0) {
                // Glyphs' side bearings may reach a pixel or two past the box.
                const float slack = 4.0f;
                if (extent.x > e->size.x + slack || extent.y > e->size.y + slack)
                    out << here << " \"" << text(*e) << "\": text " << extent.x << " x " << extent.y
                        << " in a box of " << e->size.x << " x " << e->size.y << "\n";
                const Box mine = textBox(*e, extent);
                for (const Element* o : shown) {
                    if (o == e || !drawsSomething(*o)) continue;
                    // A shadow is the same text again just under it.
                    if (o->label && e->label && o->label->text == e->label->text) continue;
                    const Vec2 other = scene_->textExtent(*o);
                    const Box theirs =
                        other.x > 0 && !o->picture ? textBox(*o, other) : boxInParent(*o, o->size);
                    if (o->picture && o->picture->sprite == "panel_backdrop") continue;
                    // Text on a picture (a ribbon, a bar) is drawn on it, not into it.
                    if (o->picture && mine.inside(theirs, 0.0f)) continue;
                    if (mine.overlaps(theirs, 1.0f))
                        out << here << " \"" << text(*e) << "\" runs into " << o->name << "\n";
                }
            }
            // A control stays on the picture it is placed on.
            if (e->button && parent.picture && parent.picture->sprite != "panel_backdrop" &&
                !boxInParent(*e, e->size)
                     .inside({-parent.size.x / 2, -parent.size.y / 2, parent.size.x / 2,
                              parent.size.y / 2},
                             1.0f))
                out << here << " sticks out of " << parent.name << "\n";
            walk(*e, here, out);
        }
    }
    static std::string text(const Element& e) {
        if (e.input) return e.input->text.empty() && e.label ? e.label->text : e.input->text;
        return e.label ? e.label->text : "";
    }
};

TEST_P(PanelLayout, NoLabelSpillsOutOfItsBoxOrIntoANeighbour) {
    const std::vector<testing_support::Opening> openings = this->openings();
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        restart();
        Element* panel = o.open(ui(), gm(), canvas());
        ASSERT_NE(panel, nullptr);
        settle();
        draw(o.name);
        EXPECT_EQ(faults(*panel), "");
    }
}

LUDO_BOTH_LANGUAGES_BOTH_SIZES(PanelLayout);

}  // namespace
