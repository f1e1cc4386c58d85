#include "platform/app/headless.h"

#include "platform/app/options.h"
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
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) why = std::strerror(errno);
            ::close(fd);
            return got == 0;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

int runHeadless(Log& log, const ScriptRegistry& registry, Settings& settings, const EngineOptions& eo,
                const AppOptions& o) {
    Engine engine(log, registry, settings, eo);
    if (Status st = engine.scenes().loadNow(SceneManager::kStartScene); !st) {
        log.errorf("cannot start: {}", st.error());
        return 1;
    }
    const float dt = static_cast<float>(settings.getFloat("frame_time"));
    if (!(dt > 0.0f && dt <= 1.0f)) {
        std::cerr << "tidebite: setting \"frame_time\" must be above 0 and at most 1 second\n";
        return 2;
    }
    std::ofstream recordFile;
    std::unique_ptr<SessionRecorder> recorder;
    if (!o.recordPath.empty()) {
        recordFile.open(o.recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "tidebite: cannot write the recording " << o.recordPath << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        recorder = std::make_unique<SessionRecorder>(recordFile, o.seed.value_or(0), o.sets);
        engine.input().setObserver(recorder.get());
        engine.device().setClockSource(recorder.get());
    }
    int code = 0;
    if (!o.autoplay.empty()) {
        if (!o.autopilot) {
            std::cerr << "tidebite: this build has no autopilot for --autoplay\n";
            return 2;
        }
        code = o.autopilot(engine, dt, o, std::cout);
    } else if (!o.script.empty()) {
        Driver driver(engine, std::cout, dt, [&] { engine.frame(dt); });
        addSubsystemCommands(driver);
        driver.setRecorder(recorder.get());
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
            if (recorder) recorder->frameRan();
        }
    }
    if (recorder) {
        engine.input().setObserver(nullptr);
        if (engine.device().clockSource() == recorder.get()) engine.device().setClockSource(nullptr);
        recorder->finish();
        if (!recordFile) std::cerr << "tidebite: the recording " << o.recordPath << " could not be written whole\n";
    }
    engine.savePrefs();
    // A test or bot run that lost its progress must not look like a good one.
    if (code == 0 && engine.prefs().everySaveFailed()) code = kExitEverySaveFailed;
    return code;
}

}  // namespace tb
