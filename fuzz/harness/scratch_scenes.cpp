/*
 * Makes one scratch data folder per process. The first call to scratchDataDir sweeps the folders
 * of ended processes, builds a new one and copies the scenes in. Later calls return the same path,
 * until static objects are destroyed at a normal exit.
 */
#include "harness/scratch_scenes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace tb::fuzz {
namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "tidebite-fuzz-";

// Named by process id, so a run that crashed (libFuzzer leaves without
// running destructors) has its folder swept by the next one.
void removeFoldersOfEndedRuns(const fs::path& temp) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; a refusal
        // for lack of rights means it still runs. A name without a number parses to 0 and is
        // skipped.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path temp = fs::temp_directory_path();
        removeFoldersOfEndedRuns(temp);
        path_ = (temp / (kPrefix + std::to_string(getpid()))).string();
        std::error_code ec;
        // An ended run may have had this same process id, and the sweep spares its folder because
        // the id is live again. Left in place, it would make create_directories return false.
        fs::remove_all(path_, ec);
        const fs::path scenes = fs::path(path_) / "scenes";
        if (!fs::create_directories(scenes, ec)) {
            std::fprintf(stderr, "fuzz: cannot make %s: %s\n", scenes.c_str(), ec.message().c_str());
            std::abort();
        }
        const auto how = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(fs::path(TIDEBITE_SOURCE_DATA_DIR) / "scenes", scenes, how);
        // Copied second, so a test scene replaces a game scene of the same name.
        fs::copy(fs::path(TIDEBITE_FUZZ_TEST_SCENES), scenes, how);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& scratchDataDir() {
    static const ScratchFolder folder;
    return folder.path();
}

std::string scratchScenesDir() { return scratchDataDir() + "/scenes"; }

}  // namespace tb::fuzz
