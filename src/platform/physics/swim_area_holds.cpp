#include "platform/physics/swim_area_holds.h"

namespace tb {

// Large volumes rarely move or change, so the bodies' bits hold across
// steps; anything different about them, their order included, starts anew.
void SwimAreaHolds::noteChanges() {
    auto same = [](const Large& a, const Large& b) {
        return a.slot == b.slot && a.alignedBox == b.alignedBox && a.trigger == b.trigger &&
               bits::same(a.box.min, b.box.min) && bits::same(a.box.max, b.box.max);
    };
    if (large_.size() == lastLarge_.size() && std::equal(large_.begin(), large_.end(), lastLarge_.begin(), same))
        return;
    ++epoch_;
    ++holdEpoch_;
    lastLarge_ = large_;
}

// Which large volumes contain the body's reach (bits by their place in
// the step's list, along the world axes only), and which count for it; the
// first kLargeBits only, so a body among more always takes the whole loop.
void SwimAreaHolds::noteInside(BodyHolds& h, const Aabb& reach, bool trigger) const {
    std::uint32_t inside = 0, counts = 0, count = 0;
    for (std::size_t k = 0; k < large_.size() && k < kLargeBits; ++k) {
        const Large& big = large_[k];
        if (big.alignedBox && big.box.contains(reach)) inside |= 1u << k;
        if (trigger || big.trigger) {
            counts |= 1u << k;
            ++count;
        }
    }
    h.insideLarge = inside;
    h.largeEpoch = epoch_;
    h.largeTrigger = trigger;
    h.largeTouches = counts;
    h.largeTouchCount = count;
    h.touchesAll = large_.size() <= kLargeBits && (counts & ~inside) == 0;
}

}  // namespace tb
