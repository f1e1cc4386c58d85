#include "harness/scratch_scenes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tb::fuzz {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tidebite-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: cannot make a scratch folder");
            std::abort();
        }
        path_ = pattern;
        const fs::path scenes = fs::path(path_) / "scenes";
        const auto how = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::create_directories(scenes);
        fs::copy(fs::path(TIDEBITE_SOURCE_DATA_DIR) / "scenes", scenes, how);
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
