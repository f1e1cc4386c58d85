#pragma once
// The game in a window, whatever the window system: the engine, the renderer,
// the sound and the input, driven by a WindowBackend. `frame()` is one paced
// real-time frame (a desktop loop calls it until it returns false, a browser
// calls it from its animation callback); `scriptFrame()` is one fixed-time
// frame for the driver. Losing focus suspends: no time passes, sound is
// muted, held input is let go and the store is saved. A full-screen ad card
// suspends the same way, except that real time passes for the ad's own clock.
// A copy that found another copy holding the store says so across the top.
// While the scene's clock stands still, `frame()` draws only a frame that
// shows something new (render/redraw_rule.h).
#include "platform/ads/ad_overlay.h"
#include "platform/engine/engine.h"
#include "platform/device/result.h"
#include "platform/app/window/input_router.h"
#include "platform/render/redraw_rule.h"
#include "platform/render/renderer.h"
#include "platform/audio/mixer/sound_mixer.h"
#include "platform/app/window/window_backend.h"

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

namespace tb {

class Driver;
class SessionRecorder;

struct DrawTiming {
    double wallMs = 0;  // per frame, waited for the GPU
    double cpuMs = 0;   // the process's CPU time per frame, every thread (a software GL's too)
};

class WindowGame {
public:
    static constexpr double kFrameCap = 60.0;

    using TimePoint = std::chrono::steady_clock::time_point;
    // `startedAt`: when the program began, for the log line of the first frame.
    WindowGame(WindowBackend& backend, Log& log, const ScriptRegistry& registry, Settings& settings,
               const EngineOptions& options, TimePoint startedAt = std::chrono::steady_clock::now());
    ~WindowGame();

    // Loads the start scene; false (and a log line) when that or the renderer fails.
    bool start();
    bool frame();
    void scriptFrame(float dt);
    Status screenshot(const std::string& path);
    // Draws the current frame `frames` times, each finished on the GPU.
    DrawTiming measureDraw(int frames);
    // The same with a wait after each pass: milliseconds a frame per pass.
    std::vector<std::pair<std::string, double>> measurePasses(int frames);
    // The "stretch" pass (the scene put on the window) by blit and by quad,
    // frames taken in turn so that both meet the same load: ms a frame each.
    std::pair<double, double> measureSceneCopy(int frames);
    // The driver's window commands (`screenshot PATH`, `render bench FRAMES`,
    // `render live SECONDS`).
    void addCommands(Driver& driver);

    // Told each engine frame's time, the focus changes and the layout
    // screen's shape changes (null: nothing records).
    void setRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

    // A driven run (a script, a recording) follows the focus its script
    // gives (the driver's `focus lost|gained`), not the desktop's: another
    // window taking the focus must not stand its time still.
    void followDesktopFocus(bool follow) { followDesktopFocus_ = follow; }

    Engine& engine() { return engine_; }
    bool suspended() const { return suspended_; }

private:
    Status benchDraw(std::ostream& out, int frames);
    Status runLive(std::ostream& out, double seconds);
    void pollEvents();
    void useLayoutScreen(const ReferenceScreen& screen);
    std::vector<sdk::AdOverlayItem> overlay();
    void draw(PassClock* passes = nullptr);
    void present();
    void setSuspended(bool suspended);
    void runEngineFrame(float seconds);

    WindowBackend& backend_;
    Log& log_;
    Engine engine_;
    GlApi gl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SoundMixer> mixer_;
    InputRouter router_;
    RedrawRule redraw_;
    bool sceneMoved_ = false;  // the last engine frame moved the scene's clock
    long framesDrawn_ = 0;     // by `frame()`
    bool suspended_ = false;
    bool followDesktopFocus_ = true;
    bool quit_ = false;
    double lastFrame_ = 0.0;
    float sceneTime_ = 0.0f;
    TimePoint startedAt_;
    bool presentedOnce_ = false;  // what the waves and tails move by; stands still while suspended
    SessionRecorder* recorder_ = nullptr;
    glm::vec2 recordedScreen_{1280.0f, 720.0f};  // the shape a replay starts with
};

}  // namespace tb
