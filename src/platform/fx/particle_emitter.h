#pragma once
// Particles from a scene object: its parameters are scene data, it emits at
// `rate` while its object is active and `emitting` is on, and `Burst()` adds
// a burst. Only a build that draws simulates them: headless runs count the
// bursts asked for and build no particles at all.
#include "platform/core/component.h"
#include "platform/core/script_class.h"
#include "platform/fx/particles.h"

namespace tb {

class ParticleEmitter : public Component, public ParticleParams {
public:
    static const char* className() { return "ParticleEmitter"; }
    static void describe(ScriptClass<ParticleEmitter>& c);

    bool emitting = true;
    int seed = 1;

    void Burst();  // also reachable by name
    // Bursts asked for since the scene started (headless too).
    int burstCount() const { return bursts_; }
    const ParticleSim& sim() const { return sim_; }

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    ParticleSim sim_;
    int bursts_ = 0;
    bool simulates_ = false;
};

}  // namespace tb
