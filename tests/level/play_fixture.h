// A small play scene for the level tests, written as scene text: the HUD
// canvas with the children the scripts address by index, a swimmer pool, and
// optionally swimmers that can be eaten, a predator with its mouth, the swim
// area volumes and fish. The result scenes are stubs in a scratch data folder,
// so a test can tell which scene a control loaded.
#pragma once
#include "support/engine_fixture.h"

#include <memory>
#include <string>

namespace tb::test {

struct PlaySceneOptions {
    int poolSize = 30;
    bool edibleSwimmers = false;  // full swimmers with circuits, bodies and animators
    bool predator = false;        // the predator, its mouth and the swim area
    int fish = 0;
};

std::string playScene(const PlaySceneOptions& options);

// Controllers of the fixture: the swimmer walks at "Speed" 1; the predator
// drifts at 0.4 when idle, swims at 1.0 and bites at "Speed1" 2.0.
extern const char* const kSwimmerController;
extern const char* const kPredatorController;

class PlayEngine {
public:
    explicit PlayEngine(std::uint64_t seed = 1);
    ~PlayEngine();
    TestEngine& operator*() { return *engine_; }
    TestEngine* operator->() { return engine_.get(); }

    void load(const PlaySceneOptions& options, int levelCondition);
    const std::string& text(const std::string& path);  // the Text at path
    bool active(const std::string& path);               // activeInHierarchy
    const std::string& scene() { return engine_->engine().scenes().current(); }

private:
    std::string dataDir_;
    std::unique_ptr<TestEngine> engine_;
};

}  // namespace tb::test
