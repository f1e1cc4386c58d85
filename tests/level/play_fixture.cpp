/*
 * Builds a test engine on a fresh scratch folder with four stub scenes, plays the small scene in
 * it under the name Level1, and deletes the folder at the end. Loading again on one engine keeps
 * its stored preferences.
 */
#include "play_fixture.h"

#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tb::test {

PlayEngine::PlayEngine(std::uint64_t seed) {
    char pattern[] = "/tmp/tidebite-level-XXXXXX";
    dataDir_ = mkdtemp(pattern);
    std::filesystem::create_directories(dataDir_ + "/scenes");
    for (const char* scene : {"Level1", "GameOver", "MainMenu", "LevelSelection"})
        std::ofstream(dataDir_ + "/scenes/" + scene + ".toml") << "[[object]]\nname = \"" << scene << " Marker\"\n";
    EngineFixtureOptions options;
    options.dataDir = dataDir_;
    options.seed = seed;
    engine_ = std::make_unique<TestEngine>(options);
}

PlayEngine::~PlayEngine() {
    // The engine goes first, so it no longer uses the folder when that is removed.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void PlayEngine::load(const PlaySceneOptions& options, int levelCondition) {
    // Stored before the load, so the level's start finds it.
    engine_->engine().prefs().setInt("LevelCondition", levelCondition);
    engine_->loadText(playScene(options), "Level1");
}

const std::string& PlayEngine::text(const std::string& path) { return engine_->at(path).component<Text>().text; }

bool PlayEngine::active(const std::string& path) { return engine_->at(path).activeInHierarchy(); }

}  // namespace tb::test
