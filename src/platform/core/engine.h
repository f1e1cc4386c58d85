#pragma once
// The engine: every subsystem of one running game, and the frame that drives
// them. Scripts reach it through Component::engine() and the shortcuts in
// platform/core/script.h. Nothing here is global: tests run several engines.
#include "platform/core/main_queue.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tb {

class Log;
class Input;
class PrefsStore;
class SceneManager;
class Settings;
class Physics;
class Animation;
class UiSystem;
class Audio;
class Device;
class ScriptRegistry;
class AdNetworks;

struct EngineOptions {
    std::string dataDir;        // holds scenes/ and settings.toml
    std::string prefsPath;      // the store's file; empty: in memory only (tests)
    std::uint64_t seed = 0;
    bool seeded = false;
    bool headless = true;
    // Hand addresses to the system's opener (a player's window). Headless,
    // scripted and test runs log the address they would open instead.
    bool opensAddresses = false;
};

class Engine {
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

    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    World& world() { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    MainQueue& mainQueue() { return mainQueue_; }
    const ScriptRegistry& registry() const { return registry_; }
    Settings& settings() { return settings_; }
    const EngineOptions& options() const { return options_; }
    Input& input() { return *input_; }
    PrefsStore& prefs() { return *prefs_; }
    SceneManager& scenes() { return *scenes_; }
    Physics& physics() { return *physics_; }
    Animation& animation() { return *animation_; }
    UiSystem& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Device& device() { return *device_; }
    AdNetworks& ads() { return *ads_; }

    // Writes the store to disk (scene loads, quit, background, explicit save).
    // Tests without a file keep it in memory only.
    void savePrefs();
    // Runs after every save that wrote the store (the web build copies the
    // file system to the browser's IndexedDB there).
    void setPrefsSavedHook(std::function<void()> hook) { prefsSaved_ = std::move(hook); }

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

private:
    void holdFrame(float realSeconds);

    Log& log_;
    const ScriptRegistry& registry_;
    Settings& settings_;
    EngineOptions options_;
    Clock clock_;
    World world_;
    Scheduler scheduler_;
    Random random_;
    MainQueue mainQueue_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AdNetworks> ads_;
    bool quitRequested_ = false;
    bool suspended_ = false;
    std::function<void()> prefsSaved_;
};

}  // namespace tb
