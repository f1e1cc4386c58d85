#pragma once
// A headless engine for tests: fixed 1/60 s frames, the store in memory, the
// log captured (and kept off stderr), scenes loaded from text or from the
// game's scenes folder.
#include "platform/engine/engine.h"
#include "support/core/engine_core.h"
#include "platform/engine/engine_components.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tb::test {

class TestEngine : public EngineCore {
public:
    explicit TestEngine(const EngineFixtureOptions& o = {},
                        const std::function<void(ScriptRegistry&)>& extraScripts = {})
        : EngineCore(o, extraScripts) {}

    World& world() { return engine_->world(); }

    // Loads a scene from TOML text now; fails the test on a load error.
    void loadText(const std::string& toml, const std::string& sceneName = "Test");
    void loadScene(const std::string& name);  // from the scenes folder, now
    void frames(int n = 1, float dt = kFrame);
    void seconds(float s, float dt = kFrame);  // round(s / dt) frames

    GameObject& at(const std::string& path);  // by path; fails the test when absent
    std::vector<std::string> logLines() const { return log_.captured(); }
    bool logged(const std::string& line) const;  // an exact line
    bool loggedContaining(const std::string& part) const;
    // How many logged lines contain `part`.
    int linesContaining(const std::string& part) const;
};

}  // namespace tb::test
