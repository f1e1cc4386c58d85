#pragma once
// The static volumes far wider than the rest (the swim areas): kept out of
// the grid, met by every body directly, and, for a body at rest inside them,
// held from one step to the next without a fresh look.
//
// Invariants:
// - `volumes()` are this step's large volumes in the order the step found
//   them; `epoch` moves on whenever they differ from the last step's in
//   anything (order, box bits, trigger flag, alignment).
// - A body's bits (BodyHolds) were worked out for the reach its near
//   statics were gathered for and the volumes as they stood at its
//   `largeEpoch`: bit k of `insideLarge`, volume k contains the reach, and so
//   the body's box while that reach holds; `largeTouches`, the volumes that
//   count for it (one of the two a trigger). A new reach forgets them.
// - `holdEpoch` moves on with `epoch` and with any change of the contacts
//   outside a step (a collider removed, one's contacts brought up to date):
//   no body holds a pair across it.
// - A body that touched every volume it counts with, each without a closer
//   look (`touchesAll`), may hold those pairs in the next step
//   (ContactSet::markFor) instead of touching them, while the hold epoch and
//   its trigger flag stay as they were then; every step it holds, it may
//   hold the next. The pairs held in a step are counted (`heldPairs`) so the
//   contact diff knows when nothing can have ended.
#include "platform/physics/same_bits.h"
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

class SwimAreaHolds {
public:
    struct Large {
        Aabb box;
        std::uint32_t slot;
        bool trigger;
        bool alignedBox;
    };
    static constexpr std::size_t kLargeBits = 32;  // large volumes `insideLarge` can tell of
    // What a body keeps about the large volumes (by proxy slot; only bodies
    // use theirs).
    struct BodyHolds {
        std::uint32_t insideLarge = 0;
        std::uint32_t largeEpoch = 0;  // 0: not worked out for this reach
        std::uint32_t largeTouches = 0;
        std::uint32_t largeTouchCount = 0;  // its bits (a popcount is a call without -mpopcnt)
        bool largeTrigger = false;          // the body's trigger flag the bits are for
        bool touchesAll = false;
        // The step in which it may hold its pairs (0: none), the hold epoch
        // then, and the last step it held them.
        std::uint32_t holdFrom = 0;
        std::uint32_t holdEpoch = 0;
        std::uint32_t heldStep = 0;

        void forget() {
            largeEpoch = 0;
            holdFrom = 0;
        }
        bool held(std::uint32_t step) const { return heldStep == step; }
    };

    SwimAreaHolds() {
        large_.reserve(16);
        lastLarge_.reserve(16);
    }

    void beginStep() { large_.clear(); }
    void add(const Large& volume) { large_.push_back(volume); }
    // After every proxy was looked at: anything different about the volumes
    // starts anew.
    void noteChanges();
    void beginPairs() { heldPairs_ = 0; }
    std::uint32_t heldPairs() const { return heldPairs_; }
    // The contacts changed outside a step.
    void contactsChanged() { ++holdEpoch_; }

    // Meets a body (its box `b`, its trigger flag) with every large volume:
    // `touch(slot)` for a pair known to overlap, `touchHeld(slot)` for one
    // the body may hold next step, `test(slot)` for one that
    // needs the closer look. A body whose box stays inside the reach it
    // gathered its statics for is inside every volume that contained that
    // reach.
    template <class Touch, class TouchHeld, class Test>
    [[gnu::always_inline]] void meet(BodyHolds& h, const Aabb& reach, const Aabb& b, bool trigger, std::uint32_t step,
                                     Touch&& touch, TouchHeld&& touchHeld, Test&& test);

private:
    void noteInside(BodyHolds& h, const Aabb& reach, bool trigger) const;

    std::vector<Large> large_;
    std::vector<Large> lastLarge_;  // as the last step had them
    std::uint32_t epoch_ = 1;       // counts the steps in which they changed
    std::uint32_t holdEpoch_ = 1;
    std::uint32_t heldPairs_ = 0;  // the pairs held in this step
};

template <class Touch, class TouchHeld, class Test>
inline void SwimAreaHolds::meet(BodyHolds& h, const Aabb& reach, const Aabb& b, bool trigger, std::uint32_t step,
                                Touch&& touch, TouchHeld&& touchHeld, Test&& test) {
    // A box whose minimum is not above its maximum overlaps any box that
    // contains it: one test instead of two (a rare other box takes both).
    const bool ordered = b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
    // Touched or held in the step before, with nothing changed since: every
    // pair it touched then stands as it was, and is held rather than touched.
    if (h.holdFrom == step && h.holdEpoch == holdEpoch_ && h.largeTrigger == trigger && ordered) {
        h.holdFrom = step + 1;
        h.heldStep = step;
        heldPairs_ += h.largeTouchCount;
        return;
    }
    if (h.largeEpoch != epoch_ || h.largeTrigger != trigger) noteInside(h, reach, trigger);
    if (h.touchesAll && ordered) {  // what the loop below would do, without its questions
        for (std::uint32_t bits = h.largeTouches; bits != 0; bits &= bits - 1)
            touchHeld(large_[static_cast<std::size_t>(__builtin_ctz(bits))].slot);
        h.holdFrom = step + 1;
        h.holdEpoch = holdEpoch_;
        return;
    }
    for (std::size_t k = 0; k < large_.size(); ++k) {
        const Large& big = large_[k];
        if (!(trigger || big.trigger)) continue;  // a static never shares a body with one
        const bool inside = (k < kLargeBits && ((h.insideLarge >> k) & 1u)) || (big.alignedBox && big.box.contains(b));
        if (inside && (ordered || b.overlaps(big.box))) {
            touch(big.slot);
        } else {
            test(big.slot);
        }
    }
}

}  // namespace tb
