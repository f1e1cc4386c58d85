// The power goes out at every change of a save, and the disk comes back in
// every way it could: each unsynced name there or not, each unsynced write
// dropped or torn, each folder made and not yet synced into its parent
// there or not. A fresh start must then see the old store or the new one
// whole, and the new one for certain once the save has said it is done.
// Every fsync of a save is needed for this: without the temp file's, a
// finished save can come back torn; without the folder's, it can come back
// old; without the parent's on a fresh install, it can come back empty.
#include "platform/prefs/prefs_store.h"

#include "power_cut_disk.h"
#include "prefs_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tb {
namespace {

using namespace prefs_test;

const std::string kPath = "/saves/prefs";

PrefsContents store(int keys, int value) {
    PrefsContents c;
    for (int k = 0; k < keys; ++k)
        c[fmt::format("key{}", k)] = k % 2 ? PrefsValue(value) : PrefsValue(fmt::format("v{}", value));
    return c;
}

PrefsContents loadOn(PowerCutDisk& disk, const PrefsContents& shape) {
    Log log;
    log.setStderr(false);
    PrefsStore s(kPath, log, &disk);
    s.load();
    return readBack(s, shape);
}

bool saveOn(PowerCutDisk& disk, const PrefsContents& contents) {
    Log log;
    log.setStderr(false);
    PrefsStore s(kPath, log, &disk);
    s.load();
    fill(s, contents);
    return s.save();
}

// Every disk the power cut at `step` can leave; false once `step` is past the save.
bool everyDiskAfterACut(PowerCutDisk disk, const PrefsContents& old, const PrefsContents& next, int step) {
    const PrefsContents shape = store(static_cast<int>(next.size()) + 1, 0);
    disk.cutPowerAt(step);
    const bool done = saveOn(disk, next);
    const std::vector<std::string> unsettled = disk.unsettledNames();
    for (unsigned kept = 0; kept < (1u << unsettled.size()); ++kept) {
        for (auto lost : {PowerCutDisk::LostWrite::Dropped, PowerCutDisk::LostWrite::Torn}) {
            SCOPED_TRACE(fmt::format("kept new names {:b} of {}, {} lost", kept, fmt::join(unsettled, " "),
                                     lost == PowerCutDisk::LostWrite::Torn ? "torn" : "dropped"));
            PowerCutDisk after = disk.afterPowerCut(kept, lost);
            const PrefsContents seen = loadOn(after, shape);
            if (done) {
                EXPECT_EQ(seen, next) << "a save that said it was done is lost";
            } else {
                EXPECT_TRUE(seen == old || seen == next) << "neither the old store nor the new";
            }
            // The start after the cut saves over whatever was left.
            const PrefsContents later = store(static_cast<int>(next.size()), 9);
            EXPECT_TRUE(saveOn(after, later));
            EXPECT_EQ(loadOn(after, shape), later);
        }
    }
    return disk.powerWasCut();
}

TEST(PrefsPowerCutSweep, EveryCutOfEverySaveLeavesTheOldOrTheNewStore) {
    for (int keys : {1, 4, 24}) {
        for (int savedBefore = 0; savedBefore <= 2; ++savedBefore) {
            PowerCutDisk disk;
            for (int i = 1; i <= savedBefore; ++i) ASSERT_TRUE(saveOn(disk, store(keys, i)));
            const PrefsContents old = savedBefore ? store(keys, savedBefore) : PrefsContents{};
            const PrefsContents next = store(keys + 1, 5);
            for (int step = 0;; ++step) {
                SCOPED_TRACE(fmt::format("{} keys, {} saves before, power cut at change {}", keys, savedBefore, step));
                if (!everyDiskAfterACut(disk, old, next, step)) break;
            }
        }
    }
}

}  // namespace
}  // namespace tb
