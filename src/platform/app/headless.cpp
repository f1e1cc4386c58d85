/*
 * Runs the engine without a window at one fixed frame time and turns the outcome into an exit
 * code. The start scene is loaded before any recording begins, and then exactly one driver of
 * frames takes over: the autopilot, a script, or a plain loop until the engine is asked to quit.
 * Afterwards the recording is stopped and the prefs are saved, and only then is the exit code
 * worked out, since it depends on how both went. The early returns for a bad setup leave before
 * that closing sequence.
 */
#include "platform/app/headless.h"

#include "platform/app/options.h"
#include "platform/app/session_recording.h"
#include "platform/ui/letterbox.h"
#include "platform/ui/ui_system.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_screen.h"
#include "platform/engine/engine.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/driver/session_recorder.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace tb {
namespace {

// Whole, before the first line runs: a folder or a failing disk is said at
// once, not taken for a script that ended early.
bool readScript(const std::string& path, std::string& text, std::string& why) {
    // Tested first because opening a folder read-only succeeds on Linux and only the read fails.
    // If the test itself fails it answers false, and open then reports the real reason.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any byte was read is no failure, so the read is tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Errno is taken before close, which may overwrite it. Zero bytes mean the end of the
            // file, so an empty script succeeds with empty text.
            if (got < 0) why = std::strerror(errno);
            ::close(fd);
            return got == 0;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// A window's layout screen, as its recording says when its shape changed:
// the game's layout and the ads' cards take the same shape here.
void addScreenCommand(Driver& driver) {
    driver.addCommand("screen", [&driver](const Driver::Args& a) {
        char* end = nullptr;
        // Any count of words but two leaves both sizes at 0, so the second word is read only when
        // it exists.
        const float w = a.words.size() == 2 ? std::strtof(a.words[0].c_str(), &end) : 0.0f;
        const float h = w > 0.0f ? std::strtof(a.words[1].c_str(), &end) : 0.0f;
        // Written as a negated range so that a NaN is refused too.
        if (!(w >= 160.0f && w <= 16384.0f && h >= 120.0f && h <= 16384.0f))
            return Status::failure("usage: screen WIDTH HEIGHT (reference pixels)");
        // Only the ratio counts: 1280 720 and 1920 1080 give the same screen.
        const ReferenceScreen screen = referenceScreenFor(w / h);
        Engine& engine = driver.engine();
        engine.ui().setReferenceScreen(screen);
        engine.ads().screen().setScreen({0.0f, 0.0f, screen.size.x, screen.size.y},
                                        {screen.safeMin.x, screen.safeMin.y, screen.safeMax.x, screen.safeMax.y});
        return success();
    });
}

}  // namespace

// A test or bot run that lost its output must not look like a good one.
int exitCodeOf(int scriptCode, const PrefsStore& prefs, bool recordingWhole) {
    // The first loss found wins: a failed script hides all the others, and a cut recording gives 5
    // even when another copy also holds the save.
    if (scriptCode != 0) return scriptCode;
    if (!recordingWhole) return kExitRecordingCut;
    if (prefs.refusal() == PrefsStore::Refusal::AnotherCopy) return kExitAnotherCopy;
    if (prefs.everySaveFailed() || prefs.refusal() == PrefsStore::Refusal::DanglingLink) return kExitEverySaveFailed;
    return 0;
}

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& eo,
                const AppOptions& o) {
    Engine engine(log, registry, settings, eo);
    if (Status st = engine.scenes().loadNow(SceneManager::kStartScene); !st) {
        log.errorf("cannot start: {}", st.error());
        return 1;
    }
    const float dt = static_cast<float>(settings.getFloat("frame_time"));
    // Negated so that NaN fails as well as zero.
    if (!(dt > 0.0f && dt <= 1.0f)) {
        std::cerr << "tidebite: setting \"frame_time\" must be above 0 and at most 1 second\n";
        return 2;
    }
    std::string recordWhy;
    std::unique_ptr<SessionRecording> recording = SessionRecording::start(engine, o, dt, recordWhy);
    // No recording with an empty reason means none was asked for, and the run goes on.
    if (!recording && !recordWhy.empty()) {
        std::cerr << "tidebite: " << recordWhy << "\n";
        return 2;
    }
    SessionRecorder* recorder = recording ? &recording->recorder() : nullptr;
    int code = 0;
    if (!o.autoplay.empty()) {
        if (!o.autopilot) {
            std::cerr << "tidebite: this build has no autopilot for --autoplay\n";
            return 2;
        }
        AppOptions recorded = o;
        recorded.recorder = recorder;
        code = o.autopilot(engine, dt, recorded, std::cout);
    } else if (!o.script.empty()) {
        // The frame callback needs the driver it is handed to, so it captures this pointer by
        // reference. It must be set before the first frame is stepped.
        Driver* running = nullptr;  // the frame steps what `dt` says
        Driver driver(engine, std::cout, dt, [&] { engine.frame(running->frameTime()); });
        running = &driver;
        addSubsystemCommands(driver);
        addScreenCommand(driver);
        driver.setRecorder(recorder);
        if (o.script == "-") {
            code = driver.run(std::cin, "<stdin>");
        } else {
            std::string text, why;
            if (!std::filesystem::exists(o.script)) {
                std::cerr << "tidebite: cannot read the script " << o.script << "\n";
                return 2;
            }
            if (!readScript(o.script, text, why)) {
                std::cerr << "tidebite: the script " << o.script << " cannot be read: " << why << "\n";
                return 1;
            }
            std::istringstream in(text);
            code = driver.run(in, o.script);
        }
    } else {
        while (!engine.quitRequested()) {
            engine.frame(dt);
            if (recorder) recorder->frameRan(dt);
        }
    }
    const bool recordingWhole = !recording || recording->stop();
    // Must come before exitCodeOf, which asks the store how its saves went.
    engine.savePrefs();
    return exitCodeOf(code, engine.prefs(), recordingWhole);
}

}  // namespace tb
