#pragma once
// The building blocks of the game's sounds: a seeded noise source, note
// envelopes, and the step from float samples to 16-bit PCM. Everything is
// deterministic, so the same tool makes the same files on every run.
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

using Samples = std::vector<float>;

struct Noise {
    std::uint32_t state = 22222u;
    float next();
};

// Samples for `seconds` of sound.
std::size_t frames(float seconds);
float timeAt(std::size_t frame);

// Scaled so the loudest sample sits at `peak` (of full scale): every file
// keeps headroom, and none clips.
std::vector<std::int16_t> toPcm(const Samples& samples, float peak);

// A ramp from silence over `attack` seconds, then held: no click at a start.
float attack(float t, float seconds);

// Fades the last `seconds` to silence, so a sound cut while it still rings
// ends without a click.
void fadeEnd(Samples& s, float seconds);

// Folds the part past `loopFrames` back onto the start, so notes and
// reverb tails that ring over the end continue at the beginning and the loop
// has no seam.
void wrapTail(Samples& s, std::size_t loopFrames);

// Cross-fades the last `blend` frames of noise-like material into the start.
void blendSeam(Samples& s, std::size_t loopFrames);

}  // namespace sounds
