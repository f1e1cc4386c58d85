#pragma once
// What a running engine offers the code below it: the world, the clocks, the
// store, the subsystems. The engine (platform/engine/) builds and drives them;
// the subsystems and components reach them through this, so no subsystem
// needs to know what assembles it. Nothing here is global: tests run several
// engines side by side.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class AdNetworks;
class AssetChecks;
class Animation;
class Audio;
class Clock;
class Device;
class Input;
class Log;
class MainQueue;
class ModelLibrary;
class Physics;
class PrefsStore;
class Random;
class SceneManager;
class Scheduler;
class ScriptRegistry;
class Settings;
class UiSystem;
class World;

struct EngineOptions {
    std::string dataDir;                // holds scenes/ and settings.toml
    std::string prefsPath;              // the store's file; empty: in memory only (tests)
    std::optional<std::uint64_t> seed;  // unset: an unseeded random source
    bool headless = true;
    // Whether a full-screen ad card closes by itself after its show time, as
    // headless; unset: when headless. A replay does as its recording says.
    std::optional<bool> adCardsCloseThemselves;
    // Hand addresses to the system's opener (a player's window). Headless,
    // scripted and test runs log the address they would open instead.
    bool opensAddresses = false;
    // The languages the player's system asks for, most wanted first ("de-DE");
    // the texts take the first one there is a table for. Empty (headless,
    // tests, tools): English, unless the "language" setting says otherwise.
    std::vector<std::string> systemLanguages;
    // A touch screen is the player's only input (a phone's browser): the
    // screens then name the touch controls rather than keys.
    bool touchScreen = false;
    // Where the opener's own lines go (a player's log file); empty: nowhere.
    std::string openerOutputPath;
};

class EngineServices {
public:
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    Log& log() { return *parts_.log; }
    Clock& clock() { return *parts_.clock; }
    World& world() { return *parts_.world; }
    Scheduler& scheduler() { return *parts_.scheduler; }
    Random& random() { return *parts_.random; }
    MainQueue& mainQueue() { return *parts_.mainQueue; }
    const ScriptRegistry& registry() const { return *parts_.registry; }
    Settings& settings() { return *parts_.settings; }
    const EngineOptions& options() const { return *parts_.options; }
    Input& input() { return *parts_.input; }
    PrefsStore& prefs() { return *parts_.prefs; }
    SceneManager& scenes() { return *parts_.scenes; }
    Physics& physics() { return *parts_.physics; }
    Animation& animation() { return *parts_.animation; }
    UiSystem& ui() { return *parts_.ui; }
    Audio& audio() { return *parts_.audio; }
    Device& device() { return *parts_.device; }
    AdNetworks& ads() { return *parts_.ads; }
    AssetChecks& assetChecks() { return *parts_.assetChecks; }
    // The model files the scenes name, read when first asked for.
    ModelLibrary& models() { return *parts_.models; }

    // Writes the store to disk (scene loads, quit, background, explicit save).
    // Tests without a file keep it in memory only.
    virtual void savePrefs() = 0;

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

protected:
    EngineServices() = default;
    ~EngineServices() = default;

    // Filled in by the engine as it builds each part.
    struct Parts {
        Log* log = nullptr;
        Clock* clock = nullptr;
        World* world = nullptr;
        Scheduler* scheduler = nullptr;
        Random* random = nullptr;
        MainQueue* mainQueue = nullptr;
        const ScriptRegistry* registry = nullptr;
        Settings* settings = nullptr;
        const EngineOptions* options = nullptr;
        Input* input = nullptr;
        PrefsStore* prefs = nullptr;
        SceneManager* scenes = nullptr;
        Physics* physics = nullptr;
        Animation* animation = nullptr;
        UiSystem* ui = nullptr;
        Audio* audio = nullptr;
        Device* device = nullptr;
        AdNetworks* ads = nullptr;
        AssetChecks* assetChecks = nullptr;
        ModelLibrary* models = nullptr;
    };
    Parts parts_;

private:
    bool quitRequested_ = false;
};

}  // namespace tb
