// The hook after a save that wrote the store: the web build copies its file
// system to IndexedDB there, so a missed call loses progress on reload and a
// call for an unchanged store costs a copy for nothing.
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

class PrefsSavedHook : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder_); }
    std::string prefsFile() {
        fs::create_directories(folder_);
        return (folder_ / "prefs").string();
    }
    const fs::path folder_ = fs::temp_directory_path() / ("tidebite-saved-hook-" + std::to_string(::getpid()));
};

TEST_F(PrefsSavedHook, RunsAfterEachSaveThatWroteAndNotForAnUnchangedStore) {
    test::EngineFixtureOptions o;
    o.withGameScripts = false;
    o.prefsPath = prefsFile();
    test::TestEngine t(o);
    int flushes = 0;
    t->setPrefsSavedHook([&] {
        ++flushes;
        EXPECT_TRUE(fs::exists(o.prefsPath)) << "the file is written before the hook runs";
    });

    t->prefs().setInt("isGdprDone", 1);
    t->savePrefs();
    EXPECT_EQ(flushes, 1);
    t->savePrefs();
    EXPECT_EQ(flushes, 1) << "nothing changed, nothing to copy";
    t->prefs().setString("timesaved", "now");
    t->savePrefs();
    EXPECT_EQ(flushes, 2);
}

TEST_F(PrefsSavedHook, NeverRunsForAStoreKeptInMemory) {
    test::EngineFixtureOptions o;
    o.withGameScripts = false;
    test::TestEngine t(o);
    int flushes = 0;
    t->setPrefsSavedHook([&] { ++flushes; });
    t->prefs().setInt("isGdprDone", 1);
    t->savePrefs();
    EXPECT_EQ(flushes, 0);
}

}  // namespace
}  // namespace tb
