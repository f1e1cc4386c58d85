#include "platform/physics/static_grid.h"

#include <algorithm>

namespace tb {

StaticGrid::StaticGrid() {
    buckets_.resize(kBuckets);
    versions_.resize(kBuckets);
}

void StaticGrid::file(std::uint32_t slot, const Aabb& box, const int cells[4]) {
    const auto buckets = static_cast<std::uint32_t>(buckets_.size());
    for (int x = cells[0]; x <= cells[2]; ++x)
        for (int z = cells[1]; z <= cells[3]; ++z) {
            const std::uint32_t b = bucketOf(x, z, buckets);
            ++versions_[b];
            ++filings_;
            buckets_[b].push_back({box, slot});
            ++entries_;
        }
    if (entries_ > buckets_.size()) grow();
}

void StaticGrid::unfile(std::uint32_t slot, const int cells[4]) {
    const auto buckets = static_cast<std::uint32_t>(buckets_.size());
    for (int x = cells[0]; x <= cells[2]; ++x)
        for (int z = cells[1]; z <= cells[3]; ++z) {
            const std::uint32_t b = bucketOf(x, z, buckets);
            std::vector<Filed>& bucket = buckets_[b];
            ++versions_[b];
            ++filings_;
            auto it = std::find_if(bucket.begin(), bucket.end(), [slot](const Filed& f) { return f.slot == slot; });
            if (it == bucket.end()) continue;
            *it = bucket.back();
            bucket.pop_back();
            --entries_;
        }
}

// Twice the buckets, every filed static filed again, in the order of its
// slot, with the cells of the box it was filed with.
void StaticGrid::grow() {
    std::vector<Filed> statics;
    statics.reserve(entries_);
    for (std::vector<Filed>& bucket : buckets_) {
        statics.insert(statics.end(), bucket.begin(), bucket.end());
        bucket.clear();
    }
    std::sort(statics.begin(), statics.end(), [](const Filed& a, const Filed& b) { return a.slot < b.slot; });
    statics.erase(std::unique(statics.begin(), statics.end(),
                              [](const Filed& a, const Filed& b) { return a.slot == b.slot; }),
                  statics.end());
    buckets_.resize(buckets_.size() * 2);
    versions_.resize(buckets_.size());
    ++epoch_;
    entries_ = 0;
    for (const Filed& f : statics) {
        int cells[4];
        cellRange(f.box, cells);
        file(f.slot, f.box, cells);
    }
}

// A static filed in several of the cells (or a bucket two cells share) is
// kept once. A box with a NaN is contained by nothing, so it gathers anew
// every step and, like the walk, meets nothing.
void StaticGrid::gatherNear(NearStatics& near, const Aabb& box) const {
    const glm::vec3 margin(kNearMargin);
    near.reach = {box.min - margin, box.max + margin};
    near.gridEpoch = epoch_;
    near.filings = filings_;
    near.bucketCount = 0;
    near.count = NearStatics::kTooMany;
    int range[4];
    cellRange(near.reach, range);
    if (cellCount(range) > NearStatics::kBuckets) return;
    const auto buckets = static_cast<std::uint32_t>(buckets_.size());
    int count = 0;
    for (int x = range[0]; x <= range[2]; ++x)
        for (int z = range[1]; z <= range[3]; ++z) {
            const std::uint32_t b = bucketOf(x, z, buckets);
            if (std::find(near.bucket, near.bucket + near.bucketCount, b) != near.bucket + near.bucketCount) continue;
            near.bucket[near.bucketCount] = b;
            near.version[near.bucketCount++] = versions_[b];
            for (const Filed& f : buckets_[b]) {
                if (!near.reach.overlaps(f.box)) continue;
                auto sameSlot = [&f](const Filed& e) { return e.slot == f.slot; };
                if (std::find_if(near.entries, near.entries + count, sameSlot) != near.entries + count) continue;
                if (count == NearStatics::kEntries) {
                    near.bucketCount = 0;  // too many: only `reach` counts, and the body walks the grid
                    return;
                }
                near.entries[count++] = f;
            }
        }
    near.count = count;
}

}  // namespace tb
