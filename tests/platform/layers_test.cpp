// The engine's floor plan (src/platform/layers.txt) holds: every #include in
// src/platform names its own folder, a folder the plan lets it use, or none
// of the engine (the standard library, third-party headers); the engine never
// includes the game; and every folder of the engine has its place in the plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kPlatform = fs::path(TIDEBITE_SOURCE_DATA_DIR) / "src" / "platform";

// folder -> the folders it may include
std::map<std::string, std::set<std::string>> readPlan() {
    std::map<std::string, std::set<std::string>> plan;
    std::ifstream in(kPlatform / "layers.txt");
    std::set<std::string> above;  // folders written so far
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string folder = line.substr(0, colon);
        std::istringstream deps(line.substr(colon + 1));
        for (std::string d; deps >> d;) {
            EXPECT_TRUE(above.count(d)) << "layers.txt: " << folder << " names " << d << ", which is not above it";
            plan[folder].insert(d);
        }
        plan[folder];
        above.insert(folder);
    }
    return plan;
}

struct Include {
    std::string file;  // relative to src/platform
    int line;
    std::string path;  // as written
};

std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::smatch m;
        if (std::regex_search(line, m, quoted)) out.push_back({fs::relative(file, kPlatform).string(), n, m[1]});
    }
    return out;
}

std::string topFolder(const std::string& relative) { return relative.substr(0, relative.find('/')); }

TEST(EngineLayers, EveryIncludeKeepsToThePlan) {
    const auto plan = readPlan();
    ASSERT_FALSE(plan.empty()) << "no plan read from " << kPlatform / "layers.txt";
    for (const auto& entry : fs::recursive_directory_iterator(kPlatform)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        for (const Include& inc : includesOf(entry.path())) {
            const std::string from = topFolder(inc.file);
            const std::string where = "src/platform/" + inc.file + ":" + std::to_string(inc.line);
            if (inc.path.rfind("platform/", 0) != 0) {
                // Only the engine's own headers and local third-party ones.
                for (const char* game : {"state/", "level/", "menus/", "ads/", "autopilot/", "game_registry"})
                    EXPECT_NE(inc.path.rfind(game, 0), 0u)
                        << where << ": the engine includes the game (" << inc.path << ")";
                continue;
            }
            const std::string to = topFolder(inc.path.substr(std::string("platform/").size()));
            if (to == from) continue;
            const auto allowed = plan.find(from);
            ASSERT_NE(allowed, plan.end()) << where << ": folder " << from << " has no line in layers.txt";
            std::string list;
            for (const std::string& d : allowed->second) list += " " + d;
            EXPECT_TRUE(allowed->second.count(to)) << where << ": " << from << " may not include " << inc.path
                                                   << " (layers.txt lets it use:" << list << ")";
        }
    }
}

TEST(EngineLayers, EveryFolderOfTheEngineHasItsPlace) {
    const auto plan = readPlan();
    for (const auto& entry : fs::directory_iterator(kPlatform)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_TRUE(plan.count(folder)) << "src/platform/" << folder << " is not in layers.txt";
    }
}

}  // namespace
