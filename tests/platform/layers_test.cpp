// The floor plan of src/ (src/platform/layers.txt) holds: every #include in
// src/ names its own folder, a folder the plan lets it use, or nothing of
// src/ (the standard library, third-party headers); the engine never
// includes the game; no file outside a folder includes its private headers;
// and every folder of src/ has its place in the plan.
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

const fs::path kRoot = fs::path(TIDEBITE_SOURCE_DATA_DIR);
const fs::path kSrc = kRoot / "src";
const fs::path kPlatform = kSrc / "platform";

// The engine's folders go by their names ("physics"), the game's by their
// path from src/ ("src/level"; "src/" for the files at its root), and
// "platform" stands for the whole engine.
struct Plan {
    std::map<std::string, std::set<std::string>> uses;    // floor -> the floors it may include
    std::map<std::string, std::set<std::string>> hidden;  // engine folder -> its private headers
};

bool isGameFloor(const std::string& floor) { return floor.rfind("src/", 0) == 0; }

Plan readPlan() {
    Plan plan;
    std::ifstream in(kPlatform / "layers.txt");
    std::set<std::string> above;  // floors written so far
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string floor = line.substr(0, colon);
        std::istringstream names(line.substr(colon + 1));
        if (floor.rfind("private ", 0) == 0) {
            floor = floor.substr(8);
            EXPECT_TRUE(above.count(floor)) << "layers.txt: private headers of " << floor << ", which has no line";
            for (std::string h; names >> h;) {
                EXPECT_TRUE(fs::exists(kPlatform / floor / h)) << "layers.txt: no src/platform/" << floor << "/" << h;
                plan.hidden[floor].insert(h);
            }
            continue;
        }
        if (isGameFloor(floor)) above.insert("platform");
        for (std::string d; names >> d;) {
            EXPECT_TRUE(above.count(d)) << "layers.txt: " << floor << " names " << d << ", which is not above it";
            plan.uses[floor].insert(d);
        }
        plan.uses[floor];
        above.insert(floor);
    }
    return plan;
}

struct Include {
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
        if (std::regex_search(line, m, quoted)) out.push_back({n, m[1]});
    }
    return out;
}

std::string firstStep(const std::string& path) { return path.substr(0, path.find('/')); }

// The floor a file of src/ stands on (its path from src/).
std::string floorOfFile(const std::string& relative) {
    if (relative.rfind("platform/", 0) == 0) return firstStep(relative.substr(9));
    if (relative.find('/') == std::string::npos) return "src/";
    return "src/" + firstStep(relative);
}

// The floor an include names, as the include path is read from src/; empty
// for a header that is not in src/ (the standard library, third parties).
std::string floorOfInclude(const std::string& path) {
    if (!fs::exists(kSrc / path)) return "";
    return floorOfFile(path);
}

bool isSource(const fs::directory_entry& entry) {
    const std::string ext = entry.path().extension().string();
    return entry.is_regular_file() && (ext == ".h" || ext == ".cpp");
}

TEST(Layers, EveryIncludeOfSrcKeepsToThePlan) {
    const Plan plan = readPlan();
    ASSERT_FALSE(plan.uses.empty()) << "no plan read from " << kPlatform / "layers.txt";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        if (!isSource(entry)) continue;
        ++files;
        const std::string file = fs::relative(entry.path(), kSrc).generic_string();
        const std::string from = floorOfFile(file);
        const auto allowed = plan.uses.find(from);
        ASSERT_NE(allowed, plan.uses.end()) << "src/" << file << ": " << from << " has no line in layers.txt";
        for (const Include& inc : includesOf(entry.path())) {
            const std::string where = "src/" + file + ":" + std::to_string(inc.line);
            const std::string to = floorOfInclude(inc.path);
            if (to.empty() || to == from) continue;
            if (!isGameFloor(from)) {
                EXPECT_FALSE(isGameFloor(to)) << where << ": the engine includes the game (" << inc.path << ")";
            }
            const bool engine = !isGameFloor(to);
            if (engine) {
                const auto hidden = plan.hidden.find(to);
                const std::string name = fs::path(inc.path).filename().string();
                EXPECT_FALSE(hidden != plan.hidden.end() && hidden->second.count(name))
                    << where << ": " << inc.path << " is private to src/platform/" << to;
            }
            if (allowed->second.count(to) || (engine && allowed->second.count("platform"))) continue;
            std::string list;
            for (const std::string& d : allowed->second) list += " " + d;
            ADD_FAILURE() << where << ": " << from << " may not include " << inc.path
                          << " (layers.txt lets it use:" << list << ")";
        }
    }
    EXPECT_GT(files, 100) << "read too few files of " << kSrc;
}

// Tests, benchmarks and fuzz targets see a folder as the rest of src/ does;
// only the folder's own tests reach behind it.
TEST(Layers, PrivateHeadersStayInTheirFolder) {
    const Plan plan = readPlan();
    for (const char* top : {"tests", "bench", "fuzz", "tools"}) {
        if (!fs::exists(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            if (!isSource(entry)) continue;
            const std::string file = fs::relative(entry.path(), kRoot).generic_string();
            for (const Include& inc : includesOf(entry.path())) {
                if (inc.path.rfind("platform/", 0) != 0 || !fs::exists(kSrc / inc.path)) continue;
                const std::string folder = floorOfFile(inc.path);
                const auto hidden = plan.hidden.find(folder);
                if (hidden == plan.hidden.end() || !hidden->second.count(fs::path(inc.path).filename().string()))
                    continue;
                EXPECT_EQ(file.rfind("tests/platform/" + folder + "/", 0), 0u)
                    << file << ":" << inc.line << ": " << inc.path << " is private to src/platform/" << folder;
            }
        }
    }
}

TEST(Layers, EveryFolderOfSrcHasItsPlace) {
    const Plan plan = readPlan();
    for (const auto& entry : fs::directory_iterator(kPlatform)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_TRUE(plan.uses.count(folder)) << "src/platform/" << folder << " is not in layers.txt";
    }
    for (const auto& entry : fs::directory_iterator(kSrc)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "platform") {
            EXPECT_TRUE(plan.uses.count("src/" + name)) << "src/" << name << " is not in layers.txt";
        }
        if (isSource(entry)) {
            EXPECT_TRUE(plan.uses.count("src/")) << "src/" << name << ": src/ is not in layers.txt";
        }
    }
}

}  // namespace
