/*
 * Runs the game on a WindowBackend. start() readies GL, the renderer, sound and the start scene;
 * after that frame() plays in real time and scriptFrame() takes steps of a given length. Both poll
 * events, run the engine unless the window is suspended, and draw, but frame() draws only when
 * redraw_ wants it and sleeps off the time left over. Two standstills meet here: the window's own,
 * set by focus events, and the engine's, under a full-screen ad. The bench measurements redraw the
 * current state without advancing the game.
 */
#include "platform/app/window/window_game.h"

#include "platform/ads/ad_networks.h"
#include "platform/app/window/frame_seconds.h"
#include "platform/ads/ad_overlay.h"
#include "platform/prefs/prefs_store.h"
#include "platform/audio/audio.h"
#include "platform/device/log.h"
#include "platform/device/quit_signals.h"
#include "platform/driver/driver.h"
#include "platform/render/frame_look.h"
#include "platform/driver/session_recorder.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <ostream>

namespace tb {

// The backend is borrowed and must outlive the game. GL and the start scene wait for start(),
// which can report a failure.
WindowGame::WindowGame(WindowBackend& backend, Log& log, const ScriptRegistry& registry, Settings& settings,
                       const EngineOptions& options, TimePoint startedAt)
    : backend_(backend), log_(log), engine_(log, registry, settings, options), startedAt_(startedAt) {}

WindowGame::~WindowGame() {
    // Both listeners capture `this` and use mixer_, so they are removed before the members are
    // destroyed; a sound stopped during that teardown would otherwise reach a mixer that is gone.
    engine_.audio().playListener = nullptr;
    engine_.audio().stopListener = nullptr;
}

bool WindowGame::start() {
    // load() answers with what is missing, so an empty string means success. The renderer is built
    // from gl_ and has to wait for this and for the `desktop` flag.
    if (const std::string missing = gl_.load(backend_.glLoader()); !missing.empty()) {
        log_.errorf("the GL context lacks {}", missing);
        return false;
    }
    gl_.desktop = backend_.desktopGl();
    renderer_ = std::make_unique<Renderer>(gl_, log_, engine_.options().dataDir, engine_.models(),
                                           engine_.ui().texts().codepoints());
    if (!renderer_->ok()) return false;
    mixer_ = std::make_unique<SoundMixer>(log_, engine_.audio());
    // Set before the scene loads, so that sounds it starts on loading reach the mixer.
    engine_.audio().playListener = [this](AudioSource& source, const std::string& clip, bool loops) {
        mixer_->play(source, clip, loops);
    };
    engine_.audio().stopListener = [this](AudioSource& source) { mixer_->stop(source); };
    // The start scene should find the layout already in this window's shape.
    useLayoutScreen(letterboxFor(glm::vec2(backend_.windowSize())).screen);
    if (Status st = engine_.scenes().loadNow(SceneManager::kStartScene); !st) {
        log_.errorf("cannot start: {}", st.error());
        return false;
    }
    // Read after the loading, which would otherwise count towards the first frame.
    lastFrame_ = backend_.seconds();
    return true;
}

// The game's layout and the ads' cards and banner share one screen.
void WindowGame::useLayoutScreen(const ReferenceScreen& screen) {
    // This runs on every poll, so only a new size is recorded. recordedScreen_ stays untouched
    // while there is no recorder, so a size seen then does not pass for one already recorded.
    if (recorder_ && screen.size != recordedScreen_) {
        recordedScreen_ = screen.size;
        recorder_->screenChanged(screen.size.x, screen.size.y);
    }
    engine_.ui().setReferenceScreen(screen);
    engine_.ads().screen().setScreen({0.0f, 0.0f, screen.size.x, screen.size.y},
                                     {screen.safeMin.x, screen.safeMin.y, screen.safeMax.x, screen.safeMax.y});
}

void WindowGame::pollEvents() {
    const Letterbox box = letterboxFor(glm::vec2(backend_.windowSize()));
    // The layout follows the window's shape; set before the frame's pointer is routed.
    useLayoutScreen(box.screen);
    WindowEvent e;
    while (backend_.pollEvent(e)) {
        switch (e.kind) {
            case WindowEvent::Kind::Quit: quit_ = true; break;
            case WindowEvent::Kind::Suspend:
                if (followDesktopFocus_) setSuspended(true);
                break;
            case WindowEvent::Kind::Resume:
                if (followDesktopFocus_) setSuspended(false);
                break;
            default:
                // Read again for each event, so a change of the setting holds from the next press.
                router_.setStickOnRight(engine_.ui().stickOnRight());
                // Input that arrives during a suspension is dropped; a key pressed then would
                // otherwise be taken as held.
                if (!suspended_) router_.apply(e, box, engine_.world(), engine_.input());
        }
    }
    // A quit signal takes the same way out as a closed window. quit_ is not cleared here, so the
    // request is repeated on each poll.
    if (quit_ || quitSignalled()) engine_.requestQuit();
}

void WindowGame::setSuspended(bool suspended) {
    // Repeated focus events end here, so one suspension saves and logs once.
    if (suspended == suspended_) return;
    if (!suspended) engine_.input().focusRegainedEvent();
    suspended_ = suspended;
    if (suspended) {
        // A key let go while the window is away may send no event, so everything is released now.
        router_.releaseAll(engine_.input());
        engine_.savePrefs();
        log_.info("suspended: time stands still until the window is back");
    } else {
        lastFrame_ = backend_.seconds();  // the time away does not count
        // The picture may be stale after the time away, even if nothing in the game has moved.
        redraw_.invalidate();
    }
    if (recorder_) recorder_->focusChanged(!suspended);
    // Needed here because frame() skips runEngineFrame(), and with it the other mixer update,
    // while the window is suspended. On the way back the sound stays muted if the engine is still
    // held by an ad.
    mixer_->update(suspended_ || engine_.suspended());
}

// Under a full-screen ad the engine suspends the game itself, yet keeps
// taking frames for the ad's clock; the window's part of a suspension (held
// input let go, sound muted, the water standing still) follows it here. The
// water stands still as well while the game's time does (a pause), so a
// paused picture is still and need not be drawn again.
void WindowGame::runEngineFrame(float seconds) {
    // Read before and after the frame, so the input is let go once, in the frame where the ad
    // takes over, and not in each frame under it.
    const bool wasHeld = engine_.suspended();
    engine_.frame(seconds);
    if (recorder_) recorder_->frameRan(seconds);
    const bool held = engine_.suspended();
    if (held && !wasHeld) router_.releaseAll(engine_.input());
    sceneMoved_ = !held && engine_.clock().timeScale() > 0.0f;
    // Real seconds, not scaled ones: at a time scale of 0.5 the water still moves at full speed.
    if (sceneMoved_) sceneTime_ += seconds;
    mixer_->update(held);
}

namespace {

constexpr const char* kNotSavingNotice = "Tidebite is open in another window; this one plays without saving.";

// A strip across the top, above everything, for as long as the copy runs.
void addNotSavingNotice(std::vector<sdk::AdOverlayItem>& items, const sdk::AdScreen::Rect& s) {
    constexpr float kHeight = 32.0f;
    using Kind = sdk::AdOverlayItem::Kind;
    items.push_back({Kind::Panel, s.x0, s.y0, s.x1, s.y0 + kHeight, {0.48f, 0.12f, 0.07f, 0.95f}, {}, 0.0f});
    items.push_back({Kind::Text, s.x0, s.y0, s.x1, s.y0 + kHeight, glm::vec4(1.0f), kNotSavingNotice, 20.0f});
}

}  // namespace

// The ads' cards and banner, and the notice of a copy that cannot save
// because another copy of the game holds the store (the web page shows
// the same notice above its canvas).
std::vector<sdk::AdOverlayItem> WindowGame::overlay() {
    // Used for the look that redraw_ compares as well as for the drawing, so a card or notice that
    // appears is also part of that comparison.
    std::vector<sdk::AdOverlayItem> items = sdk::adOverlay(engine_.ads().screen());
    if (engine_.prefs().heldByAnotherCopy()) addNotSavingNotice(items, engine_.ads().screen().whole());
    return items;
}

// Draws the current state and advances nothing, which lets the measurements and screenshots repeat
// it freely.
void WindowGame::draw(PassClock* passes) {
    renderer_->drawFrame(engine_.world(), sceneTime_, backend_.drawableSize(), router_.pointer(), router_.stick(),
                         overlay(), passes);
}

std::vector<std::pair<std::string, double>> WindowGame::measurePasses(int frames) {
    PassClock clock(gl_);
    for (int i = 0; i < frames; ++i) {
        clock.start();
        draw(&clock);
    }
    std::vector<std::pair<std::string, double>> perFrame = clock.totals();
    // The totals cover all frames: 25 ms over 10 frames becomes 2.5. `frames` must be above zero,
    // and benchDraw() passes at least 1.
    for (auto& pass : perFrame) pass.second /= frames;
    return perFrame;
}

std::pair<double, double> WindowGame::measureSceneCopy(int frames) {
    PassClock byBlit(gl_), byQuad(gl_);
    const auto stretchOf = [](const PassClock& c) {
        for (const auto& [name, ms] : c.totals())
            if (name == "stretch") return ms;
        // A clock that saw no such pass counts as zero.
        return 0.0;
    };
    for (int i = 0; i < frames; ++i) {
        // The two ways take turns, so a drift in the machine's load falls on both rather than on
        // whichever ran last.
        PassClock& clock = i % 2 == 0 ? byBlit : byQuad;
        renderer_->preferSceneBlit(&clock == &byBlit);
        clock.start();
        draw(&clock);
    }
    // Leaves the renderer preferring the blit, whatever it preferred before.
    renderer_->preferSceneBlit(true);
    // Blit takes the even frames, so one more of them when `frames` is odd.
    const double blits = std::max(1, (frames + 1) / 2), quads = std::max(1, frames / 2);
    return {stretchOf(byBlit) / blits, stretchOf(byQuad) / quads};
}

void WindowGame::present() {
    backend_.present();
    // Only the first picture is timed, against the start time given to the constructor.
    if (presentedOnce_) return;
    presentedOnce_ = true;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt_).count();
    log_.infof("first frame drawn {:.0f} ms after start", ms);
}

DrawTiming WindowGame::measureDraw(int frames) {
    // An extra frame before the clock starts, so that first-use costs and GL work still queued
    // stay out of the result.
    draw();
    gl_.Finish();
    const double start = backend_.seconds();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < frames; ++i) {
        draw();
        // Waits for the GPU; without it the wall time would cover little more than handing over
        // the commands.
        gl_.Finish();
    }
    DrawTiming t;
    t.wallMs = (backend_.seconds() - start) * 1000.0 / frames;
    // Processor time of the whole process, so with several busy threads it can exceed the wall
    // time.
    t.cpuMs = static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC / frames;
    return t;
}

bool WindowGame::frame() {
    pollEvents();
    // A quit found while polling ends the loop before another engine frame runs.
    if (engine_.quitRequested()) return false;
    if (suspended_) {
        // Polls about 20 times a second while suspended, enough to notice the resume without
        // keeping a core busy. lastFrame_ can go stale here because setSuspended(false) sets it
        // again.
        backend_.sleep(0.05);
        return true;
    }
    const double now = backend_.seconds();
    const float elapsed = frameSeconds(now, lastFrame_);
    // Takes the real time, not the clamped one: after a stall of 2 s the game gets 0.25 s and the
    // rest is dropped, not caught up later.
    lastFrame_ = now;
    runEngineFrame(elapsed);
    // Handed over as a function, so the look is worked out only if wanted() calls it.
    const auto look = [this] {
        return frameLookOf(engine_.world(), backend_.drawableSize(), router_.pointer(), router_.stick(), overlay());
    };
    if (redraw_.wanted(sceneMoved_, now, look)) {
        draw();
        present();
        redraw_.drawn(now);
        ++framesDrawn_;
    }
    // The cap keeps menus from burning a core where vsync does not hold us back.
    const double spare = 1.0 / kFrameCap - (backend_.seconds() - now);
    if (spare > 0.001) backend_.sleep(spare);
    // The engine frame itself may have asked to quit, so the caller learns of it now and not one
    // frame later.
    return !engine_.quitRequested();
}

// `dt` goes to the engine as given, with no clamp, no pacing and no redraw rule, so a script's
// steps do not depend on the machine's speed. A suspended window is still drawn. lastFrame_ is
// left alone, which is why runLive() sets it.
void WindowGame::scriptFrame(float dt) {
    pollEvents();
    if (!suspended_) runEngineFrame(dt);
    draw();
    present();
}

Status WindowGame::screenshot(const std::string& path) {
    const glm::ivec2 size = backend_.drawableSize();
    // Drawn afresh, because the back buffer's contents cannot be relied on after a present.
    draw();
    const std::vector<std::uint8_t> pixels = renderer_->readPixels(size);
    if (!writePng(path, pixels, size)) return Status::failure(fmt::format("cannot write the screenshot {}", path));
    return success();
}

// The commands capture this game and the driver by reference, so they must not be run once either
// is gone.
void WindowGame::addCommands(Driver& driver) {
    driver.addCommand("screenshot", [this](const Driver::Args& a) {
        if (a.rest.empty()) return Status::failure("usage: screenshot PATH");
        return screenshot(a.rest);
    });
    driver.addCommand("render", [this, &driver](const Driver::Args& a) {
        const bool two = a.words.size() == 2;
        // atoi gives 0 for text that is not a number, so "render bench x" ends at the usage line
        // and a zero never reaches the divisions in measureDraw().
        if (two && a.words[0] == "bench" && std::atoi(a.words[1].c_str()) > 0)
            return benchDraw(driver.out(), std::atoi(a.words[1].c_str()));
        if (two && a.words[0] == "live" && std::atof(a.words[1].c_str()) > 0)
            return runLive(driver.out(), std::atof(a.words[1].c_str()));
        return Status::failure("usage: render bench FRAMES | render live SECONDS");
    });
}

Status WindowGame::benchDraw(std::ostream& out, int frames) {
    const glm::ivec2 size = backend_.drawableSize();
    const DrawTiming t = measureDraw(frames);
    out << fmt::format("render {}x{}: {:.2f} ms a frame ({:.2f} ms of CPU on all threads) over {} frames\n", size.x,
                       size.y, t.wallMs, t.cpuMs, frames);
    std::string passes = "render passes:";
    // A quarter of the frames, but at least one: 3 / 4 would be 0.
    for (const auto& [name, ms] : measurePasses(std::max(1, frames / 4))) passes += fmt::format(" {} {:.2f}", name, ms);
    out << passes << " ms\n";
    // At least two frames, so that blit and quad each get one.
    const auto [blit, quad] = measureSceneCopy(std::max(2, frames / 2));
    out << fmt::format("render scene copy: blit {:.2f} ms, quad {:.2f} ms\n", blit, quad);
    return success();
}

// The player's loop (real time, paced, drawing by the redraw rule) for a
// while, and what it cost: frames drawn and the process's CPU, every thread.
Status WindowGame::runLive(std::ostream& out, double seconds) {
    const double start = backend_.seconds();
    const std::clock_t cpuStart = std::clock();
    const long drawnBefore = framesDrawn_;
    // Time since the last real-time frame, such as scripted steps, must not land in the first
    // frame of this run.
    lastFrame_ = start;
    long frames = 0;
    while (backend_.seconds() - start < seconds && frame()) ++frames;
    // Measured, not taken from `seconds`: a quit ends the loop early, and the last frame can run
    // past the end.
    const double took = backend_.seconds() - start;
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // framesDrawn_ counts over the game's whole life, hence the difference. `frames` also counts
    // those that drew nothing, so a still picture shows far fewer drawn than run.
    out << fmt::format("render live {:.1f} s: {} frames, {} drawn, CPU {:.0f} % of a core\n", took, frames,
                       framesDrawn_ - drawnBefore, 100.0 * cpu / took);
    return success();
}

}  // namespace tb
