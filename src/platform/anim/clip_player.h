#pragma once
// A clip player: named clips, one playing at a time, with timed cross-fades
// (the fading clip and the new one share the weight meanwhile). Headless
// there is no pose; the weights and clip times are what tests look at.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <string>
#include <string_view>
#include <vector>

namespace tb {

class ClipPlayer : public Component {
public:
    static const char* className() { return "ClipPlayer"; }
    static void describe(ScriptClass<ClipPlayer>& c) {
        c.field("clips", &ClipPlayer::clips).field("playAutomatically", &ClipPlayer::playAutomatically);
    }

    std::vector<std::string> clips;
    bool playAutomatically = true;  // the first clip plays from the start

    // Fades `name` in and every other clip out at the rate of a full fade in
    // `seconds` (asking again for the same clip keeps the fade going at that
    // rate); an unknown clip is a logged error and changes nothing.
    void crossFade(std::string_view name, float seconds);
    void play(std::string_view name);  // at once, without a fade

    float weight(std::string_view name) const;
    bool isPlaying(std::string_view name) const { return weight(name) > 0.0f; }
    const std::string& target() const;  // the clip faded to last ("" before any)
    float fadeRemaining() const;

    void evaluate(float dt);

    void awake() override;
    void onDestroy() override;

private:
    struct ClipState {
        float weight = 0.0f;
        float goal = 0.0f;
        float rate = 0.0f;  // weight per second towards goal
        float time = 0.0f;  // the clip's own time, while it has weight
    };
    int clipIndex(std::string_view name) const;
    void ensureStates();

    std::vector<ClipState> states_;
    int target_ = -1;
};

}  // namespace tb
