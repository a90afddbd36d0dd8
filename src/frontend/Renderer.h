#pragma once
// Draws the scene tree into the window: active elements in tree order, each as its rectangle
// turned, scaled and mirrored like the engine composes it, tinted by its picture or text colour.
// Pictures come from the generator at the window's pixel scale; the dice and the turn arrow are
// drawn from their animations. The window keeps its canvas between frames and paints again only
// where an element changed (RendererFrames.cpp).
#include <SDL.h>

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Element.h"
#include "frontend/Png.h"
#include "frontend/Raster.h"
#include "frontend/SceneView.h"
#include "frontend/Text.h"

namespace platform::sdl {

// What the input layer wants shown on top of the scene.
struct Overlay {
    const Element* highlighted = nullptr;  // the piece the keyboard points at
    const Element* pressed = nullptr;      // the control held down
    const Element* focused = nullptr;      // the text field being edited
    bool allSelected = false;              // its whole text is selected
};

class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Pictures are drawn for this many output pixels per canvas unit; a change redraws them.
    void setPixelScale(float pixelsPerUnit);
    float pixelScale() const { return scale_; }

    // Clears the output, draws the canvas background, the tree under `root` and the overlay.
    void draw(const Element& root, const Letterbox& box, double now, const Overlay& overlay);
    // The same picture kept on a canvas of its own between frames: only the places where
    // something changed are painted again, then the canvas is copied to the output. False (and
    // nothing copied) when nothing changed, unless `show` asks for the copy anyway (the window
    // lost what it showed).
    bool update(const Element& root, const Letterbox& box, double now, const Overlay& overlay,
                bool show = false);

    // The canvas at its reference size (1080 x 1920), whatever the window's, handed to `out` a
    // band of rows at a time: the kept canvas when it already is that picture, otherwise a
    // target made for this capture only. False when the drawing or `out` failed.
    bool capture(const Element& root, double now, const Overlay& overlay, ImageWriter& out);

    // Lets go of the pictures and texts kept for another scale (the screenshots', the window's
    // previous size) once they have not been wanted for a while, also while no frame is drawn.
    // Call once a frame, drawn or not.
    void tidy(double now);

    // Draws one known picture not drawn yet at this scale; false once all are. The window calls
    // it with time to spare in a frame, so opening a panel later finds its pictures ready.
    bool warmUp();

    // The last frame drew something that moves by itself with time (the turn arrow's bob, a
    // tumbling die, the glow of the moveable pieces, a caret): the next frame differs even if
    // the scene does not. Not for what lies under a panel that covers the canvas.
    bool animating() const { return animating_; }

    // The size, in canvas units, of the text `e` shows as it is drawn at this scale: its label,
    // or for a text field what the field shows; zero when nothing is drawn.
    Vec2 textExtent(const Element& e);

    std::size_t pictureCount() const { return pictures_.size(); }
    // Bytes of pixels the renderer keeps: pictures (both scales), background and canvas, texts.
    struct Kept {
        std::size_t pictures = 0, canvas = 0, texts = 0;
        std::size_t total() const { return pictures + canvas + texts; }
    };
    Kept kept() const;
    std::size_t keptBytes() const { return kept().total(); }
    double pictureSeconds() const { return pictureSeconds_; }  // spent drawing pictures so far

  private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float corner = 0;         // nine-slice corner in canvas units, 0 for whole pictures
        bool flatCentre = false;  // a nine-slice whose middle is one colour: filled, not stretched
        SDL_Color centre{255, 255, 255, 255};
    };
    const Tex* picture(const std::string& name);
    // The colour marks switch a whole set of pictures: the first picture of one set drawn lets
    // the other set go, so switching back and forth keeps one set.
    void keepOneMarkSet(const std::string& name);
    // Lets the kept pictures whose names `which` picks go, with their textures.
    template <class Which>
    void dropPictures(Which which);
    // Draws the pictures of `names` not drawn yet at this scale, several at a time.
    void drawAhead(const std::vector<std::string>& names);
    const Tex* keep(const std::string& name, const Image& image);
    Tex upload(const Image& image);
    static void release(std::unordered_map<std::string, Tex>& set, Tex& neutral);

    // One element to draw: where, in which group tint, what it looks like, where it lands.
    struct Item {
        const Element* e;
        WorldTransform t;
        Color groupTint;
        SDL_Rect bounds;     // output pixels
        std::uint64_t look;  // changes whenever its drawing would
        bool moving;         // drawn differently as time passes
    };
    struct Shown {
        std::uint64_t look;
        SDL_Rect bounds;
    };
    // One whole picture of the tree into the current target, texts not aged.
    void drawFrame(const Element& root, const Letterbox& box, double now, const Overlay& overlay);
    // The draw list of the tree under `root` in drawing order; `groupTint` is what tint groups
    // above add.
    void prepare(const Element& root, const Letterbox& box, double now, const Overlay& overlay);
    void collect(const Element& e, const WorldTransform& t, Color groupTint, double now,
                 const Overlay& overlay);
    SDL_Rect bounds(const Element& e, const WorldTransform& t);
    static SDL_Rect canvasRect(const Letterbox& box);
    void background(const SDL_Rect& region);
    // Adds `r` to the regions to paint, merged with those it overlaps.
    static void addRegion(std::vector<SDL_Rect>& regions, SDL_Rect r);
    // The blitter scales, turns or resamples what `item` draws (a cut through it is not exact).
    bool resampled(const Item& item);
    // Paints the background and the draw list's items that reach into `region`.
    void paint(const SDL_Rect& region, double now, const Overlay& overlay);
    void element(const Element& e, const WorldTransform& t, Color groupTint, double now,
                 const Overlay& overlay);
    void moveRing(const Element& piece, double now);
    // A whole picture turned by quarter turns or mirrored, drawn from a copy of it turned so;
    // false when it is upright and unmirrored, or turned by another angle.
    bool turnedQuarter(const std::string& name, const std::array<Vec2, 4>& world, SDL_Color colour);
    void pictureQuad(const Element& e, const std::string& sprite, const WorldTransform& t,
                     SDL_Color tint);
    void dice(const Element& e, const WorldTransform& t, double now, SDL_Color tint);
    void label(const std::string& text, const Label& style, Vec2 size, const WorldTransform& t,
               Color colour);
    const TextTexture* labelTexture(const std::string& text, const Label& style, Vec2 size);
    // What a text field draws: its text or placeholder, in its own style, in its padded box.
    struct FieldText {
        std::string text;
        Label style;
        Vec2 box;
    };
    static FieldText fieldText(const Element& e, bool focused);
    void inputField(const Element& e, const WorldTransform& t, double now, bool focused,
                    bool selected, float alpha);
    void highlight(const Element& e, double now);
    // A textured quad with the element's corners (world) and a sub-rectangle of the texture.
    void quad(SDL_Texture* texture, const std::array<Vec2, 4>& world, SDL_Color colour,
              bool snap = false, SDL_FRect uv = {0, 0, 1, 1});
    void nineSlice(const Tex& tex, const WorldTransform& t, Vec2 size, float corner,
                   SDL_Color colour);

    SDL_Renderer* renderer_;
    Letterbox box_;
    float scale_ = 0;
    std::unordered_map<std::string, Tex> pictures_;
    Tex neutral_;
    // The pictures of the scale used before, kept for a switch back (the screenshot's scale
    // and the window's alternate).
    float spareScale_ = 0;
    std::unordered_map<std::string, Tex> sparePictures_;
    Tex spareNeutral_;
    double spareSince_ = 0;                    // game time the spare set was last put aside
    double now_ = 0;                           // game time of the frame being drawn
    std::unordered_set<std::string> unknown_;  // names already reported as undrawn
    bool marksShown_ = false;                  // the colour marks' set of pictures on screen
    std::size_t warmed_ = 0;                   // known names looked at by warmUp at this scale
    TextCache text_;
    double pictureSeconds_ = 0;
    bool animating_ = false;
    bool drawnAhead_ = false;  // the first frame at this scale drew its pictures together
    std::vector<Item> items_;
    std::vector<std::int8_t> itemResampled_;  // this frame's answers of resampled(), -1 not asked
    std::size_t stillBefore_ = 0;  // items before this one lie under a panel over the canvas
    const Element* highlighted_ = nullptr;
    // The kept canvas and what it shows.
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    float shownScale_ = 0;
    Letterbox shownBox_;
    std::unordered_map<const Element*, Shown> shown_;
    bool highlightedBefore_ = false;
    SDL_Rect highlightBounds_{};
};

SDL_Color toSdl(Color c);

}  // namespace platform::sdl
