// Kept scene descriptions: used again while the files are as they were, read
// again after an edit to the scene file or to a template.
#include "platform/scene/scene_file_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SceneFileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tidebite-scene-cache-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "templates");
        write("templates/part.toml", "[[object]]\nname = \"Part\"\ntag = \"{tint}\"\n", 1h);
        write("Level.toml", sceneNamed("Alpha"), 1h);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string sceneNamed(const std::string& name) {
        return "[[object]]\nname = \"" + name +
               "\"\n[[instance]]\ntemplate = \"templates/part.toml\"\nname = \"P\"\n"
               "parent = \"" +
               name + "\"\nvars = { tint = \"Red\" }\n";
    }
    // Written `age` ago, as a file that has not been touched since.
    void write(const std::string& name, const std::string& text, fs::file_time_type::duration age) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() - age);
    }
    std::shared_ptr<const SceneDesc> read() {
        auto r = cache_.read((dir_ / "Level.toml").string(), dir_.string());
        EXPECT_TRUE(r.ok()) << r.error();
        return r.ok() ? r.value() : nullptr;
    }

    fs::path dir_;
    SceneFileCache cache_;
};

TEST_F(SceneFileCacheTest, KeepsTheDescriptionWhileNoFileChanged) {
    auto first = read();
    ASSERT_TRUE(first);
    EXPECT_EQ(read(), first);
    ASSERT_EQ(first->objects.size(), 2u);
    EXPECT_EQ(first->objects[1].path, "Alpha/P");
}

TEST_F(SceneFileCacheTest, ReadsAgainAfterAnEditToTheSceneOrATemplate) {
    auto first = read();
    // Same size, a later time: the name only changes letters.
    write("Level.toml", sceneNamed("Gamma"), 30min);
    auto edited = read();
    ASSERT_TRUE(edited);
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited->objects[1].path, "Gamma/P");

    write("templates/part.toml", "[[object]]\nname = \"Part\"\ntag = \"{tint}{tint}\"\n", 1h);
    auto templateEdited = read();
    ASSERT_TRUE(templateEdited);
    EXPECT_NE(templateEdited, edited);
    EXPECT_EQ(templateEdited->objects[1].tag, "RedRed");
}

TEST_F(SceneFileCacheTest, ReadsAgainAfterACopyThatKeptSizeAndTime) {
    const fs::file_time_type written = fs::last_write_time(dir_ / "Level.toml");
    auto first = read();
    std::ofstream(dir_ / "Level.toml", std::ios::binary) << sceneNamed("Gamma");  // as `cp -p` leaves it
    fs::last_write_time(dir_ / "Level.toml", written);
    auto copied = read();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, first);
    EXPECT_EQ(copied->objects[0].name, "Gamma");
}

TEST_F(SceneFileCacheTest, DoesNotKeepAReadOfAFileWrittenJustNow) {
    // A second write within the file system's timestamp step could leave
    // size and time as they were.
    write("Level.toml", sceneNamed("Alpha"), 0s);
    auto first = read();
    EXPECT_NE(read(), first);
}

TEST_F(SceneFileCacheTest, ABrokenFileIsReadAgainOnceFixed) {
    write("Level.toml", "[[object]]\nname = \"Alpha\n", 1h);
    auto broken = cache_.read((dir_ / "Level.toml").string(), dir_.string());
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("Level.toml:2:"), std::string::npos) << broken.error();
    write("Level.toml", sceneNamed("Alpha"), 1h);
    auto fixed = read();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->objects[0].name, "Alpha");
}

}  // namespace
}  // namespace tb
