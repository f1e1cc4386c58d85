// While the start scene shows, the other scene files are read ahead into the
// kept descriptions: a later load uses what was read then, and a file that
// does not read stays silent until it is loaded, then says where it broke.
#include "support/engine_fixture.h"

#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(SceneReadAhead, TheStartSceneReadsTheOthersAheadAndABrokenOneWaitsForItsLoad) {
    const fs::path data = fs::temp_directory_path() / ("tidebite-read-ahead-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "scenes");
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(data / "scenes" / name, std::ios::binary) << text;
        fs::last_write_time(data / "scenes" / name, fs::file_time_type::clock::now() - 1h);
    };
    write("Start.toml", "[[object]]\nname = \"Loading\"\n");
    write("Good.toml", "[[object]]\nname = \"Alpha\"\n");
    write("Broken.toml", "[[object]]\nname = \"Oops\"\ncomponents = [{ type = \"NoSuchThing\" }]\n");

    test::TestEngine engine({.withGameScripts = false, .dataDir = data.string()});
    engine.loadScene("Start");
    engine.frames(4);
    EXPECT_FALSE(engine.loggedContaining("Broken")) << "read ahead in silence";

    const int parsedAhead = engine->scenes().keptFiles().parses();
    EXPECT_EQ(parsedAhead, 3) << "the start scene and the two others";
    engine.loadScene("Good");
    EXPECT_NE(engine->world().find("Alpha"), nullptr);
    EXPECT_EQ(engine->scenes().keptFiles().parses(), parsedAhead) << "read while the start scene showed";

    const Status broken = engine->scenes().loadNow("Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("Broken.toml:3"), std::string::npos) << broken.error();
    fs::remove_all(data);
}

}  // namespace
}  // namespace tb
