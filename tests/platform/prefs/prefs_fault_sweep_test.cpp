// Every step of a save (create the folder, write, fsync, link the backup,
// rename, folder fsync) failed or killed in turn, for stores of every size
// from one key to a few dozen, with a main file and a backup already on disk,
// with only a main file, or with nothing yet: each time a fresh start must
// see the old store or the new one whole, and the next save must go through.
#include "platform/prefs/prefs_store.h"

#include "faulty_file_ops.h"
#include "prefs_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tb {
namespace {

using namespace prefs_test;

constexpr int kLargestStore = 24;

// The store before the save holds keys 0..n-1 with one value; the save
// rewrites all of them and adds key n, so a mix of the two is never equal to
// either.
PrefsContents store(int keys, int value) {
    PrefsContents c;
    for (int k = 0; k < keys; ++k)
        c[fmt::format("key{}", k)] = k % 3 == 0 ? PrefsValue(fmt::format("v{}", value)) : value;
    return c;
}

PrefsContents shapeOf(int keys) { return store(keys, 0); }

void saveClean(const std::string& path, const PrefsContents& contents) {
    Log log;
    log.setStderr(false);
    PrefsStore s(path, log);
    s.load();
    fill(s, contents);
    ASSERT_TRUE(s.save());
}

struct Fault {
    const char* name;
    std::optional<std::errc> error;    // none: the process is killed
    bool andEveryLaterChange = false;  // a disk that fills up and stays full
};

const Fault kFaults[] = {
    {"full disk", std::errc::no_space_on_device},
    {"read-only", std::errc::read_only_file_system},
    {"i/o error", std::errc::io_error},
    {"disk fills up", std::errc::no_space_on_device, true},
    {"killed", std::nullopt},
};

// Runs one save with `fault` at change `step`; false once the step is past
// the save's last change.
bool saveWithFault(const std::string& path, const PrefsContents& old, const PrefsContents& next, const Fault& fault,
                   int step) {
    FaultyFileOps ops;
    Log log;
    log.setStderr(false);
    PrefsStore s(path, log, &ops);
    s.load();
    fill(s, next);
    if (fault.error && fault.andEveryLaterChange) {
        ops.failFrom(step, *fault.error);
    } else if (fault.error) {
        ops.failOperation(step, *fault.error);
    } else {
        ops.crashAt(step);
    }
    const bool saved = s.save();
    if (!ops.faultHit()) return false;
    SCOPED_TRACE(ops.changes()[step]);
    EXPECT_FALSE(saved);
    const PrefsContents seen = loadFresh(path, shapeOf(kLargestStore + 1));
    EXPECT_TRUE(seen == old || seen == next);
    if (fault.error) {  // the game still holds the new store and retries
        EXPECT_EQ(readBack(s, shapeOf(kLargestStore + 1)), next);
        ops.reset();
        EXPECT_TRUE(s.save());
        EXPECT_EQ(loadFresh(path, shapeOf(kLargestStore + 1)), next);
    }
    return true;
}

// What is on disk before the faulty save.
enum class Before { MainAndBackup, MainOnly, NothingYet };

// One slice of the sweep: one state on disk and one kind of fault, every size
// and every step. The slices are independent, so ctest runs them side by side.
struct SweepSlice {
    Before before;
    const Fault* fault;
    std::string name;
};

inline void PrintTo(const SweepSlice& s, std::ostream* os) { *os << s.name; }

std::vector<SweepSlice> sweepSlices() {
    const std::pair<Before, const char*> befores[] = {{Before::MainAndBackup, "MainAndBackup"},
                                                      {Before::MainOnly, "MainOnly"},
                                                      {Before::NothingYet, "NothingYet"}};
    std::vector<SweepSlice> slices;
    for (const auto& [before, beforeName] : befores) {
        for (const Fault& fault : kFaults) {
            std::string name = fmt::format("{}_{}", beforeName, fault.name);
            for (char& c : name) {
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            }
            slices.push_back({before, &fault, name});
        }
    }
    return slices;
}

// Every slice together must reach at least this many injected faults, as the
// sweep did when it ran as one; each slice carries its even share.
constexpr int kInjectedOverTheWholeSweep = 1000;

class PrefsFaultSweep : public ::testing::TestWithParam<SweepSlice> {};

TEST_P(PrefsFaultSweep, EveryStepOfEverySizeLeavesTheOldOrTheNewStore) {
    const Before before = GetParam().before;
    const Fault& fault = *GetParam().fault;
    int injected = 0;
    for (int keys = 1; keys <= kLargestStore; ++keys) {
        const PrefsContents old = before == Before::NothingYet ? PrefsContents{} : store(keys, 1);
        const PrefsContents next = store(keys + 1, 2);
        for (int step = 0;; ++step) {
            SCOPED_TRACE(
                fmt::format("{} keys, {}, change {}, before {}", keys, fault.name, step, static_cast<int>(before)));
            TempFolder folder;
            // The first save also creates the store's folders.
            const std::string path = folder.file(before == Before::NothingYet ? "new/folder/prefs" : "prefs");
            if (before == Before::MainAndBackup) saveClean(path, store(keys, 0));
            if (before != Before::NothingYet) saveClean(path, old);
            if (!saveWithFault(path, old, next, fault, step)) break;
            ++injected;
            if (fault.error) continue;            // retried above
            saveClean(path, store(keys + 2, 3));  // the next start saves over whatever was left
            EXPECT_EQ(loadFresh(path, shapeOf(kLargestStore + 2)), store(keys + 2, 3));
        }
    }
    // The sweep is only worth its time if it really reaches every step.
    const int slices = static_cast<int>(sweepSlices().size());
    EXPECT_GE(injected, (kInjectedOverTheWholeSweep + slices - 1) / slices);
}

INSTANTIATE_TEST_SUITE_P(Slices, PrefsFaultSweep, ::testing::ValuesIn(sweepSlices()),
                         [](const ::testing::TestParamInfo<SweepSlice>& slice) { return slice.param.name; });

}  // namespace
}  // namespace tb
