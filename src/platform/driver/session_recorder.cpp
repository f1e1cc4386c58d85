/*
 * Writes a session as lines of a driver script and hands each to the sinks in order. Frames are
 * merely counted until another line is due; flushFrames() then writes them as one line, so that
 * they stand before what came after them. While a command runs, its input and frames are ignored,
 * as replaying the command causes them again, but clock readings are still written.
 * readRecordingHeader() goes the other way and takes the settings from the top of a script.
 */
#include "platform/driver/session_recorder.h"

#include "platform/driver/driver.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>

namespace tb {

namespace {
// Floats as the double they are exactly, so a replay reads back the same bits.
double exact(float v) { return v == 0.0f ? 0.0 : static_cast<double>(v); }
}  // namespace

void StreamSink::begin(std::string_view header) { out_ << header; }

void StreamSink::write(std::string_view line, double) { out_ << line << '\n'; }

void StreamSink::finish() { out_.flush(); }

SessionRecorder::SessionRecorder(std::uint64_t seed, const std::vector<std::string>& sets, float frameTime,
                                 bool cardsWaitForTap)
    : frameTime_(frameTime) {
    // Kept as a member, because each sink gets it when it is added. Its lines start with "#",
    // which the driver skips.
    header_ = fmt::format("{}\n# seed {}\n", kVersionLine, seed);
    if (cardsWaitForTap) header_ += fmt::format("{}\n", kCardsWaitLine);
    for (const std::string& s : sets) header_ += fmt::format("# set {}\n", s);
}

SessionRecorder::SessionRecorder(std::ostream& out, std::uint64_t seed, const std::vector<std::string>& sets)
    : SessionRecorder(seed, sets) {
    ownStream_.emplace(out);
    addSink(*ownStream_);
}

void SessionRecorder::addSink(RecordSink& sink) {
    if (sinkCount_ == kMostSinks) return;
    sinks_[sinkCount_++] = &sink;
    // Lines written before this are not repeated, so a sink added late has the header and then the
    // session from here on.
    sink.begin(header_);
}

void SessionRecorder::emitLine(std::string_view line) {
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->write(line, seconds_);
}

void SessionRecorder::frameRan(float seconds) {
    if (inCommand_) return;
    // Frames counted so far ran at the old time and must be written before the change: three
    // frames at 0.25 and one at 0.5 give "frames 3", "dt 0.5" and later "frames 1".
    if (seconds != frameTime_) {
        flushFrames();
        emit("dt {}", exact(seconds));
        frameTime_ = seconds;
    }
    ++pendingFrames_;
    seconds_ += static_cast<double>(seconds);
    // Sinks hear of each frame even though its line is still pending, which is what lets
    // LastSession write at the end of a frame.
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->frameEnded(seconds_);
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ > 0) emit("frames {}", pendingFrames_);
    pendingFrames_ = 0;
}

void SessionRecorder::focusChanged(bool gained) {
    if (inCommand_) return;
    flushFrames();
    emitLine(gained ? "focus gained" : "focus lost");
}

void SessionRecorder::screenChanged(float width, float height) {
    if (inCommand_) return;
    flushFrames();
    emit("screen {} {}", exact(width), exact(height));
}

void SessionRecorder::beginCommand(std::string_view line) {
    flushFrames();
    command_ = line;
    inCommand_ = true;
}

void SessionRecorder::endCommand() {
    // The line goes out after the command has run, so the clock lines for readings it made stand
    // before it and a replay has them queued in time.
    emitLine(command_);
    inCommand_ = false;
}

LocalDateTime SessionRecorder::now() {
    const LocalDateTime t = clock_ ? clock_->now() : deviceLocalNow();
    // A frame is counted once it has run, so a reading made inside it is written before that
    // frame. In a command nothing is pending, as beginCommand() has flushed.
    if (!inCommand_) flushFrames();
    emit("clock {} {} {} {} {} {}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return t;
}

// Each queued reading is used once; after the last one the device's own time is read.
LocalDateTime ReplayClock::now() { return next_ < queued_.size() ? queued_[next_++] : deviceLocalNow(); }

void SessionRecorder::finish() {
    flushFrames();
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->finish();
}

void SessionRecorder::onKey(int code, bool down) {
    if (inCommand_) return;
    const std::string name = Input::keyName(code);
    if (name.empty()) return;  // a key the game cannot ask for by name
    flushFrames();
    emit("event key {} {}", down ? "down" : "up", name);
}

void SessionRecorder::onPointerMove(glm::vec2 p) {
    if (inCommand_) return;
    flushFrames();
    emit("event pointer move {} {}", exact(p.x), exact(p.y));
}

void SessionRecorder::onPointerButton(bool down) {
    if (inCommand_) return;
    flushFrames();
    emitLine(down ? "event pointer down" : "event pointer up");
}

void SessionRecorder::onAxis(std::string_view name, float value) {
    if (inCommand_) return;
    flushFrames();
    emit("axis {} {}", name, exact(value));
}

namespace {
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

// Returns false only with `why` filled in. A script that is no recording gives true and leaves
// isRecording untouched.
bool readRecordingHeader(std::string_view script, RecordingHeader& header, std::string& why) {
    std::size_t at = 0;
    bool first = true;
    while (at < script.size()) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        if (first) {
            first = false;
            if (!startsWith(line, "# tidebite-record ")) return true;  // a hand-written script
            if (line != SessionRecorder::kVersionLine) {
                // 18 is the length of the prefix matched above, so what is shown is the rest of
                // the line.
                why = fmt::format("it is a recording of format \"{}\"; this build replays format {}",
                                  shownName(line.substr(18), 20), SessionRecorder::kFormatVersion);
                return false;
            }
            header.isRecording = true;
            continue;
        }
        if (startsWith(line, "# seed ")) {
            // strtoull needs a text that ends in a zero byte, which a view into the script does
            // not have, hence the copy.
            const std::string digits(line.substr(7));
            char* stop = nullptr;
            header.seed = std::strtoull(digits.c_str(), &stop, 10);
            if (digits.empty() || *stop != '\0') {
                why = fmt::format("its seed \"{}\" is not a whole number", shownName(digits, 30));
                return false;
            }
            header.hasSeed = true;
        } else if (line == SessionRecorder::kCardsWaitLine) {
            header.cardsWaitForTap = true;
        } else if (startsWith(line, "# set ")) {
            header.sets.emplace_back(line.substr(6));
        } else {
            // The first other line ends the header; a "# set" further down is an ordinary comment.
            break;
        }
    }
    return true;
}

}  // namespace tb
