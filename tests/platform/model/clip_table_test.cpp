// The clip table: a model's section over the default one, and a wrong entry
// as one line naming the file and the key.
#include "platform/model/clip_table.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Both tests hand ClipTable::parse short texts with the name "clips.toml", so no file is read.
// This one looks at the merged rules through rulesFor; the next expects parsing to fail and
// compares the start of the error, which that name heads.
TEST(ClipTable, AModelSectionChangesOnlyWhatItNames) {
    Result<ClipTable> t = ClipTable::parse(R"(
[default]
pace_parameter = "Speed"
pace_at = 3.0
stopped = "Swim"
[default.clips]
Swim = "Swim"
Bite = { clip = "Chomp", pace = 2.0, loop = false, weight = 0.5 }
[swimmer]
pace_at = 0.8
[swimmer.clips]
Swim = "Breast"
)",
                                           "clips.toml");
    ASSERT_TRUE(t) << t.error();
    // No section has this name, so the default rules come back.
    const ClipRules& d = t->rulesFor("anything");
    EXPECT_EQ(d.find("Swim")->clip, "Swim");
    EXPECT_EQ(d.find("Bite")->clip, "Chomp");
    EXPECT_FLOAT_EQ(d.find("Bite")->pace, 2.0f);
    EXPECT_FALSE(d.find("Bite")->loop);
    EXPECT_FLOAT_EQ(d.find("Bite")->weight, 0.5f);
    // Swim is given as a bare string, which sets the clip alone; its weight stays at 1.
    EXPECT_FLOAT_EQ(d.find("Swim")->weight, 1.0f);
    EXPECT_EQ(d.find("Nothing"), nullptr);
    const ClipRules& s = t->rulesFor("swimmer");
    EXPECT_EQ(s.find("Swim")->clip, "Breast");
    // Clips merge one by one: swimmer's own clips table names just Swim, yet Bite still comes
    // through from the default. Likewise pace_at turns from 3.0 to 0.8 while the other settings
    // stay.
    EXPECT_EQ(s.find("Bite")->clip, "Chomp");
    EXPECT_FLOAT_EQ(s.paceAt, 0.8f);
    EXPECT_EQ(s.paceParameter, "Speed");
    EXPECT_EQ(s.stopped, "Swim");
}

TEST(ClipTable, AWrongEntryIsOneLine) {
    // Each text holds one mistake, and says is the start of the expected message. The pace 1e30 is
    // finite and still refused, so testing for inf and nan alone would not be enough.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[default]\npace_at = -1\n", "clips.toml: default.pace_at must be a positive number"},
        {"[default]\nspeed = 1\n", "clips.toml: default has no setting \"speed\""},
        // A pace of inf or nan made a clip's time NaN, which then indexed past its keys.
        {"[default.clips]\nSwim = { clip = \"S\", pace = inf }\n",
         "clips.toml: default.clips.Swim.pace must be a number"},
        {"[default.clips]\nSwim = { clip = \"S\", pace = nan }\n",
         "clips.toml: default.clips.Swim.pace must be a number"},
        {"[default.clips]\nSwim = { clip = \"S\", pace = 1e30 }\n",
         "clips.toml: default.clips.Swim.pace must be a number"},
        {"[default.clips]\nSwim = { clip = \"S\", weight = nan }\n", "clips.toml: default.clips.Swim.weight must be"},
        {"[default]\npace_at = inf\n", "clips.toml: default.pace_at must be a positive number"},
        {"[default]\nleast_pace = nan\n", "clips.toml: default.least_pace must be a positive number"},
        {"[default.clips]\nSwim = 3\n", "clips.toml: default.clips.Swim must name a clip"},
        {"[shark]\nstopped = 2\n", "clips.toml: shark.stopped must be a string"},
        {"oops = 1\n", "clips.toml: oops must be a section"},
        {"[default\n", "clips.toml:1:"},
        {"[default]\n\xc3\xa9 = 1\n", "clips.toml:2: a non-ASCII character"},
    };
    for (const auto& c : cases) {
        Result<ClipTable> t = ClipTable::parse(c.text, "clips.toml");
        // Has to stop the test here, as the lines below read an error that a successful parse does
        // not have.
        ASSERT_FALSE(t) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this compares a
        // prefix; whatever follows "clips.toml:1:" is left free.
        EXPECT_EQ(t.error().rfind(c.says, 0), 0u) << t.error();
        EXPECT_EQ(t.error().find('\n'), std::string::npos) << t.error();
    }
}

}  // namespace
}  // namespace tb
