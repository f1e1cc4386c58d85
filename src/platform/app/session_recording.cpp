/*
 * Connects one recorder to an engine's input and clock and sends what it gathers to a recording
 * file, a last-session ring, or both. Starting sets up the outputs before hooking the recorder in,
 * so a file that cannot be opened leaves the engine untouched. Stopping unhooks before finishing
 * the recorder. The engine has to outlive this object, whose destructor stops it too.
 */
#include "platform/app/session_recording.h"

#include "platform/app/options.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace tb {

// The recorder wants the opposite flag, whether cards wait for a tap. With the option unset, a
// headless run's cards close themselves, so it gets false.
SessionRecording::SessionRecording(Engine& engine, const AppOptions& o, float frameTime)
    : engine_(engine),
      recorder_(o.seed.value_or(0), o.sets, frameTime,
                !engine.options().adCardsCloseThemselves.value_or(engine.options().headless)),
      recordPath_(o.recordPath) {}

std::unique_ptr<SessionRecording> SessionRecording::start(Engine& engine, const AppOptions& o, float frameTime,
                                                          std::string& why) {
    if (o.recordPath.empty() && o.lastSessionPath.empty()) return nullptr;
    std::unique_ptr<SessionRecording> r(new SessionRecording(engine, o, frameTime));
    if (!o.recordPath.empty()) {
        r->recordFile_.open(o.recordPath, std::ios::binary | std::ios::trunc);
        if (!r->recordFile_) {
            why = "cannot write the recording " + o.recordPath + ": " + std::strerror(errno);
            return nullptr;
        }
        r->recordSink_.emplace(r->recordFile_);
        r->recorder_.addSink(*r->recordSink_);
    }
    if (!o.lastSessionPath.empty()) {
        r->lastSession_ = std::make_unique<LastSession>(o.lastSessionPath, engine.log());
        r->lastSession_->setRecorder(&r->recorder_);
        r->recorder_.addSink(*r->lastSession_);
    }
    engine.input().setObserver(&r->recorder_);
    engine.device().setClockSource(&r->recorder_);
    return r;
}

bool SessionRecording::stop() {
    // An explicit stop is followed by the destructor's, which must not finish the recorder twice.
    if (stopped_) return true;
    stopped_ = true;
    engine_.input().setObserver(nullptr);
    // The clock is released only while it is still this recorder's, so a source set later stays in
    // place.
    if (engine_.device().clockSource() == &recorder_) engine_.device().setClockSource(nullptr);
    recorder_.finish();
    // Checked after finishing; a failed stream stays failed, so an earlier write error shows here
    // too.
    if (recordSink_ && !recordFile_) {
        std::cerr << "tidebite: the recording " << recordPath_ << " could not be written whole\n";
        return false;
    }
    return true;
}

SessionRecording::~SessionRecording() { (void)stop(); }

}  // namespace tb
