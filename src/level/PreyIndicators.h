#pragma once
// Markers at the edge of the screen for the nearest swimmers still to be
// eaten that the view does not show, each pointing at its swimmer with a tip
// and saying how far it is from the predator. Swimmers in view carry their
// own marker. Runs after the follow camera has placed the view.
#include "platform/engine/script.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"

#include <glm/vec2.hpp>

#include <vector>

namespace tb::game {

class PreyIndicators : public Script {
public:
    static constexpr std::size_t kMostMarkers = 8;

    static const char* className() { return "PreyIndicators"; }
    static void describe(ScriptClass<PreyIndicators>& c) {
        c.field("prey", &PreyIndicators::prey)
            .field("follow", &PreyIndicators::follow)
            .field("markers", &PreyIndicators::markers)
            .field("edgeMin", &PreyIndicators::edgeMin)
            .field("edgeMax", &PreyIndicators::edgeMax)
            .field("tipReach", &PreyIndicators::tipReach)
            .field("spacing", &PreyIndicators::spacing)
            .field("coveredBy", &PreyIndicators::coveredBy)
            .field("avoid", &PreyIndicators::avoid)
            .field("remaining", &PreyIndicators::remaining);
    }

    ObjectRef prey;                // the swimmers' pool (the level controller draws some out of it)
    CompRef<FollowCamera> follow;  // its target is where distances are taken from
    // Each: a RectTransform and Image; child 0 the tip (a RectTransform),
    // child 1 a Text for the distance. Up to kMostMarkers are used.
    std::vector<ObjectRef> markers;
    glm::vec2 edgeMin{60.0f, 120.0f};  // the edge's inset from the top-left, pixels
    glm::vec2 edgeMax{60.0f, 60.0f};   // and from the bottom-right
    float tipReach = 30.0f;            // from a marker's centre to its tip's
    // How far apart markers that would stack are stepped, pixels; 0: a
    // marker's height (more keeps the distance line under each one clear).
    float spacing = 0.0f;
    // While any of these shows (the result, the pause card) no marker does.
    std::vector<ObjectRef> coveredBy;
    // Groups whose shown children (the first-run help cards) markers step
    // out from under, along the edge.
    std::vector<ObjectRef> avoid;
    // The HUD's count of swimmers still to eat: once it has counted down to
    // "0" the hunt is won, and the swimmers left over need no finding.
    CompRef<Text> remaining;

    void lateUpdate() override;

private:
    struct Candidate {
        GameObject* swimmer;
        float distance;
        glm::vec3 projected;
    };
    // `area`: the markers' own rect on the screen.
    std::size_t nearestOffScreen(const Camera& camera, const ScreenRect& area, Candidate* out, std::size_t room) const;
    // Places marker `index`, stepped along the edge off the ones before it.
    void place(GameObject& marker, const ScreenRect& area, const Candidate& c, std::size_t index);
    void hideFrom(std::size_t first);
    void gatherSwimmers();
    bool huntOver();
    void gatherAvoided();
    float roomAt(glm::vec2 at, float gap, std::size_t index) const;
    bool clearOfCards(glm::vec2 at, glm::vec2 half) const;

    // The pool's swimmers and those drawn out of it to the scene's root,
    // gathered once the level controller has placed them.
    std::vector<ObjectRef> swimmers_;
    bool gathered_ = false;
    bool counted_ = false;  // the count has shown a number above 0

    int shownDistance_[kMostMarkers] = {-1, -1, -1, -1, -1, -1, -1, -1};
    glm::vec2 placedAt_[kMostMarkers] = {};
    static constexpr std::size_t kMostAvoided = 8;
    ScreenRect avoided_[kMostAvoided] = {};
    std::size_t avoidedCount_ = 0;
};

}  // namespace tb::game
