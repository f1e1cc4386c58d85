// Every scene file loads and gives the scripts what they need; a scene
// broken on purpose fails the check with a line that names the fault.
#include "layout_check.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>

namespace tb::test {
namespace {

namespace fs = std::filesystem;

const std::string kSourceData = TIDEBITE_SOURCE_DATA_DIR;

// Loads `scene` from the data folder's scenes and checks it before its first frame.
std::string loadAndCheck(const std::string& dataDir, const std::string& scene) {
    EngineFixtureOptions o;
    o.dataDir = dataDir;
    TestEngine engine(o);
    Status st = engine->scenes().loadNow(scene);
    if (!st) return st.error();
    return checkSceneLayout(scene, engine.world(), dataDir + "/scenes");
}

TEST(SceneLayout, EverySceneFileLoadsAndMeetsItsScripts) {
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(kSourceData + "/scenes")) {
        if (entry.path().extension() != ".toml") continue;
        ++scenes;
        const std::string name = entry.path().stem().string();
        EXPECT_EQ(loadAndCheck(kSourceData, name), "") << "scene " << name;
    }
    EXPECT_GE(scenes, 6);  // Start, MainMenu, LevelSelection, Level1, GameOver, LevelBoard
}

// A copy of the game's data folder whose scenes the test may change.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (fs::temp_directory_path() / "tidebite-layout-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        fs::copy(kSourceData + "/scenes", dir_ + "/scenes", fs::copy_options::recursive);
    }
    ~ScratchData() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const std::string& dir() const { return dir_; }

    std::string read(const std::string& scene) const {
        std::ifstream in(dir_ + "/scenes/" + scene + ".toml");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& scene, const std::string& text) const {
        std::ofstream(dir_ + "/scenes/" + scene + ".toml") << text;
    }

private:
    std::string dir_;
};

// Cuts the record that starts with `head` (up to the next record) and puts
// it back just before `before`.
std::string moveRecord(std::string text, const std::string& head, const std::string& before) {
    const std::size_t from = text.find(head);
    const std::size_t to = text.find("\n[[", from + 1) + 1;
    const std::string record = text.substr(from, to - from);
    text.erase(from, to - from);
    text.insert(text.find(before), record);
    return text;
}

TEST(SceneLayout, AMovedChildFailsTheCheckByName) {
    ScratchData data;
    ASSERT_EQ(loadAndCheck(data.dir(), "Level1"), "");
    // The canvas's first child goes last: every index behind it shifts by one.
    const std::string head = "[[object]]\nparent = \"Canvas\"\nname = \"Top Bar\"";
    data.write("Level1", moveRecord(data.read("Level1"), head, "# --- a nursery of young fish"));
    EXPECT_EQ(loadAndCheck(data.dir(), "Level1"), "Level1: the target count (1/2): no object at Canvas/#1/#2");
}

struct Breakage {
    const char* name;
    const char* scene;
    const char* from;
    const char* to;
    const char* mismatch;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class SceneBreakage : public ::testing::TestWithParam<Breakage> {};

TEST_P(SceneBreakage, NamesTheFirstMismatch) {
    const Breakage& b = GetParam();
    ScratchData data;
    std::string text = data.read(b.scene);
    const std::size_t at = text.find(b.from);
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, std::string(b.from).size(), b.to);
    data.write(b.scene, text);
    EXPECT_EQ(loadAndCheck(data.dir(), b.scene), b.mismatch);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneBreakage,
    ::testing::Values(
        Breakage{"PausePanelShown", "Level1", "name = \"Pause Panel\"\nactive = false", "name = \"Pause Panel\"",
                 "Level1: the pause panel (15) (Canvas/Pause Panel) must be hidden at start"},
        Breakage{"ExitBoundaryRenamed", "Level1", "name = \"Exit Boundary\"", "name = \"Inner Boundary\"",
                 "Level1: the scene needs one volume named \"Exit Boundary\""},
        Breakage{"WinPanelShown", "GameOver", "name = \"Win Panel\"\nactive = false", "name = \"Win Panel\"",
                 "GameOver: a result panel (Result/Panels/Win Panel) must be hidden at start"},
        Breakage{"CharacterButtonRebound", "LevelSelection", "vars = { number = \"1\"", "vars = { number = \"0\"",
                 "LevelSelection: no button is bound to CharacterSelection.SelectCharacter(1)"}),
    [](const ::testing::TestParamInfo<Breakage>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tb::test
