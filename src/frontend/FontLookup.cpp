#include "frontend/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

const char* dejaVuFile(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontStyle::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
        default:
            return "DejaVuSans.ttf";
    }
}

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// The files the font configuration offers for DejaVu Sans in `style`, best match first (it
// falls back to other sans-serif families when DejaVu is not installed).
std::vector<std::string> configuredFonts(FontStyle style) {
    std::vector<std::string> files;
    // A configuration of our own for this lookup: it reads FONTCONFIG_FILE and the like as the
    // library always does, and leaves no global state behind.
    std::unique_ptr<FcConfig, ConfigFree> config(FcInitLoadConfigAndFonts());
    if (!config) return files;
    std::unique_ptr<FcPattern, PatternFree> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans")));
    if (!pattern) return files;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldItalic;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetFree> sorted(
        FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return files;
    // The first few matches are enough to get past a broken file or two.
    constexpr int kTried = 8;
    for (int i = 0; i < sorted->nfont && static_cast<int>(files.size()) < kTried; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            file != nullptr)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    return files;
}

}  // namespace

std::vector<std::string> fontCandidates(FontStyle style) {
    std::vector<std::string> candidates;
    const auto add = [&](const std::string& path) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec) &&
            std::find(candidates.begin(), candidates.end(), path) == candidates.end())
            candidates.push_back(path);
    };
    const char* file = dejaVuFile(style);
    if (const char* dir = std::getenv("LUDO_FONT_DIR"); dir != nullptr && *dir != '\0')
        add((fs::path(dir) / file).string());
    for (const std::string& path : configuredFonts(style))
        add(path);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                            "/usr/share/fonts/dejavu", "/usr/local/share/fonts"})
        add((fs::path(dir) / file).string());
    return candidates;
}

std::string firstLoadable(const std::vector<std::string>& candidates,
                          const std::function<bool(const std::string&)>& loads) {
    for (const std::string& path : candidates)
        if (loads(path)) return path;
    return {};
}

}  // namespace platform::sdl
