// A scene that names a model file which does not load still loads; each such
// file is one line naming the scene, the object and the file, and the
// renderer draws a cube there.
#include "platform/model/model_library.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway data folder holding one whole model, one cut short and one text file, then
// points an engine at it. The tests judge the outcome by the engine's log and its model library,
// so the folder has to be filled before a TestEngine is made. gone.glb is deliberately never
// written.
class BrokenModels : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once out of each other's folder. Within
        // one process TearDown has to clear it, since copy_file fails when its target exists.
        dir = fs::temp_directory_path() / ("tidebite_models_" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets" / "models");
        fs::create_directories(dir / "scenes");
        const fs::path source = fs::path(TIDEBITE_SOURCE_DATA_DIR) / "assets" / "models";
        fs::copy_file(source / "fish.glb", dir / "assets/models/fish.glb");
        fs::copy_file(source / "clips.toml", dir / "assets/models/clips.toml");
        std::ifstream in(source / "fish.glb", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Half the bytes still begin with the real header, so this file looks like a model but
        // ends before the length it states.
        std::ofstream(dir / "assets/models/cut.glb", std::ios::binary) << whole.substr(0, whole.size() / 2);
        std::ofstream(dir / "assets/models/text.glb") << "this is not a model\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(BrokenModels, EachIsOneLineAndTheSceneLoads) {
    test::TestEngine e({.withGameScripts = false, .dataDir = dir.string()});
    // Cut hangs under an inactive parent, so its line appears only if the check also reaches
    // inactive objects.
    e.loadText(R"(
[[object]]
name = "Good"
components = [{ type = "MeshRenderer", mesh = "assets/models/fish.glb" }]
[[object]]
name = "Pool"
active = false
[[object]]
parent = "Pool"
name = "Cut"
components = [{ type = "MeshRenderer", mesh = "assets/models/cut.glb" }]
[[object]]
name = "Text"
components = [{ type = "MeshRenderer", mesh = "assets/models/text.glb" }]
[[object]]
name = "Gone"
components = [{ type = "MeshRenderer", mesh = "assets/models/gone.glb" }]
[[object]]
name = "Box"
components = [{ type = "MeshRenderer", mesh = "cube" }]
)",
               "Pond");
    for (const char* name : {"Good", "Pool/Cut", "Text", "Gone", "Box"}) e.at(name);
    const auto lines = e.logLines();
    // Three are cut.glb, text.glb and gone.glb; fish.glb loads and "cube" names no file.
    EXPECT_EQ(e.linesContaining("does not load"), 3) << ::testing::PrintToString(lines);
    // Stops at the bracket, leaving the reason given for a cut file open.
    EXPECT_TRUE(e.loggedContaining("Pond: Pool/Cut: MeshRenderer.mesh \"assets/models/cut.glb\" does not load ("));
    EXPECT_TRUE(
        e.loggedContaining("Pond: Text: MeshRenderer.mesh \"assets/models/text.glb\" does not load (not a binary glTF "
                           "file); a cube stands in"));
    EXPECT_TRUE(e.loggedContaining(
        "Pond: Gone: MeshRenderer.mesh \"assets/models/gone.glb\" does not load (the file is missing); a cube stands in"));
    EXPECT_EQ(e.linesContaining("fish.glb"), 0);
    // Shows that the silence about fish.glb comes from a load, not from a skipped check.
    EXPECT_NE(e->models().find("assets/models/fish.glb"), nullptr);
}

TEST_F(BrokenModels, APathOutOfTheDataFolderIsRefused) {
    // With scenes as the data folder, the path below leads to a fish.glb that does exist, so the
    // refusal is about where it lies.
    test::TestEngine e({.withGameScripts = false, .dataDir = (dir / "scenes").string()});
    std::string why;
    EXPECT_EQ(e->models().find("../assets/models/fish.glb", &why), nullptr);
    EXPECT_EQ(why, "the file is outside the data folder");
}

}  // namespace
}  // namespace tb
