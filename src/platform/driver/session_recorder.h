#pragma once
// Writes a session as a driver script that `--headless --script` replays:
// a version line and the seed and settings as header comments, then every
// input event at the frame it reached the game, with `frames N` between.
// Driver commands that act past the input (click, load, prefs, ad close)
// are written as they were given, and the frames they run are theirs.
#include "platform/device/datetime.h"
#include "platform/input/input.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class SessionRecorder final : public InputObserver, public LocalClockSource {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kVersionLine = "# tidebite-record 1";

    SessionRecorder(std::ostream& out, std::uint64_t seed, const std::vector<std::string>& sets);

    void frameRan();
    // A command replayed as it stands; its own frames and input are inside it.
    void beginCommand(std::string_view line);
    void endCommand();
    void finish();

    void onKey(int code, bool down) override;
    void onPointerMove(glm::vec2 referencePixels) override;
    void onPointerButton(bool down) override;
    void onAxis(std::string_view name, float value) override;
    // Reads the device clock and notes the reading for the replay.
    LocalDateTime now() override;

private:
    void flushFrames();
    std::ostream& out_;
    long long pendingFrames_ = 0;
    bool inCommand_ = false;
    std::string command_;  // written when it ends, after the clock readings it made
};

// Gives back the readings a recording's `clock` lines queued, in order; the
// device clock once they run out.
class ReplayClock final : public LocalClockSource {
public:
    void feed(const LocalDateTime& reading) { queued_.push_back(reading); }
    LocalDateTime now() override;

private:
    std::vector<LocalDateTime> queued_;
    std::size_t next_ = 0;
};

// The header of a recording, read before the engine is built.
struct RecordingHeader {
    bool isRecording = false;
    std::uint64_t seed = 0;
    bool hasSeed = false;
    std::vector<std::string> sets;
};
// Fails with one line when the text is a recording of another format version.
bool readRecordingHeader(std::string_view script, RecordingHeader& header, std::string& why);

}  // namespace tb
