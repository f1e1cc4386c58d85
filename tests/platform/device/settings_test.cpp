// Settings from files and --set: typed, and errors that name file and line.
#include "platform/device/settings.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Settings, FilesAndOverridesLayerInOrder) {
    Settings s;
    ASSERT_TRUE(s.loadText("frame_time = 0.05\n[ads]\nlog = \"off\"\n", "data/settings.toml").ok());
    EXPECT_DOUBLE_EQ(s.getFloat("frame_time"), 0.05);
    EXPECT_EQ(s.getString("ads.log"), "off");
    ASSERT_TRUE(s.applyOverride("ads.log=on").ok());
    ASSERT_TRUE(s.applyOverride("frame_time=0.02").ok());
    EXPECT_EQ(s.getString("ads.log"), "on");
    EXPECT_DOUBLE_EQ(s.getFloat("frame_time"), 0.02);
    ASSERT_TRUE(s.applyOverride("more_games_url=").ok());
    EXPECT_EQ(s.getString("more_games_url"), "");
}

struct BadSetting {
    const char* text;
    const char* expected;
};

TEST(Settings, BadEntriesNameTheirFileAndLineAndChangeNothing) {
    const BadSetting cases[] = {
        {"\n\nframe_tme = 0.1\n", "user.toml:3: unknown setting \"frame_tme\""},
        {"frame_time = \"fast\"\n", "user.toml:1: setting \"frame_time\" takes a number"},
        {"culture = 5\n", "user.toml:1: setting \"culture\" takes a string"},
        {"culture = \"de-DE\"\nframe_time = [1]\n", "user.toml:2:"},
        {"frame_time = \n", "user.toml:1:"},
    };
    for (const BadSetting& c : cases) {
        Settings s;
        Status st = s.loadText(c.text, "user.toml");
        ASSERT_FALSE(st.ok()) << c.text;
        EXPECT_NE(st.error().find(c.expected), std::string::npos) << st.error();
        EXPECT_EQ(s.getString("culture"), "") << "a failed file applies nothing";
    }
}

TEST(Settings, BadOverridesAreRefused) {
    Settings s;
    EXPECT_FALSE(s.applyOverride("frame_time").ok());
    EXPECT_FALSE(s.applyOverride("=1").ok());
    EXPECT_FALSE(s.applyOverride("frame_time=abc").ok());
    EXPECT_FALSE(s.applyOverride("nope=1").ok());
}

}  // namespace
}  // namespace tb
