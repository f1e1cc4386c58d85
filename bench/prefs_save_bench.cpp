// One save of the store as the game leaves it after some play, through the
// real file operations: temp file written and synced, backup linked, renamed
// over, folder synced. The folder is in the system's temp folder, so the
// figure includes that disk's fsync. Target: under 2 ms.
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/alloc_counter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tb {
namespace {

void fillAsAfterPlay(PrefsStore& store) {
    for (const char* key : {"AdsManager_IsAdsFree", "CarControl", "Condition", "Level", "LevelCondition", "RateUs",
                            "ShowAdsDealy", "ShowRateUspopup", "Sound", "StarCondition", "UnlockRemoveAds",
                            "UnlockedLevel", "cond", "isGdprDone", "isStoryPlayed", "racer", "unlockleveladd"})
        store.setInt(key, 1);
    store.setString("waqt", "12/23/2026 04:40:00");
}

void BM_SaveStore(benchmark::State& state) {
    const std::string folder = fmt::format("{}/tidebite-bench-{}", std::filesystem::temp_directory_path().string(),
                                           static_cast<long>(::getpid()));
    std::filesystem::create_directories(folder);
    Log log;
    log.setStderr(false);
    PrefsStore store(folder + "/prefs", log);
    store.load();
    fillAsAfterPlay(store);
    store.save();  // the first save creates the files; later ones replace them
    const auto before = bench::allocationCount();
    std::uint64_t saves = 0;
    for (auto _ : state) {
        store.setInt("LevelCondition", static_cast<int>(saves % 40) + 1);
        if (!store.save()) {
            state.SkipWithError("the save failed");
            break;
        }
        ++saves;
    }
    state.counters["allocs/save"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(saves ? saves : 1);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tb
