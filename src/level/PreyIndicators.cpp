#include "level/PreyIndicators.h"

#include "level/edge_marker.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace tb::game {

namespace {

bool isSwimmer(const GameObject& o) { return o.compareTag("Prey Man") || o.compareTag("Prey Women"); }

bool stillToEat(const GameObject& o) { return o.activeInHierarchy() && isSwimmer(o); }

// Moves an element's rect, keeping its size, so its centre is at `centre`
// measured from its parent's top-left corner.
void centreAt(RectTransform& r, glm::vec2 anchor, glm::vec2 centre) {
    const glm::vec2 half = (r.offsetMax - r.offsetMin) * 0.5f;
    r.anchorMin = r.anchorMax = anchor;
    r.offsetMin = centre - half;
    r.offsetMax = centre + half;
}

}  // namespace

// The level controller shows its swimmers by moving them from the pool to
// the scene's root, so the pool alone holds only those left out.
void PreyIndicators::gatherSwimmers() {
    gathered_ = true;
    const GameObject* pool = prey.tryGet();
    if (!pool) return;
    for (int i = 0; i < pool->childCount(); ++i)
        if (isSwimmer(pool->child(i))) swimmers_.push_back(pool->child(i).ref());
    for (ObjectId id : world().roots())
        if (const GameObject* o = world().object(id); o && isSwimmer(*o)) swimmers_.push_back(o->ref());
}

std::size_t PreyIndicators::nearestOffScreen(const Camera& camera, const ScreenRect& area, Candidate* out,
                                             std::size_t room) const {
    const GameObject* predator = follow.alive() ? follow->target.tryGet() : nullptr;
    if (room == 0) return 0;
    const glm::vec3 from = predator ? predator->position() : camera.gameObject().position();
    const CameraView& view = camera.view();
    const glm::vec2 lo = area.min + edgeMin, hi = area.max - edgeMax;
    std::size_t n = 0;
    for (const ObjectRef& ref : swimmers_) {
        GameObject* found = ref.tryGet();
        if (!found || !stillToEat(*found)) continue;
        GameObject& swimmer = *found;
        const glm::vec3 at = swimmer.position();
        const float distance = glm::distance(from, at);
        // Kept sorted by distance, the farthest falling off the end; one no
        // nearer than the last kept needs no projection.
        std::size_t k = std::min(n, room - 1);
        if (n == room && distance >= out[k].distance) continue;
        const glm::vec3 projected = view.worldToScreen(at);
        if (onScreen(projected, lo, hi)) continue;
        const Candidate c{&swimmer, distance, projected};
        while (k > 0 && out[k - 1].distance > c.distance) {
            out[k] = out[k - 1];
            --k;
        }
        out[k] = c;
        n = std::min(n + 1, room);
    }
    return n;
}

void PreyIndicators::place(GameObject& marker, const ScreenRect& area, const Candidate& c, std::size_t index) {
    const glm::vec2 lo = area.min + edgeMin, hi = area.max - edgeMax;
    EdgeMark mark = edgeMarkFor(c.projected, lo, hi);
    // Two swimmers in about the same direction would stack their markers:
    // each steps along the edge, a step towards the middle of the screen,
    // then one the other way, then two..., to the first place `spacing` (or
    // a marker's height) from those placed before it.
    const RectTransform& own = marker.component<RectTransform>();
    const float gap = spacing > 0.0f ? spacing : std::abs(own.offsetMax.y - own.offsetMin.y);
    const glm::vec2 inward = glm::vec2((lo + hi) * 0.5f) - mark.at;
    const glm::vec2 along = std::abs(mark.at.x - lo.x) < 0.5f || std::abs(mark.at.x - hi.x) < 0.5f
                                ? glm::vec2(0.0f, inward.y >= 0.0f ? 1.0f : -1.0f)
                                : glm::vec2(inward.x >= 0.0f ? 1.0f : -1.0f, 0.0f);
    // The first place tried that is clear of the markers and the cards;
    // where none is (a short edge, or one beside a card), the best of those
    // tried: apart from the markers first (under a card is better than over
    // another marker), then clear of the cards, then as far as it gets.
    const glm::vec2 half = (own.offsetMax - own.offsetMin) * 0.5f;
    const glm::vec2 wanted = mark.at;
    const std::size_t steps = 2 * index + 6 * avoidedCount_;
    float bestScore = -1.0f;
    for (std::size_t step = 0; step <= steps; ++step) {
        const std::size_t stride = (step + 1) / 2;  // 0, 1, 1, 2, 2, ...: whole steps, both ways
        const float away = static_cast<float>(stride) * (step % 2 == 1 ? 1.0f : -1.0f);
        const glm::vec2 at = glm::clamp(wanted + along * (gap * away), lo, hi);
        const float room = roomAt(at, gap, index);
        const float score = (room >= gap ? 4.0f : 0.0f) + (clearOfCards(at, half) ? 2.0f : 0.0f) + room / gap;
        if (score > bestScore) {
            bestScore = score;
            mark.at = at;
        }
        if (score >= 7.0f) break;  // clear of both
    }
    placedAt_[index] = mark.at;
    centreAt(marker.component<RectTransform>(), {0.0f, 0.0f}, mark.at - area.min);
    if (marker.childCount() > 0)
        centreAt(marker.child(0).component<RectTransform>(), {0.5f, 0.5f}, mark.toward * tipReach);
}

// How far `at` is from the nearest marker placed before marker `index`, up
// to `gap`.
float PreyIndicators::roomAt(glm::vec2 at, float gap, std::size_t index) const {
    float room = gap;
    for (std::size_t k = 0; k < index; ++k) room = std::min(room, glm::distance(at, placedAt_[k]));
    return room;
}

// A marker's rect (half-size `half`) at `at` overlaps no shown card.
bool PreyIndicators::clearOfCards(glm::vec2 at, glm::vec2 half) const {
    for (std::size_t k = 0; k < avoidedCount_; ++k) {
        const ScreenRect& r = avoided_[k];
        if (at.x + half.x > r.min.x && at.x - half.x < r.max.x && at.y + half.y > r.min.y && at.y - half.y < r.max.y)
            return false;
    }
    return true;
}

void PreyIndicators::gatherAvoided() {
    avoidedCount_ = 0;
    for (const ObjectRef& ref : avoid) {
        const GameObject* group = ref.tryGet();
        if (!group || !group->activeInHierarchy()) continue;
        for (int i = 0; i < group->childCount() && avoidedCount_ < kMostAvoided; ++i) {
            const GameObject& card = group->child(i);
            if (card.activeSelf() && card.getComponent<RectTransform>()) avoided_[avoidedCount_++] = screenRectOf(card);
        }
    }
}

void PreyIndicators::hideFrom(std::size_t first) {
    for (std::size_t i = first; i < markers.size(); ++i)
        if (GameObject* m = markers[i].tryGet(); m && m->activeSelf()) m->setActive(false);
}

// The count starts at "0" until the level sets it, so a "0" ends the hunt
// only after it has shown another number.
bool PreyIndicators::huntOver() {
    for (const ObjectRef& ref : coveredBy)
        if (const GameObject* cover = ref.tryGet(); cover && cover->activeSelf()) return true;
    const Text* count = remaining.tryGet();
    if (!count) return false;
    if (count->text != "0") counted_ = true;
    return counted_ && count->text == "0";
}

void PreyIndicators::lateUpdate() {
    if (!gathered_) gatherSwimmers();
    const GameObject* eye = world().findWithTag("MainCamera");
    const Camera* camera = eye ? eye->getComponent<Camera>() : nullptr;
    if (!camera || huntOver()) {
        hideFrom(0);
        return;
    }
    Candidate nearest[kMostMarkers];
    const std::size_t room = std::min(markers.size(), kMostMarkers);
    const ScreenRect area = screenRectOf(self());
    const std::size_t n = nearestOffScreen(*camera, area, nearest, room);
    gatherAvoided();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* marker = markers[i].tryGet();
        if (!marker) continue;
        if (!marker->activeSelf()) marker->setActive(true);
        place(*marker, area, nearest[i], i);
        const int metres = static_cast<int>(std::lround(nearest[i].distance));
        if (marker->childCount() > 1 && metres != shownDistance_[i]) {
            marker->child(1).component<Text>().text = std::to_string(metres) + " m";
            shownDistance_[i] = metres;
        }
    }
    hideFrom(n);
}

}  // namespace tb::game
