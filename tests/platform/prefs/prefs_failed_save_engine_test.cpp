// A save that cannot reach the disk must not stop the game: the engine logs
// one line, keeps the store in memory, keeps running frames, and the save
// after the disk comes back writes everything.
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"

#include "prefs_test_support.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tb {
namespace {

using namespace prefs_test;

TEST(PrefsFailedSaveInEngine, TheGameGoesOnAndTheNextSaveWritesEverything) {
    TempFolder folder;
    // A plain file where the store's folder should be: every save fails for real.
    writeBytes(folder.file("blocked"), "x");
    const std::string path = folder.file("blocked/prefs");
    test::EngineFixtureOptions o;
    o.prefsPath = path;
    test::TestEngine engine(o);
    engine.loadText("[[object]]\nname = \"Thing\"\n");
    engine->prefs().setInt("LevelCondition", 7);
    engine->prefs().setString("name", "kept");

    engine->savePrefs();
    engine->savePrefs();
    // One line naming the folder at the start; the failed saves add nothing to it.
    EXPECT_EQ(engine.linesContaining("prefs:"), 1);
    EXPECT_EQ(engine.linesContaining("folder " + folder.file("blocked") + ": " + folder.file("blocked") + " is a file"),
              1);
    const auto framesBefore = engine->clock().frameCount();
    engine.frames(120);
    EXPECT_EQ(engine->clock().frameCount(), framesBefore + 120);
    engine.at("Thing");
    EXPECT_EQ(engine->prefs().getInt("LevelCondition"), 7);

    std::filesystem::remove(folder.file("blocked"));
    engine->savePrefs();
    EXPECT_EQ(loadFresh(path, {{"LevelCondition", 0}, {"name", std::string()}}),
              (PrefsContents{{"LevelCondition", 7}, {"name", std::string("kept")}}));
}

}  // namespace
}  // namespace tb
