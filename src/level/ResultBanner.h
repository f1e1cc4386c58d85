#pragma once
// Dresses the result panel for what it announces: the win in the game's
// celebration colours with a pop, a burst of confetti and a fanfare, the
// loss in its own sombre look. Whoever shows the panel writes its text; this
// only reads it, so the texts and the panel's layout stay theirs.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/fx/particle_emitter.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb::game {

struct BannerLook {
    glm::vec4 dim{0, 0, 0, 0.35f};  // the panel's veil over the play scene
    std::string sprite;             // the banner's sprite (empty: kept)
    glm::vec4 banner{1.0f};         // its tint
    glm::vec4 text{1.0f};
    float fontSize = 56.0f;
    float popFrom = 1.0f;  // the banner grows (or shrinks) to its size from this
    float popSeconds = 0.3f;
};

class ResultBanner : public Script {
public:
    static const char* className() { return "ResultBanner"; }
    static void describe(ScriptClass<ResultBanner>& c);

    std::string winText = "Level Complete";
    // The two looks, field by field (scene files set them flat).
    glm::vec4 winDim{0, 0, 0, 0.35f}, lossDim{0, 0, 0, 0.35f};
    std::string winSprite, lossSprite;
    glm::vec4 winBanner{1.0f}, lossBanner{1.0f};
    glm::vec4 winTextColor{1.0f}, lossTextColor{1.0f};
    float winFontSize = 56.0f, lossFontSize = 56.0f;
    float winPopFrom = 1.0f, lossPopFrom = 1.0f;
    float winPopSeconds = 0.3f, lossPopSeconds = 0.3f;
    CompRef<ParticleEmitter> confetti;
    CompRef<AudioSource> voice;
    AudioClipRef fanfare;

    // The text the panel was last dressed for.
    const std::string& dressedFor() const { return dressed_; }
    void lateUpdate() override;

private:
    BannerLook look(bool won) const;
    void dress(const BannerLook& look, bool won);

    std::string dressed_;
};

}  // namespace tb::game
