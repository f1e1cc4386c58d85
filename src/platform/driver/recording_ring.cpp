/*
 * Two rings work together: one holds the text of the lines, the other where each starts, its
 * length and its time. push() drops old lines until the new one fits both, so neither grows.
 */
#include "platform/driver/recording_ring.h"

#include <algorithm>
#include <ostream>

namespace tb {

// At least one of each, since positions are taken modulo these sizes.
RecordingRing::RecordingRing(std::size_t bytes, std::size_t lines)
    : bytes_(std::max<std::size_t>(bytes, 1)), entries_(std::max<std::size_t>(lines, 1)) {}

void RecordingRing::dropOldest() {
    const Entry& e = entries_[first_];
    used_ -= e.size;
    dropped_ = true;
    first_ = (first_ + 1) % entries_.size();
    --count_;
}

void RecordingRing::push(std::string_view line, double at) {
    const std::size_t size = line.size() + 1;
    if (size > bytes_.size()) return;
    while (count_ > 0 && (entry(0).at < at - kKeptSeconds || used_ + size > bytes_.size() || count_ == entries_.size()))
        dropOldest();
    const std::size_t start = head_;
    for (const char c : line) {
        bytes_[head_] = c;
        head_ = (head_ + 1) % bytes_.size();
    }
    bytes_[head_] = '\n';
    head_ = (head_ + 1) % bytes_.size();
    entries_[(first_ + count_) % entries_.size()] = Entry{start, size, at};
    ++count_;
    used_ += size;
}

void RecordingRing::writeTo(std::ostream& out, double now) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const Entry& e = entry(i);
        if (e.at < now - kKeptSeconds) continue;
        // A line may wrap: 10 bytes from position 95 of 100 go out as 5 from there and 5 from the
        // front.
        const std::size_t firstPart = std::min(e.size, bytes_.size() - e.start);
        out.write(&bytes_[e.start], static_cast<std::streamsize>(firstPart));
        out.write(bytes_.data(), static_cast<std::streamsize>(e.size - firstPart));
    }
}

}  // namespace tb
