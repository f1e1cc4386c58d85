#pragma once
// A headless engine for one fuzz input: the engine's and the game's scripts,
// the store in memory, a silent log, no address ever handed to the system,
// and a scenes folder of its own (see scratch_scenes.h).
#include "platform/engine/engine.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"

#include <functional>
#include <memory>

namespace tb::fuzz {

class HeadlessEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessEngine(const std::function<void(ScriptRegistry&)>& extraScripts = {});

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }

private:
    Log log_;
    Settings settings_;
    ScriptRegistry registry_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tb::fuzz
