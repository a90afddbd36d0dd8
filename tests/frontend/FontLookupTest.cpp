// The label font is found the way the desktop finds fonts, and a file that does not load gives
// way to the next one, with one line saying which font was taken.
#include "frontend/FontLookup.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "frontend/Text.h"
#include "support/EnvVar.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::FontStyle;
using testing_support::EnvVar;
using testing_support::TempFolder;

// Any installed copy of the regular font, wherever the system keeps it.
std::string installedFont() {
    for (const std::string& path : platform::sdl::fontCandidates(FontStyle::Regular))
        if (path.ends_with("DejaVuSans.ttf")) return path;
    return {};
}

TEST(FontLookup, ADamagedFontInTheChosenFolderGivesWayToAnInstalledOne) {
    TempFolder folder;
    testing_support::writeFile(folder / "DejaVuSans.ttf", "not a font, only its name");
    const std::string fontDir = folder.path().string();
    const EnvVar dir("LUDO_FONT_DIR", fontDir.c_str());
    const auto candidates = platform::sdl::fontCandidates(FontStyle::Regular);
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates.front(), (folder / "DejaVuSans.ttf").string());

    platform::LogCapture log;
    platform::sdl::TextCache text(nullptr);
    EXPECT_TRUE(text.hasFont());
    EXPECT_TRUE(log.contains("cannot use the font " + (folder / "DejaVuSans.ttf").string()));
    EXPECT_EQ(log.count("text: font "), 1u);
    EXPECT_FALSE(log.contains("text: font " + folder.path().string()));
}

TEST(FontLookup, TheSystemsFontConfigurationIsAskedWhereverItKeepsTheFonts) {
    const std::string font = installedFont();
    if (font.empty()) GTEST_SKIP() << "no DejaVu Sans installed";
    TempFolder folder;
    fs::create_directory(folder / "fonts");
    fs::copy_file(font, folder / "fonts" / "Elsewhere.ttf");
    testing_support::writeFile(folder / "fonts.conf",
                               "<?xml version=\"1.0\"?><fontconfig><dir>" +
                                   (folder / "fonts").string() + "</dir><cachedir>" +
                                   (folder / "cache").string() + "</cachedir></fontconfig>");
    const std::string configFile = (folder / "fonts.conf").string();
    const EnvVar config("FONTCONFIG_FILE", configFile.c_str());
    const EnvVar noDir("LUDO_FONT_DIR", "");
    const auto candidates = platform::sdl::fontCandidates(FontStyle::Regular);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), (folder / "fonts" / "Elsewhere.ttf").string());
}

TEST(FontLookup, TheFirstCandidateThatLoadsIsTaken) {
    const auto loadsOnly = [](const std::string& good) {
        return [good](const std::string& path) { return path == good; };
    };
    EXPECT_EQ(platform::sdl::firstLoadable({"a", "b", "c"}, loadsOnly("b")), "b");
    EXPECT_EQ(platform::sdl::firstLoadable({"a", "b"}, loadsOnly("z")), "");
    EXPECT_EQ(platform::sdl::firstLoadable({}, loadsOnly("a")), "");
}

}  // namespace
