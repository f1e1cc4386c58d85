#pragma once
// Writes a session as a driver script that `--headless --script` replays:
// a version line and the seed and settings as header comments, then every
// input event at the frame it reached the game, with `frames N` between,
// a `dt SECONDS` line where the frame time changes, and `focus lost|gained`
// where the window lost or got back its focus. Driver commands that act
// past the input (click, load, prefs, ad close) are written as they were
// given, and the frames they run are theirs.
#include "platform/device/datetime.h"
#include "platform/input/input.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Where a recording's lines go: a file, or the ring of the last minutes.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void begin(std::string_view header) = 0;
    // One line without its newline, made `sessionSeconds` of frame time in.
    virtual void write(std::string_view line, double sessionSeconds) = 0;
    virtual void frameEnded(double /*sessionSeconds*/) {}
    virtual void finish() {}
};

// A recording written whole to a stream (`--record FILE`).
class StreamSink final : public RecordSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void begin(std::string_view header) override;
    void write(std::string_view line, double sessionSeconds) override;
    void finish() override;

private:
    std::ostream& out_;
};

class SessionRecorder final : public InputObserver, public LocalClockSource {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kVersionLine = "# tidebite-record 1";
    static constexpr std::size_t kMostSinks = 2;
    // Said in the header of a window's or a page's recording, where an ad
    // card waits for a tap; a headless run's cards close by themselves.
    static constexpr std::string_view kCardsWaitLine = "# ad cards close by a tap";

    // `frameTime`: what a replay steps before any `dt` line (the setting).
    SessionRecorder(std::uint64_t seed, const std::vector<std::string>& sets, float frameTime = 1.0f / 60.0f,
                    bool cardsWaitForTap = false);
    // Convenience for a single stream.
    SessionRecorder(std::ostream& out, std::uint64_t seed, const std::vector<std::string>& sets);

    // At most kMostSinks; the sink outlives the recorder's use of it.
    void addSink(RecordSink& sink);
    const std::string& header() const { return header_; }

    // An engine frame of `seconds` ran (not one the window held back).
    void frameRan(float seconds);
    void frameRan() { frameRan(frameTime_); }
    void focusChanged(bool gained);
    // The window's layout screen, when its shape changes.
    void screenChanged(float width, float height);
    // A command replayed as it stands; its own frames and input are inside it.
    void beginCommand(std::string_view line);
    void endCommand();
    // Writes the frames not yet said (a ring about to be written out wants them).
    void flushFrames();
    void finish();

    void onKey(int code, bool down) override;
    void onPointerMove(glm::vec2 referencePixels) override;
    void onPointerButton(bool down) override;
    void onAxis(std::string_view name, float value) override;
    // Reads the device clock (or `readClockFrom`'s) and notes the reading for the replay.
    LocalDateTime now() override;
    void readClockFrom(LocalClockSource* source) { clock_ = source; }

private:
    // Formats into a buffer of its own: a frame's lines make no heap allocation.
    template <class... A>
    void emit(fmt::format_string<A...> format, A&&... args) {
        std::array<char, 256> buffer;
        const auto end = fmt::format_to_n(buffer.data(), buffer.size(), format, std::forward<A>(args)...);
        emitLine(std::string_view(buffer.data(), std::min(end.size, buffer.size())));
    }
    void emitLine(std::string_view line);

    std::string header_;
    std::optional<StreamSink> ownStream_;
    std::array<RecordSink*, kMostSinks> sinks_{};
    std::size_t sinkCount_ = 0;
    long long pendingFrames_ = 0;
    float frameTime_;
    double seconds_ = 0.0;  // frame time run so far
    bool inCommand_ = false;
    LocalClockSource* clock_ = nullptr;  // null: the device clock
    std::string command_;                // written when it ends, after the clock readings it made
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
    bool cardsWaitForTap = false;
    std::vector<std::string> sets;
};
// Fails with one line when the text is a recording of another format version.
bool readRecordingHeader(std::string_view script, RecordingHeader& header, std::string& why);

}  // namespace tb
