/*
 * Turns a running session into script lines, and reads the header of such a script back. Frames
 * are only counted as they run; an event that writes a line first flushes the count as one "frames
 * N" line, so the order of lines carries the timing. Between beginCommand and endCommand, input
 * and frames go unrecorded because replaying the command makes them again, while clock readings
 * are still written. Each line goes to every sink added so far, stamped with the frame time
 * counted up to then.
 */
#include "platform/driver/session_recorder.h"

#include "platform/driver/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ostream>

namespace tb {

namespace {
// Floats as the double they are exactly, so a replay reads back the same bits.
double exact(float v) { return v == 0.0f ? 0.0 : static_cast<double>(v); }
}  // namespace

// The header already ends in a newline, unlike the lines given to write.
void StreamSink::begin(std::string_view header) { out_ << header; }

void StreamSink::write(std::string_view line, double) { out_ << line << '\n'; }

void StreamSink::finish() { out_.flush(); }

SessionRecorder::SessionRecorder(std::uint64_t seed, const std::vector<std::string>& sets, float frameTime,
                                 bool cardsWaitForTap)
    : frameTime_(frameTime) {
    // The version line has to come first: readRecordingHeader takes a text for a recording by its
    // first line alone.
    header_ = fmt::format("{}\n# seed {}\n", kVersionLine, seed);
    if (cardsWaitForTap) header_ += fmt::format("{}\n", kCardsWaitLine);
    for (const std::string& s : sets) header_ += fmt::format("# set {}\n", s);
}

SessionRecorder::SessionRecorder(std::ostream& out, std::uint64_t seed, const std::vector<std::string>& sets)
    : SessionRecorder(seed, sets) {
    // The sink is built before it is added, since addSink writes the header to it at once.
    ownStream_.emplace(out);
    addSink(*ownStream_);
}

void SessionRecorder::addSink(RecordSink& sink) {
    // A sink past the limit is ignored and gets no header.
    if (sinkCount_ == kMostSinks) return;
    sinks_[sinkCount_++] = &sink;
    sink.begin(header_);
}

void SessionRecorder::emitLine(std::string_view line) {
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->write(line, seconds_);
}

void SessionRecorder::frameRan(float seconds) {
    if (inCommand_) return;
    if (seconds != frameTime_) {
        // Frames counted so far ran at the old frame time, so they are written ahead of the
        // change. Three frames at 1/60 and then one at 1/30 give "frames 3", a dt line, and one
        // frame pending.
        flushFrames();
        emit("dt {}", exact(seconds));
        frameTime_ = seconds;
    }
    ++pendingFrames_;
    seconds_ += static_cast<double>(seconds);
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->frameEnded(seconds_);
}

void SessionRecorder::flushFrames() {
    // Nothing is written for a count of zero, so flushing twice in a row is harmless.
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
    // Must run before the command does, so that the frames ahead of it come first in the script.
    flushFrames();
    command_ = line;
    inCommand_ = true;
}

void SessionRecorder::endCommand() {
    // Passed on whole, without emit's 256-byte buffer, so a long command is not cut short.
    emitLine(command_);
    inCommand_ = false;
}

LocalDateTime SessionRecorder::now() {
    const LocalDateTime t = clock_ ? clock_->now() : deviceLocalNow();
    // Within a command there is nothing to flush: beginCommand did it, and frameRan has counted
    // none since. The clock line thus lands ahead of the command's own line, and a replay has the
    // reading queued before the command asks for it.
    if (!inCommand_) flushFrames();
    emit("clock {} {} {} {} {} {}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return t;
}

LocalDateTime ReplayClock::now() { return next_ < queued_.size() ? queued_[next_++] : deviceLocalNow(); }

void SessionRecorder::finish() {
    // Writes the frames run since the last event, which would otherwise be missing from the end of
    // the recording.
    flushFrames();
    for (std::size_t i = 0; i < sinkCount_; ++i) sinks_[i]->finish();
}

void SessionRecorder::onKey(int code, bool down) {
    if (inCommand_) return;
    const std::string name = Input::keyName(code);
    // Returns before the flush, so such a key does not split the run of frames.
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

constexpr std::string_view kRecordTag = "# tidebite-record";

// substr clamps to the text's length, so a line shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string_view withoutCarriageReturn(std::string_view line) {
    // Lets a script saved with Windows line endings match the header lines exactly.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// A recording's tag below its first line (a blank line or a comment pushed
// it down): the line number, or 0 when the leading lines hold none.
int tagBelowFirstLine(std::string_view script) {
    int number = 0;
    for (std::size_t at = 0; at < script.size();) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view line = withoutCarriageReturn(script.substr(at, end - at));
        at = end + 1;
        ++number;
        // A blank first line followed by the tag gives 2.
        if (number > 1 && startsWith(line, kRecordTag)) return number;
        // The first line with a command on it ends the search; blank lines and comments let it go
        // on.
        if (!line.empty() && line.front() != '#' && line.find_first_not_of(" \t") != std::string_view::npos) break;
    }
    return 0;
}

// All digits, and within 64 bits: "-1" and a number past the range are refused.
bool readSeed(const std::string& digits, std::uint64_t& seed) {
    // strtoull would accept a sign or leading spaces and wrap "-1" round to a huge value, so
    // anything but digits is refused first.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull sets errno on overflow but does not clear it on success. Its overflow result equals
    // the largest valid seed, so only errno tells the two apart.
    errno = 0;
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    seed = value;
    return true;
}

}  // namespace

// Returns true for a hand-written or empty script too, with isRecording left false; false comes
// with the reason in `why`. A recording without a seed line is accepted, and hasSeed stays false.
bool readRecordingHeader(std::string_view script, RecordingHeader& header, std::string& why) {
    std::size_t at = 0;
    bool first = true;
    while (at < script.size()) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view line = withoutCarriageReturn(script.substr(at, end - at));
        at = end + 1;
        if (first) {
            first = false;
            if (!startsWith(line, kRecordTag)) {
                // A hand-written script, unless a recording's tag sits further down:
                // replayed as a script, it would play unseeded.
                if (const int below = tagBelowFirstLine(script); below > 0) {
                    why = fmt::format("its \"{}\" line is line {}; a recording starts with it", kRecordTag, below);
                    return false;
                }
                return true;
            }
            if (line != SessionRecorder::kVersionLine) {
                // Skips the tag and the space after it: "# tidebite-record 2" leaves "2". The min
                // keeps substr within the line when the tag stands alone, as substr throws for a
                // start past the end.
                const std::string_view number = line.substr(std::min(line.size(), kRecordTag.size() + 1));
                why = number.empty() || line.size() <= kRecordTag.size() + 1
                          ? fmt::format("its \"{}\" line gives no format number; this build replays format {}",
                                        kRecordTag, SessionRecorder::kFormatVersion)
                          : fmt::format("it is a recording of format \"{}\"; this build replays format {}",
                                        shownName(number, 20), SessionRecorder::kFormatVersion);
                return false;
            }
            header.isRecording = true;
            continue;
        }
        if (startsWith(line, "# seed ")) {
            // 7 is the length of "# seed ". If the line is repeated, the last seed counts.
            const std::string digits(line.substr(7));
            if (!readSeed(digits, header.seed)) {
                why = fmt::format("its seed \"{}\" is not a whole number from 0 to 18446744073709551615",
                                  shownName(digits, 30));
                return false;
            }
            header.hasSeed = true;
        } else if (line == SessionRecorder::kCardsWaitLine) {
            header.cardsWaitForTap = true;
        } else if (startsWith(line, "# set ")) {
            // Kept in file order, repeats included.
            header.sets.emplace_back(line.substr(6));
        } else {
            // The header ends at the first line of another kind, even a blank one or an ordinary
            // comment; a seed or set line below that is not read.
            break;
        }
    }
    return true;
}

}  // namespace tb
