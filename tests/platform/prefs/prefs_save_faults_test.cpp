// A save that fails or is killed at any step must leave, for the next start,
// the old contents or the new ones: never a mix, never nothing.
#include "platform/prefs/prefs_file_format.h"
#include "platform/prefs/prefs_store.h"

#include "faulty_file_ops.h"
#include "prefs_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

namespace tb {
namespace {

using namespace prefs_test;

// Each key differs between the sets below, and "added" exists only in kNew, so a mix of two saves
// equals none of them.
const PrefsContents kShape = {{"level", 0}, {"name", std::string()}, {"coins", 0}, {"added", 0}};
const PrefsContents kOlder = {{"level", 1}, {"name", std::string("older")}, {"coins", 10}};
const PrefsContents kOld = {{"level", 2}, {"name", std::string("old")}, {"coins", 20}};
const PrefsContents kNew = {{"level", 3}, {"name", std::string("new")}, {"coins", 30}, {"added", 1}};

void saveForReal(const std::string& path, const PrefsContents& contents) {
    Log log;
    log.setStderr(false);
    PrefsStore store(path, log);
    store.load();
    fill(store, contents);
    ASSERT_TRUE(store.save());
}

// A main file and a backup, as after a few sessions of play.
void playedBefore(const std::string& path) {
    // Leaves kOld as the main file and kOlder as its backup.
    saveForReal(path, kOlder);
    saveForReal(path, kOld);
}

// A missing file counts as not good. Only the header is checked against the body, not the values.
bool isGoodPrefsFile(const std::string& path) {
    std::optional<std::string> bytes = readBytes(path);
    std::string_view body;
    return bytes && checkPrefsFile(*bytes, body) == PrefsFileCheck::Good;
}

bool mentions(const std::string& line, const std::string& what) { return line.find(what) != std::string::npos; }

TEST(PrefsSaveFaults, AFailedStepKeepsTheDiskGoodAndTheNextSaveRetries) {
    for (std::errc error : {std::errc::no_space_on_device, std::errc::read_only_file_system, std::errc::io_error}) {
        // Has no upper bound: the loop ends at the first step number the save never reaches, so a
        // step added to the save is covered without a change here. Each round starts from a fresh
        // folder.
        for (int step = 0;; ++step) {
            TempFolder folder;
            const std::string path = folder.file("prefs");
            playedBefore(path);
            FaultyFileOps ops;
            Log log;
            LogLines lines(log);
            PrefsStore store(path, log, &ops);
            store.load();
            fill(store, kNew);

            // Armed after the load and the fill, so the fault is aimed at the save.
            ops.failOperation(step, error);
            bool saved = store.save();
            if (!ops.faultHit()) {  // past the last step: a clean save
                EXPECT_TRUE(saved);
                EXPECT_EQ(loadFresh(path, kShape), kNew);
                break;
            }
            // Valid only once the fault was hit; before that there may be no change with this
            // number.
            SCOPED_TRACE(ops.changes()[step]);
            EXPECT_FALSE(saved);
            EXPECT_TRUE(store.dirty());
            // A failed save must not cost the player the values held in memory.
            EXPECT_EQ(readBack(store, kShape), kNew);
            ASSERT_EQ(lines.errors().size(), 1u);
            EXPECT_TRUE(mentions(lines.errors()[0], path)) << lines.errors()[0];
            EXPECT_TRUE(mentions(lines.errors()[0], std::make_error_code(error).message())) << lines.errors()[0];

            PrefsContents seen = loadFresh(path, kShape);
            // Either is right, as the step may fail before or after the new file takes its name.
            EXPECT_TRUE(seen == kOld || seen == kNew);
            EXPECT_TRUE(isGoodPrefsFile(path));
            EXPECT_TRUE(isGoodPrefsFile(path + ".bak"));
            // The exact list proves that a failed save removes its temp file. The lock file is
            // meant to stay.
            EXPECT_EQ(folder.names(), (std::vector<std::string>{"prefs", "prefs.bak", "prefs.lock"})) << "leftovers";

            // The same store tries again with the fault gone, without being filled anew.
            ops.reset();
            EXPECT_TRUE(store.save());
            EXPECT_EQ(loadFresh(path, kShape), kNew);
        }
    }
}

// Stopping after step N with no clean-up is what a kill or a power cut does.
TEST(PrefsSaveFaults, AKilledSaveLeavesTheOldOrTheNewContents) {
    // The first save also has to create its folders and has no old file to protect.
    for (bool firstEverSave : {true, false}) {
        for (int step = 0;; ++step) {
            TempFolder folder;
            const std::string path = folder.file(firstEverSave ? "new/folders/prefs" : "prefs");
            if (!firstEverSave) playedBefore(path);
            FaultyFileOps ops;
            Log log;
            LogLines lines(log);
            auto store = std::make_unique<PrefsStore>(path, log, &ops);
            store->load();
            fill(*store, kNew);
            ops.crashAt(step);
            // The result is ignored, since a killed process reports nothing.
            store->save();
            store.reset();  // a killed process lets go of its lock
            if (!ops.faultHit()) break;
            SCOPED_TRACE(ops.changes()[step]);

            Log nextLog;
            LogLines nextLines(nextLog);
            // Runs on the real file operations, as the next start would.
            PrefsStore restarted(path, nextLog);
            restarted.load();
            PrefsContents seen = readBack(restarted, kShape);
            if (firstEverSave) {
                // Here the old contents are no contents, so empty is allowed.
                EXPECT_TRUE(seen.empty() || seen == kNew);
            } else {
                EXPECT_TRUE(seen == kOld || seen == kNew);
            }
            // A killed save must not look like damage to the next start.
            EXPECT_TRUE(nextLines.errors().empty()) << nextLines.errors()[0];

            // Whatever the dead save left behind does not stop the next one.
            restarted.setInt("added", 2);
            ASSERT_TRUE(restarted.save()) << nextLines.errors().back();
            // Neither set holds 2 for this key, so the value can only come from this last save.
            EXPECT_EQ(loadFresh(path, kShape).at("added"), PrefsValue(2));
        }
    }
}

TEST(PrefsSaveFaults, ReadOnlyFolderFailsEverySaveUntilItIsWritable) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    playedBefore(path);
    FaultyFileOps ops;
    Log log;
    LogLines lines(log);
    PrefsStore store(path, log, &ops);
    store.load();
    fill(store, kNew);

    // Fails each operation from the first one on, not just one, so the clean-up after a failed
    // save fails as well.
    ops.failFrom(0, std::errc::read_only_file_system);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    // Said once, clean-up failures included; the repeats are counted.
    EXPECT_EQ(lines.errors().size(), 1u);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(readBack(store, kShape), kNew);
    EXPECT_EQ(loadFresh(path, kShape), kOld);
    // The backup is still the older store: failed saves must not push it out, however often they
    // repeat.
    EXPECT_EQ(loadFresh(path + ".bak", kShape), kOlder);

    ops.reset();
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(loadFresh(path, kShape), kNew);
    // Of the three failures the first was logged at once. The other two are reported in a single
    // line when a save works again, which makes two lines in all.
    ASSERT_EQ(lines.errors().size(), 2u);
    EXPECT_TRUE(mentions(lines.errors()[1], "2 more saves")) << lines.errors()[1];
}

// Needs no faulty operations: a plain file stands where a folder is needed, which fails for any
// user, even one whom permissions do not stop.
TEST(PrefsSaveFaults, RealFailureNamesTheFileAndTheStep) {
    TempFolder folder;
    writeBytes(folder.file("not-a-folder"), "x");
    const std::string path = folder.file("not-a-folder/prefs");
    Log log;
    LogLines lines(log);
    PrefsStore store(path, log);
    store.setInt("k", 1);
    EXPECT_FALSE(store.save());
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_TRUE(mentions(lines.errors()[0], path)) << lines.errors()[0];
    EXPECT_TRUE(mentions(lines.errors()[0], "writing")) << lines.errors()[0];
    EXPECT_EQ(store.getInt("k"), 1);
}

// The writer never writes what the loader refuses: a store grown past the
// bound is not saved (one line, the last good file kept) and a store back
// under it saves again. Before, the file was written, and the next start
// moved it and its backup aside and began empty.
TEST(PrefsSaveFaults, AStorePastTheBoundIsNotSavedAndTheLastGoodFileIsKept) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    Log log;
    LogLines lines(log);
    PrefsStore store(path, log);
    store.load();
    store.setInt("level", 4);
    ASSERT_TRUE(store.save());
    const std::string filler(1000, 'x');
    const int keys = static_cast<int>(kMaxStoreBytes / filler.size()) + 1;
    for (int k = 0; k < keys; ++k) store.setString(fmt::format("big{}", k), filler);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_TRUE(mentions(lines.errors()[0], "past the 1024 KiB a save may hold")) << lines.errors()[0];
    EXPECT_EQ(loadFresh(path, {{"level", 0}, {"big0", ""}}), (PrefsContents{{"level", 4}}));
    EXPECT_EQ(store.getString("big0"), filler) << "kept in memory";

    // Just under the bound is written, and the next start reads it whole.
    for (int k = keys - 40; k < keys; ++k) store.setString(fmt::format("big{}", k), "");
    ASSERT_TRUE(store.save());
    EXPECT_LE(readBytes(path)->size(), kMaxStoreBytes);
    EXPECT_EQ(loadFresh(path, {{"level", 0}, {"big0", ""}}), (PrefsContents{{"level", 4}, {"big0", filler}}));
}

}  // namespace
}  // namespace tb
