// An engine for the level tests that plays the small play scene of
// support/play_scene.h. The result scenes are stubs in a scratch data folder,
// so a test can tell which scene a control loaded.
#pragma once
#include "support/engine_fixture.h"
#include "support/play_scene.h"

#include <memory>
#include <string>

namespace tb::test {

class PlayEngine {
public:
    explicit PlayEngine(std::uint64_t seed = 1);
    ~PlayEngine();
    TestEngine& operator*() { return *engine_; }
    TestEngine* operator->() { return engine_.get(); }

    void load(const PlaySceneOptions& options, int levelCondition);
    const std::string& text(const std::string& path);  // the Text at path
    bool active(const std::string& path);              // activeInHierarchy
    const std::string& scene() { return engine_->engine().scenes().current(); }

private:
    std::string dataDir_;
    std::unique_ptr<TestEngine> engine_;
};

}  // namespace tb::test
