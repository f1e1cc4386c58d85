// Settings from files and --set: typed, and errors that name file and line.
#include "platform/device/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace tb {
namespace {

// Feeds settings from text, from files and from key=value overrides into one Settings object, and
// reads them back through typed getters. A later source replaces the value of an earlier one, and
// a refusal comes back as a Status whose text is compared here. A file has its minimum and maximum
// delays compared as it loads, but overrides arrive singly and need checkOrder after the last of
// them. The closing test compares the printed list with the declared keys.
TEST(Settings, FilesAndOverridesLayerInOrder) {
    Settings s;
    // A key inside a TOML table is reached by its dotted name, so log under [ads] becomes
    // "ads.log".
    ASSERT_TRUE(s.loadText("frame_time = 0.05\n[ads]\nlog = \"off\"\n", "data/settings.toml").ok());
    EXPECT_DOUBLE_EQ(s.getFloat("frame_time"), 0.05);
    EXPECT_EQ(s.getString("ads.log"), "off");
    ASSERT_TRUE(s.applyOverride("ads.log=on").ok());
    ASSERT_TRUE(s.applyOverride("frame_time=0.02").ok());
    EXPECT_EQ(s.getString("ads.log"), "on");
    EXPECT_DOUBLE_EQ(s.getFloat("frame_time"), 0.02);
    // Nothing after the equals sign is a valid empty string for a string setting; leaving out the
    // sign itself is an error.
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
        {"[ads.first]\nfill_rate = 1.5\n", "user.toml:2: setting \"ads.first.fill_rate\" takes a number from 0 to 1"},
        {"[ads.second]\n\nfill_rate = -0.1\n",
         "user.toml:3: setting \"ads.second.fill_rate\" takes a number from 0 to 1"},
        {"[ads.first]\ndelay_min = -1\n", "user.toml:2: setting \"ads.first.delay_min\" takes a number from 0"},
        {"[ads.first]\ndelay_max = inf\n", "user.toml:2: setting \"ads.first.delay_max\" takes a number from 0"},
        {"[ads.first]\ndelay_max = nan\n", "user.toml:2: setting \"ads.first.delay_max\" takes a number from 0"},
        {"frame_time = nan\n", "user.toml:1: setting \"frame_time\" takes a finite number"},
        {"[ads.first]\ndelay_max = 2\ndelay_min = 3\n",
         "user.toml:3: setting \"ads.first.delay_min\" (3) is above \"ads.first.delay_max\" (2)"},
        {"[ads.second]\ndelay_max = 0.1\n", "user.toml:2: setting \"ads.second.delay_min\" (0.5) is above"},
    };
    for (const BadSetting& c : cases) {
        Settings s;
        Status st = s.loadText(c.text, "user.toml");
        ASSERT_FALSE(st.ok()) << c.text;
        // Only a part of the message has to match, which lets the cases with a bare "user.toml:1:"
        // leave the rest of the wording open.
        EXPECT_NE(st.error().find(c.expected), std::string::npos) << st.error();
        // One case sets a valid culture before its bad frame_time; finding culture still empty
        // shows that entries ahead of the error are dropped too.
        EXPECT_EQ(s.getString("culture"), "") << "a failed file applies nothing";
    }
}

TEST(Settings, BadOverridesAreRefused) {
    Settings s;
    EXPECT_FALSE(s.applyOverride("ads.first.fill_rate=2").ok());
    EXPECT_FALSE(s.applyOverride("ads.first.delay_min=nan").ok());
    // Set one by one, the pair is judged once all are in.
    ASSERT_TRUE(s.applyOverride("ads.first.delay_min=3").ok());
    // The minimum of 3 was accepted on its own, though it is above the default maximum; only this
    // check compares the two. Raising the maximum to 4 settles it.
    EXPECT_FALSE(s.checkOrder("--set").ok());
    ASSERT_TRUE(s.applyOverride("ads.first.delay_max=4").ok());
    EXPECT_TRUE(s.checkOrder("--set").ok());
    EXPECT_FALSE(s.applyOverride("frame_time").ok());
    EXPECT_FALSE(s.applyOverride("=1").ok());
    EXPECT_FALSE(s.applyOverride("frame_time=abc").ok());
    EXPECT_FALSE(s.applyOverride("nope=1").ok());
}

// A settings file that is there but cannot be read is not taken for a missing one.
TEST(Settings, AnUnreadableFileIsAnErrorNamingIt) {
    std::string pattern = testing::TempDir() + "settings-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so the path may be copied only after
    // this call.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const std::string folder = pattern;
    Settings s;
    const Status st = s.loadFile(folder);  // a folder where the file should be
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.error().find(std::string(folder) + ": cannot be read"), std::string::npos) << st.error();
    // A file that does not exist is no error, so having no settings file is a normal state.
    EXPECT_TRUE(s.loadFile(std::string(folder) + "/missing.toml").ok());
    ::rmdir(folder.c_str());
}

}  // namespace
}  // namespace tb

// --list-settings: every declared key on a line of its own with its kind and
// default, its range where it has one, and its meaning on the next line.
TEST(Settings, TheListNamesEveryDeclaredKeyWithItsKindDefaultAndMeaning) {
    const tb::Settings settings;
    const std::string list = settings.describeAll();
    // Indexed by the value kindOf returns, so the order here must follow that enumeration.
    const char* const kinds[] = {"bool", "int", "float", "string"};
    // With no keys the loop below would pass without checking anything.
    ASSERT_FALSE(settings.keys().empty());
    for (const std::string& key : settings.keys()) {
        const std::string head = "\n" + key + " (" + kinds[settings.kindOf(key)] + ", default ";
        // The newline put before both strings ties the match to the start of a line, the first one
        // included; without it a key could match the tail of a longer dotted one.
        const auto at = ("\n" + list).find(head);
        ASSERT_NE(at, std::string::npos) << key << " is not listed:\n" << list;
        // The position was found in the copy with the extra newline, so in the list itself it
        // falls on the key's first letter.
        const auto meaning = list.find("\n    ", at);
        EXPECT_NE(meaning, std::string::npos) << key << " has no meaning line";
    }
    EXPECT_NE(list.find("ads.first.fill_rate (float, default 1, 0 to 1)"), std::string::npos) << list;
    EXPECT_NE(list.find("ads.first.delay_min (float, default 0.5, 0 to 86400, not above ads.first.delay_max)"),
              std::string::npos)
        << list;
}
