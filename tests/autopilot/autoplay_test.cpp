// The autopilot through the real program: `tidebite --headless --autoplay`
// from the start scene, for the first and the last level of the table, with
// two seeds. Each run prints exactly one result line per level, and wins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <ostream>

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// The program sits beside the tests' folder in the build tree.
std::string programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "src" / "tidebite").string();
}

struct Outcome {
    int exitCode = -1;
    std::string out;
};

Outcome autoplay(const std::string& spec, int character, int seed, const std::string& extra = "") {
    // Its own save: two runs on one (another worktree's tests at the same
    // time) would make the second a second copy, which saves nothing (exit 4).
    const fs::path prefs = fs::temp_directory_path() / ("tidebite-autoplay-" + spec + "-" + std::to_string(seed) + "-" +
                                                        std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove(prefs, ignored);
    const std::string command = "'" + programPath() + "' --headless --autoplay " + spec + " --character " +
                                std::to_string(character) + " --seed " + std::to_string(seed) + " --prefs '" +
                                prefs.string() + "' " + extra + " 2>/dev/null";
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(prefs, ignored);
    fs::remove(prefs.string() + ".bak", ignored);
    fs::remove(prefs.string() + ".lock", ignored);
    return r;
}

struct Case {
    const char* spec;
    int seed;
    int target;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const Case& c, std::ostream* os) { *os << "levels " << c.spec << ", seed " << c.seed; }

class Autoplay : public ::testing::TestWithParam<Case> {};

TEST_P(Autoplay, WinsTheLevelAndSaysSoInOneLine) {
    ASSERT_TRUE(fs::exists(programPath())) << programPath();
    const Case& c = GetParam();
    const Outcome r = autoplay(c.spec, 0, c.seed);
    EXPECT_EQ(r.exitCode, 0);
    const std::regex line(std::string("autoplay level=") + c.spec +
                          " character=0 outcome=won seconds=[0-9]+\\.[0-9] eaten=([0-9]+) target=" +
                          std::to_string(c.target) + " limit=[1-9][0-9]*\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, line)) << r.out;
    EXPECT_GE(std::stoi(m[1].str()), c.target);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastLevel, Autoplay,
                         ::testing::Values(Case{"1", 1, 2}, Case{"1", 2, 2}, Case{"20", 1, 35}, Case{"20", 2, 35}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string("Level") + i.param.spec + "Seed" + std::to_string(i.param.seed);
                         });

// A predator that cannot swim loses every level on time; the autopilot then
// stores the next level and restarts into it.
TEST(AutoplayLoss, ALostLevelIsReportedAtTheCountdownAndTheNextOneFollows) {
    // Its own folder per process: two runs of the suite at once must not share it.
    const fs::path data = fs::temp_directory_path() / ("tidebite-autoplay-still-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(data, ignored);
    fs::create_directories(data);
    fs::copy(fs::path(TIDEBITE_SOURCE_DATA_DIR) / "scenes", data / "scenes", fs::copy_options::recursive);
    fs::copy(fs::path(TIDEBITE_SOURCE_DATA_DIR) / "settings.toml", data / "settings.toml");
    {
        std::ifstream in(data / "scenes" / "controllers" / "shark.toml");
        std::stringstream text;
        text << in.rdbuf();
        std::string still =
            std::regex_replace(text.str(), std::regex("Speed = \\[\\[0\\.0, 3\\.0\\][^\n]*"), "Speed = 0.0");
        ASSERT_NE(still, text.str());
        std::ofstream(data / "scenes" / "controllers" / "shark.toml") << still;
    }
    const Outcome r = autoplay("1-2", 1, 1, "--data '" + data.string() + "'");
    fs::remove_all(data, ignored);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "autoplay level=1 character=1 outcome=lost seconds=69.0 eaten=0 target=2 limit=70\n"
              "autoplay level=2 character=1 outcome=lost seconds=74.0 eaten=0 target=3 limit=75\n");
}

// The result screen's Next puts an interstitial over the next level, which
// waits under it; the autopilot reads that level only once the card is gone.
TEST(AutoplayRun, TheLevelAfterAWinIsPlayedOnceTheAdOverItHasClosed) {
    const Outcome r = autoplay("1-2", 0, 1);
    EXPECT_EQ(r.exitCode, 0);
    const std::regex lines(
        "autoplay level=1 character=0 outcome=won seconds=[0-9.]+ eaten=[0-9]+ target=2 limit=70\n"
        "autoplay level=2 character=0 outcome=won seconds=[1-9][0-9]*\\.[0-9] eaten=[0-9]+ target=3 limit=75\n");
    EXPECT_TRUE(std::regex_match(r.out, lines)) << r.out;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int linesOf(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

// Levels 11 to 20 come through the same menus as the first ten, for every
// character: its level panel's button for level 11 (the wins before it
// stored, as the count the panel opens), then the win card's way on, which
// after level 10 too is one button. Nothing is loaded past the menus.
TEST(AutoplayRun, LevelsElevenToTwentyAreReachedThroughThePanelAndTheWinCards) {
    for (int character = 0; character < 4; ++character) {
        SCOPED_TRACE("character " + std::to_string(character));
        const fs::path record =
            fs::temp_directory_path() / ("tidebite-autoplay-road-" + std::to_string(::getpid()) + ".script");
        const Outcome r = autoplay("11-20", character, 1, "--record '" + record.string() + "'");
        const std::string session = readAll(record);
        std::error_code ignored;
        fs::remove(record, ignored);
        EXPECT_EQ(r.exitCode, 0);
        std::string expected;
        for (int level = 11; level <= 20; ++level)
            expected += "autoplay level=" + std::to_string(level) + " character=" + std::to_string(character) +
                        " outcome=won [^\n]*\n";
        EXPECT_TRUE(std::regex_match(r.out, std::regex(expected))) << r.out;
        EXPECT_EQ(linesOf(session, "click @LevelSec.LevelSelected(11)"), 1) << session;
        EXPECT_EQ(linesOf(session, "click @GameOver.Next"), 9);
        EXPECT_EQ(session.find("load "), std::string::npos);
    }
}

// The win card of level 10 leads on to level 11 by its own button.
TEST(AutoplayRun, AWinAtLevelTenGoesOnToLevelElevenByTheWinCard) {
    const fs::path record =
        fs::temp_directory_path() / ("tidebite-autoplay-ten-" + std::to_string(::getpid()) + ".script");
    const Outcome r = autoplay("10-11", 0, 1, "--record '" + record.string() + "'");
    const std::string session = readAll(record);
    std::error_code ignored;
    fs::remove(record, ignored);
    EXPECT_EQ(r.exitCode, 0);
    const std::regex lines(
        "autoplay level=10 character=0 outcome=won [^\n]*\n"
        "autoplay level=11 character=0 outcome=(won|lost) [^\n]*\n");
    EXPECT_TRUE(std::regex_match(r.out, lines)) << r.out;
    EXPECT_EQ(linesOf(session, "click @LevelSec.Level10"), 1) << session;
    EXPECT_EQ(linesOf(session, "click @GameOver.Next"), 1);
    EXPECT_EQ(session.find("load "), std::string::npos);
}

TEST(AutoplaySpec, ABadSpecIsRefused) {
    const Outcome r = autoplay("20-3", 0, 1);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace tb::test
