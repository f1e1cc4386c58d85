#pragma once
// A headless engine with nothing of a test framework in it, shared by the
// tests' fixture (support/engine_fixture.h, which adds the checks) and the
// fuzz targets: the engine's components and, when asked, the game's
// scripts, the store in memory, a log kept off stderr.
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/engine/engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tb::test {

struct EngineFixtureOptions {  // NOLINT
    bool withGameScripts = true;
    std::string dataDir;  // default: the source tree
    std::string prefsPath;
    std::uint64_t seed = 1;
    bool headless = true;      // false: the engine behaves as a drawing build would
    bool captureLog = true;    // kept for the test to read; a fuzz run drops it
    bool openNothing = false;  // "open this address" does nothing (a fuzzed handler may call it)
};

class EngineCore {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineCore(const EngineFixtureOptions& o = {},
                        const std::function<void(ScriptRegistry&)>& extraScripts = {});

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    Log& log() { return log_; }
    Settings& settings() { return settings_; }
    ScriptRegistry& registry() { return registry_; }

protected:
    Log log_;
    Settings settings_;
    ScriptRegistry registry_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tb::test
