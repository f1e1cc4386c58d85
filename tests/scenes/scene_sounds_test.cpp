// Every clip that the game's scenes name (the scripts take theirs from the
// scenes' fields) is in the clip table and its file loads; the table names
// no file that is missing.
#include "platform/audio/audio.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

TEST(SceneSounds, EveryClipTheScenesNameAndEveryFileTheTableNamesLoads) {
    test::TestEngine t;
    for (const char* scene : {"Start", "MainMenu", "LevelSelection", "LevelBoard", "Level1", "GameOver"}) {
        t.loadScene(scene);
        for (const std::string& line : t.logLines())
            EXPECT_EQ(line.find("plays silence"), std::string::npos) << scene << ": " << line;
    }
    SoundBank& bank = t->audio().sounds();
    EXPECT_GE(bank.clipNames().size(), 12u);
    for (const std::string& clip : bank.clipNames()) EXPECT_EQ(bank.problem(clip), "") << clip;
}

}  // namespace
}  // namespace tb
