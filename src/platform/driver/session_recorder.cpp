#include "platform/driver/session_recorder.h"

#include "platform/driver/driver.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>

namespace tb {

SessionRecorder::SessionRecorder(std::ostream& out, std::uint64_t seed, const std::vector<std::string>& sets)
    : out_(out) {
    out_ << kVersionLine << "\n# seed " << seed << "\n";
    for (const std::string& s : sets) out_ << "# set " << s << "\n";
}

void SessionRecorder::frameRan() {
    if (!inCommand_) ++pendingFrames_;
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << "\n";
    pendingFrames_ = 0;
}

void SessionRecorder::beginCommand(std::string_view line) {
    flushFrames();
    command_ = line;
    inCommand_ = true;
}

void SessionRecorder::endCommand() {
    out_ << command_ << "\n";
    inCommand_ = false;
}

LocalDateTime SessionRecorder::now() {
    const LocalDateTime t = deviceLocalNow();
    if (!inCommand_) flushFrames();
    out_ << "clock " << t.year << " " << t.month << " " << t.day << " " << t.hour << " " << t.minute << " "
         << t.second << "\n";
    return t;
}

LocalDateTime ReplayClock::now() { return next_ < queued_.size() ? queued_[next_++] : deviceLocalNow(); }

void SessionRecorder::finish() {
    flushFrames();
    out_.flush();
}

void SessionRecorder::onKey(int code, bool down) {
    if (inCommand_) return;
    const std::string name = Input::keyName(code);
    if (name.empty()) return;  // a key the game cannot ask for by name
    flushFrames();
    out_ << "event key " << (down ? "down " : "up ") << name << "\n";
}

void SessionRecorder::onPointerMove(glm::vec2 p) {
    if (inCommand_) return;
    flushFrames();
    out_ << "event pointer move " << formatNumber(p.x) << " " << formatNumber(p.y) << "\n";
}

void SessionRecorder::onPointerButton(bool down) {
    if (inCommand_) return;
    flushFrames();
    out_ << "event pointer " << (down ? "down" : "up") << "\n";
}

void SessionRecorder::onAxis(std::string_view name, float value) {
    if (inCommand_) return;
    flushFrames();
    out_ << "axis " << name << " " << formatNumber(value) << "\n";
}

namespace {
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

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
                why = fmt::format("it is a recording of format \"{}\"; this build replays format {}",
                                  shownName(line.substr(18), 20), SessionRecorder::kFormatVersion);
                return false;
            }
            header.isRecording = true;
            continue;
        }
        if (startsWith(line, "# seed ")) {
            const std::string digits(line.substr(7));
            char* stop = nullptr;
            header.seed = std::strtoull(digits.c_str(), &stop, 10);
            if (digits.empty() || *stop != '\0') {
                why = fmt::format("its seed \"{}\" is not a whole number", shownName(digits, 30));
                return false;
            }
            header.hasSeed = true;
        } else if (startsWith(line, "# set ")) {
            header.sets.emplace_back(line.substr(6));
        } else {
            break;
        }
    }
    return true;
}

}  // namespace tb
