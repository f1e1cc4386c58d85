#pragma once
// The engine: builds every subsystem of one running game and drives them,
// frame by frame. Scripts reach it through Component::engine() and the
// shortcuts in platform/engine/script.h; the subsystems below it see only
// what EngineServices offers. Nothing here is global: tests run several
// engines.
#include "platform/core/engine_services.h"
#include "platform/core/main_queue.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

#include <functional>
#include <set>
#include <string>
#include <memory>

namespace tb {

class Engine final : public EngineServices {
public:
    Engine(Log& log, const ScriptRegistry& registry, Settings& settings, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realSeconds` (clamped and scaled inside).
    void frame(float realSeconds);
    // True from a frame that found a full-screen ad card up to the frame that
    // finds it gone. The game is then suspended as a phone suspends an app
    // under another's screen: see holdFrame.
    bool suspended() const { return suspended_; }

    void savePrefs() override;
    // Runs after every save that wrote the store (the web build copies the
    // file system to the browser's IndexedDB there).
    void setPrefsSavedHook(std::function<void()> hook) { prefsSaved_ = std::move(hook); }

private:
    void loadTexts();
    void holdFrame(float realSeconds);

    EngineOptions options_;
    Clock clock_;
    World world_;
    Scheduler scheduler_;
    Random random_;
    MainQueue mainQueue_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<ModelLibrary> models_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AdNetworks> ads_;
    std::unique_ptr<AssetChecks> assetChecks_;
    bool suspended_ = false;
    std::function<void()> prefsSaved_;
    // Sprites already found readable: a scene load asks about each of its
    // sprites, and opening every file at every load doubled a level's load.
    std::set<std::string, std::less<>> spritesFound_;
};

}  // namespace tb
