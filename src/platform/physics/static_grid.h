#pragma once
// The live static colliders that are not large, filed in a uniform grid of
// cells over x and z, hashed into buckets, so that a body meets only the
// statics near it.
//
// Invariants:
// - A static is filed once in the bucket of every cell its box covers (two
//   cells sharing a bucket: once for each), with a copy of that box, so a
//   body passes the statics it misses without touching their proxies. The
//   cells are those of the box it was filed with (cellRange): a static that
//   moves is taken out with its old cells and filed anew.
// - Each bucket counts the filings and unfilings made in it
//   (bucketVersion), and `filings` counts them over all buckets; growing
//   the grid moves every static, which `epoch` counts.
// - Never more entries than buckets: the grid doubles its buckets then, so
//   the buckets a body looks through stay short however many statics a
//   scene holds.
// - What a body found near it (NearStatics) holds while its box stays inside
//   the `reach` it gathered for, the grid has not grown, and nothing was
//   filed in or taken out of the buckets the reach covers: any static that
//   can meet the box is then among its entries.
#include "platform/physics/shapes.h"

#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tb {

class StaticGrid {
public:
    static constexpr float kCell = 4.0f;             // grid cell edge, in scene units
    static constexpr int kMaxCells = 64;             // a static filling more counts as large
    static constexpr std::uint32_t kBuckets = 1024;  // at the start; doubled as the statics outgrow them
    static constexpr float kNearMargin = 0.5f;       // how much wider than its box a body gathers

    struct Filed {
        Aabb box;
        std::uint32_t slot;
    };

    // What a body found in the grid around it: the statics filed in the
    // buckets `reach` covers whose boxes meet `reach` (its box then,
    // kNearMargin wider every way). A body that moves a little each step
    // tests these few instead of walking the buckets.
    struct NearStatics {
        static constexpr int kBuckets = 4;
        static constexpr int kEntries = 6;
        static constexpr int kTooMany = -1;  // `count`: more than kEntries, or `reach` over more than kBuckets cells
        Aabb reach;
        std::uint32_t gridEpoch = 0;  // the grid's epoch when gathered; 0: nothing kept
        std::uint64_t filings = 0;    // the grid's filings when the buckets were last found as they were
        int bucketCount = 0;
        std::uint32_t bucket[kBuckets] = {};
        std::uint32_t version[kBuckets] = {};
        int count = 0;
        Filed entries[kEntries] = {};
    };

    StaticGrid();

    // The cells a box covers: x0, z0, x1, z1.
    static inline void cellRange(const Aabb& box, int out[4]);
    static std::int64_t cellCount(const int range[4]) {
        return std::int64_t(range[2] - range[0] + 1) * std::int64_t(range[3] - range[1] + 1);
    }

    // `cells` as cellRange gave them for `box`.
    void file(std::uint32_t slot, const Aabb& box, const int cells[4]);
    void unfile(std::uint32_t slot, const int cells[4]);

    // Whether `near` still holds for the box; most steps file nothing
    // anywhere, and then no bucket need be looked at.
    bool nearHolds(NearStatics& near, const Aabb& box) const {
        if (near.gridEpoch != epoch_ || !near.reach.contains(box)) return false;
        if (near.filings == filings_) return true;
        for (int k = 0; k < near.bucketCount; ++k)
            if (versions_[near.bucket[k]] != near.version[k]) return false;
        near.filings = filings_;
        return true;
    }
    void gatherNear(NearStatics& near, const Aabb& box) const;

    // Calls `meet(slot)` for each filed static whose box meets this one (one
    // filed in several of the cells, once for each); false, with no call,
    // for a box over more than kMaxCells cells.
    template <class Meet>
    bool walk(const Aabb& box, Meet&& meet) const;

private:
    static std::uint32_t bucketOf(int x, int z, std::uint32_t buckets) {
        const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & (buckets - 1);
    }
    void grow();

    std::vector<std::vector<Filed>> buckets_;  // statics by hashed cell
    std::vector<std::uint32_t> versions_;      // by bucket
    std::uint32_t entries_ = 0;                // over all buckets
    std::uint64_t filings_ = 0;                // over all buckets
    std::uint32_t epoch_ = 1;
};

namespace grid_detail {
// The cell along one axis that holds v (floor of v / kCell, clamped).
// Clamped to a million cells either way; a shape at infinity has a NaN box
// (inf - inf), which no int holds: it fails both compares and goes low.
inline int gridCell(float v, float cellsPerUnit) {
    const float scaled = v * cellsPerUnit;
    if (scaled >= -1.0e6f && scaled <= 1.0e6f) {
        const int i = static_cast<int>(scaled);
        return scaled < static_cast<float>(i) ? i - 1 : i;  // floor, without a library call
    }
    return scaled > 0.0f ? 1000000 : -1000000;
}
}  // namespace grid_detail

// Inline: every body asks each step. The four at once where SSE2 is at hand
// (x86-64 always): the same truncation, conversion back and compare as
// gridCell, lane by lane.
inline void StaticGrid::cellRange(const Aabb& box, int out[4]) {
    constexpr float perUnit = 1.0f / kCell;
#if defined(__SSE2__)
    const __m128 scaled = _mm_mul_ps(_mm_setr_ps(box.min.x, box.min.z, box.max.x, box.max.z), _mm_set1_ps(perUnit));
    const __m128 inRange =
        _mm_and_ps(_mm_cmpge_ps(scaled, _mm_set1_ps(-1.0e6f)), _mm_cmple_ps(scaled, _mm_set1_ps(1.0e6f)));
    if (_mm_movemask_ps(inRange) == 0xF) {
        const __m128i truncated = _mm_cvttps_epi32(scaled);
        const __m128 below = _mm_cmplt_ps(scaled, _mm_cvtepi32_ps(truncated));  // all ones: -1
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(truncated, _mm_castps_si128(below)));
        return;
    }
#endif
    out[0] = grid_detail::gridCell(box.min.x, perUnit);
    out[1] = grid_detail::gridCell(box.min.z, perUnit);
    out[2] = grid_detail::gridCell(box.max.x, perUnit);
    out[3] = grid_detail::gridCell(box.max.z, perUnit);
}

template <class Meet>
bool StaticGrid::walk(const Aabb& box, Meet&& meet) const {
    int range[4];
    cellRange(box, range);
    if (cellCount(range) > kMaxCells) return false;
    const auto buckets = static_cast<std::uint32_t>(buckets_.size());
    for (int x = range[0]; x <= range[2]; ++x)
        for (int z = range[1]; z <= range[3]; ++z)
            for (const Filed& f : buckets_[bucketOf(x, z, buckets)])
                if (box.overlaps(f.box)) meet(f.slot);
    return true;
}

}  // namespace tb
