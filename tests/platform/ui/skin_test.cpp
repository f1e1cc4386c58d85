// The skin file: a good one is read, and each kind of mistake in it is one
// line naming the file, the line and what is wrong.
#include "platform/ui/skin.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

// Line numbers below count from this text's first line.
const std::string kGood = R"(font = "assets/fonts/f.ttf"
[palette]
sea = "#1b6f9a"
[text]
caption = 22
[shape]
radius = 12
[looks]
button = { slice = 8 }
[sprites]
play = { look = "button", role = "sea" }
)";

// Gives a copy of kGood with the first match of `from` replaced. A `from` that kGood lacks fails
// the running test and leaves the copy unedited; EXPECT is used since ASSERT cannot return from a
// function that gives a value.
std::string with(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Skin, AGoodFileIsRead) {
    const Result<Skin> skin = parseSkin(kGood, "skin.toml");
    ASSERT_TRUE(skin) << skin.error();
    // The sprite's role "sea" leads to the palette's colour; its look "button" leads to the slice
    // of 8 checked last.
    const glm::vec3* fill = skin.value().fillOf("play");
    ASSERT_NE(fill, nullptr);
    // Channels are fractions of 255: 0x1b is 27, so r is about 0.106, and scaling back leaves only
    // float rounding to tolerate.
    EXPECT_NEAR(fill->r * 255.0f, 0x1b, 1e-3f);
    EXPECT_NEAR(fill->g * 255.0f, 0x6f, 1e-3f);
    EXPECT_NEAR(fill->b * 255.0f, 0x9a, 1e-3f);
    EXPECT_EQ(skin.value().sliceOf("play"), 8);
}

TEST(Skin, EachMistakeIsOneLineNamingWhere) {
    const struct {
        const char* what;
        // Owns its text, since with() returns a temporary that a pointer would outlive.
        std::string text;
        // A part of the message, not the whole: a line number is included where the mistake sits
        // on one line, so edits there must keep kGood's line count.
        const char* says;
    } cases[] = {
        {"a colour with other letters", with("#1b6f9a", "#12zzzz"), "skin.toml:3: a colour is written \"#rrggbb\""},
        {"a colour with a space", with("#1b6f9a", "# 1b6f9"), "skin.toml:3: a colour is written \"#rrggbb\""},
        {"a colour with a sign", with("#1b6f9a", "#-1b6f9"), "skin.toml:3: a colour is written \"#rrggbb\""},
        {"a colour too short", with("#1b6f9a", "#1b6f9"), "skin.toml:3: a colour is written \"#rrggbb\""},
        {"no palette", with("[palette]\nsea = \"#1b6f9a\"\n", ""), "no [palette] table"},
        {"a size that is not a number", with("caption = 22", "caption = \"big\""), "skin.toml:5: a number is expected"},
        {"a size that is not finite", with("caption = 22", "caption = nan"), "skin.toml:5: a number from 0 to 4096"},
        {"a size past any screen", with("caption = 22", "caption = 1e300"), "skin.toml:5: a number from 0 to 4096"},
        {"a negative size", with("caption = 22", "caption = -3"), "skin.toml:5: a number from 0 to 4096"},
        {"a sprite of no look", with("look = \"button\"", "look = \"knob\""),
         "skin.toml:11: sprite \"play\": no look \"knob\""},
        {"a sprite of no colour", with("role = \"sea\"", "role = \"sky\""),
         "skin.toml:11: sprite \"play\": no colour \"sky\""},
        {"no font", with("font = \"assets/fonts/f.ttf\"", ""), "\"font\" is missing"},
        {"not TOML", with("[looks]", "[looks"), "skin.toml:8:"},
    };
    for (const auto& c : cases) {
        const Result<Skin> skin = parseSkin(c.text, "skin.toml");
        // Stops the whole loop, as the checks below read error(), which needs a failed result.
        ASSERT_FALSE(skin) << c.what;
        EXPECT_NE(skin.error().find(c.says), std::string::npos) << c.what << ": " << skin.error();
        // Searching back from position 0 can match only at the very start, so this holds even for
        // cases whose `says` names no file.
        EXPECT_EQ(skin.error().rfind("skin.toml:", 0), 0u) << c.what << ": " << skin.error();
        EXPECT_EQ(skin.error().find('\n'), std::string::npos) << c.what << ": " << skin.error();
    }
}

}  // namespace
}  // namespace tb
