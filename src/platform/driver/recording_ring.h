#pragma once
// The lines of a recording made in the last minutes, in room allocated once:
// a frame's lines are copied in, the oldest fall out by age or for room.
#include <cstddef>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace tb {

class RecordingRing {
public:
    static constexpr double kKeptSeconds = 300.0;
    // Room for five minutes of a 60 Hz window whose frame time changes
    // every frame, with the pointer moving in each (three lines a frame).
    static constexpr std::size_t kDefaultBytes = 2u << 20;
    static constexpr std::size_t kDefaultLines = 1u << 16;

    explicit RecordingRing(std::size_t bytes = kDefaultBytes, std::size_t lines = kDefaultLines);

    // `at`: seconds of frame time into the session.
    void push(std::string_view line, double at);
    // The kept lines made within kKeptSeconds before `now`, oldest first, each with its newline.
    void writeTo(std::ostream& out, double now) const;
    // Whether what writeTo(now) writes is the session from its first line.
    bool whole(double now) const { return !dropped_ && (count_ == 0 || entry(0).at >= now - kKeptSeconds); }

private:
    struct Entry {
        std::size_t start = 0, size = 0;
        double at = 0.0;
    };
    void dropOldest();
    const Entry& entry(std::size_t i) const { return entries_[(first_ + i) % entries_.size()]; }

    std::vector<char> bytes_;
    std::vector<Entry> entries_;
    std::size_t first_ = 0, count_ = 0;  // entries, oldest first
    std::size_t head_ = 0, used_ = 0;    // bytes: where the next line goes, how many are held
    bool dropped_ = false;
};

}  // namespace tb
