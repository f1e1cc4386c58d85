#include "platform/physics/contact_set.h"

namespace tb {

ContactSet::ContactSet() {
    pairs_.reserve(512);
    table_.assign(1024, kNone);
    mask_ = static_cast<std::uint32_t>(table_.size() - 1);
}

void ContactSet::insert(std::uint64_t key) {
    if ((pairs_.size() + 1) * 2 > table_.size()) grow();  // keeps probes short
    const auto index = static_cast<std::uint32_t>(pairs_.size());
    pairs_.push_back({key, step_, 0});
    ++marked_;
    std::uint32_t h = hash(key) & mask_;
    while (table_[h] != kNone) h = (h + 1) & mask_;
    table_[h] = index;
}

void ContactSet::grow() {
    table_.assign(table_.size() * 2, kNone);
    mask_ = static_cast<std::uint32_t>(table_.size() - 1);
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        std::uint32_t h = hash(pairs_[i].key) & mask_;
        while (table_[h] != kNone) h = (h + 1) & mask_;
        table_[h] = i;
    }
}

// Frees the pair's cell and closes the gap behind it (no tombstones, so a
// miss still stops at the first empty cell), then moves the last pair into
// its place so the pairs stay dense.
void ContactSet::dropAt(std::uint32_t index) {
    std::uint32_t hole = hash(pairs_[index].key) & mask_;
    while (table_[hole] != index) hole = (hole + 1) & mask_;
    for (std::uint32_t j = (hole + 1) & mask_;; j = (j + 1) & mask_) {
        const std::uint32_t i = table_[j];
        if (i == kNone) break;
        const std::uint32_t home = hash(pairs_[i].key) & mask_;
        if (((j - home) & mask_) >= ((j - hole) & mask_)) {  // its probe passes the hole
            table_[hole] = i;
            hole = j;
        }
    }
    table_[hole] = kNone;
    const auto last = static_cast<std::uint32_t>(pairs_.size() - 1);
    if (index != last) {
        std::uint32_t h = hash(pairs_[last].key) & mask_;
        while (table_[h] != last) h = (h + 1) & mask_;
        table_[h] = index;
        pairs_[index] = pairs_[last];
    }
    pairs_.pop_back();
}

}  // namespace tb
