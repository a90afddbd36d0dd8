#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/LogAddress.h"
#include "engine/TempFolder.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Settings;
using testing_support::TempFolder;
using testing_support::writeFile;

class SettingsTest : public testing::Test {
  protected:
    void TearDown() override { Settings::reset(); }

    static bool warned(const LogCapture& log, const std::string& fragment) {
        return std::any_of(log.lines.begin(), log.lines.end(), [&](const auto& line) {
            return line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos;
        });
    }

    TempFolder folder;
};

TEST_F(SettingsTest, TheCoinKeyMaterialDefaultsToTheBuildValuesAndIsSecret) {
    EXPECT_EQ(Settings::get("coin.password"), "402817593");
    EXPECT_EQ(Settings::get("coin.salt"), "402817593");
    EXPECT_EQ(Settings::get("coin.iv"), "qzwvmplixtrbeojg");
    const auto keys = Settings::keys();
    for (const char* key : {"coin.password", "coin.salt", "coin.iv"}) {
        EXPECT_TRUE(Settings::isSecret(key)) << key;
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

TEST_F(SettingsTest, TheFileOverridesDefaultsAndSkipsWhatItCannotUse) {
    const auto file = folder / "settings.ini";
    writeFile(file,
              "\xEF\xBB\xBF# build settings\r\n"       // 1
              "; another comment\n"                    // 2
              "\n"                                     // 3
              "  coin.password =  hunter2 pass  \r\n"  // 4
              "coin.iv=\"abcdefghijklmnop\"\n"         // 5
              "coin.salt = short\n"                    // 6: fewer than 8 characters
              "coin.salt 12345678\n"                   // 7: no '='
              " = 12345678\n"                          // 8: no key
              "coin.pepper = 12345678\n"               // 9: unknown
              "[coin]\n");                             // 10: no sections
    LogCapture log;
    EXPECT_TRUE(Settings::load(file));

    EXPECT_EQ(Settings::get("coin.password"), "hunter2 pass");
    EXPECT_EQ(Settings::get("coin.iv"), "abcdefghijklmnop");
    EXPECT_EQ(Settings::get("coin.salt"), "402817593");
    EXPECT_TRUE(warned(log, "line 6"));
    EXPECT_TRUE(warned(log, "line 7"));
    EXPECT_TRUE(warned(log, "line 8"));
    EXPECT_TRUE(warned(log, "line 9"));
    EXPECT_TRUE(warned(log, "coin.pepper"));
    EXPECT_TRUE(warned(log, "line 10"));
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& line) { return line.level == LogLevel::Warning; }),
              5);
    // Secret values never reach the log, not even from lines that were rejected.
    for (const auto& line : log.lines)
        for (const char* secret : {"hunter2", "abcdefghijklmnop", "short", "12345678"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(SettingsTest, LoadingStartsAgainFromTheDefaults) {
    ASSERT_TRUE(Settings::set("coin.password", "from an earlier load"));
    const auto file = folder / "settings.ini";
    writeFile(file, "coin.iv = ponmlkjihgfedcba\n");
    ASSERT_TRUE(Settings::load(file));
    EXPECT_EQ(Settings::get("coin.password"), "402817593");
    EXPECT_EQ(Settings::get("coin.iv"), "ponmlkjihgfedcba");

    // A missing or unreadable file leaves only the defaults.
    EXPECT_FALSE(Settings::load(folder / "missing.ini"));
    EXPECT_EQ(Settings::get("coin.iv"), "qzwvmplixtrbeojg");
    ASSERT_TRUE(Settings::set("coin.iv", "ponmlkjihgfedcba"));
    LogCapture log;
    EXPECT_FALSE(Settings::load(folder.path()));
    EXPECT_TRUE(warned(log, folder.path().string()));
    EXPECT_EQ(Settings::get("coin.iv"), "qzwvmplixtrbeojg");
}

TEST_F(SettingsTest, SetChecksTheKeyAndTheValueAndResetUndoesIt) {
    LogCapture log;
    EXPECT_FALSE(Settings::set("coin.unknown", "x"));
    EXPECT_FALSE(Settings::set("coin.iv", "fifteen chars!!"));
    EXPECT_FALSE(Settings::set("coin.iv", "sixteen çhars!!"));  // 16 bytes, not ASCII
    EXPECT_FALSE(Settings::set("coin.salt", "1234567"));
    EXPECT_EQ(Settings::get("coin.iv"), "qzwvmplixtrbeojg");
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& line) { return line.level == LogLevel::Warning; }),
              4);

    EXPECT_TRUE(Settings::set("coin.salt", "12345678"));
    EXPECT_TRUE(Settings::set("coin.password", ""));
    EXPECT_EQ(Settings::get("coin.salt"), "12345678");
    EXPECT_EQ(Settings::get("coin.password"), "");
    Settings::reset();
    EXPECT_EQ(Settings::get("coin.salt"), "402817593");
    EXPECT_EQ(Settings::get("coin.password"), "402817593");
}

// The document's addresses may carry a login or a token; the log shows where, never with what.
TEST_F(SettingsTest, AddressesAreLoggedWithoutTheirLoginOrQuery) {
    LogCapture log;
    ASSERT_TRUE(
        Settings::set("remote.desktop_url", "https://usr5:hunter2@cfg.test/doc.json?t=tok9"));
    ASSERT_TRUE(Settings::set("remote.endpoint", "https://key7@cfg.test/bucket/#frag"));
    EXPECT_EQ(Settings::get("remote.desktop_url"), "https://usr5:hunter2@cfg.test/doc.json?t=tok9");
    EXPECT_TRUE(log.contains("\"remote.desktop_url\" = \"https://cfg.test/doc.json\""));
    EXPECT_TRUE(log.contains("\"remote.endpoint\" = \"https://cfg.test/bucket/\""));
    for (const char* secret : {"hunter2", "usr5", "tok9", "key7", "frag"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST(LogAddress, DropsTheLoginTheQueryAndTheFragmentOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://u:p@host:8443/a/b.json?x=1#y", "https://host:8443/a/b.json"},
        {"https://u@host", "https://host"},
        {"https://host/a@b/c", "https://host/a@b/c"},  // an @ in the path is no login
        {"file:///srv/doc.json?x", "file:///srv/doc.json"},
        {"u:p@host/doc?x", "host/doc"},
        {"https://a@b@host/doc", "https://host/doc"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(platform::addressForLog(in), out) << in;
}

TEST_F(SettingsTest, AnUnknownKeyReadsAsEmptyWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Settings::get("no.such.key"), "");
    EXPECT_FALSE(Settings::isKnown("no.such.key"));
    EXPECT_TRUE(warned(log, "no.such.key"));
}

}  // namespace
