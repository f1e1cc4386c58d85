/*
 * Makes noise, shapes float samples in place and turns them into 16-bit PCM. Both loop helpers
 * take a buffer longer than the loop, work the surplus into its start and cut it to `loopFrames`.
 * Scaling comes last, since it measures the finished peak.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// A xorshift step: a zero state would stay zero and make every sample -1.
float Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

std::size_t frames(float seconds) { return static_cast<std::size_t>(static_cast<float>(kRate) * seconds); }

float timeAt(std::size_t frame) { return static_cast<float>(frame) / static_cast<float>(kRate); }

std::vector<std::int16_t> toPcm(const Samples& samples, float peak) {
    // The floor keeps an all-zero buffer from dividing by zero.
    float loudest = 1e-6f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    const float gain = peak / loudest;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

float attack(float t, float seconds) { return t >= seconds ? 1.0f : t / seconds; }

void fadeEnd(Samples& s, float seconds) {
    const std::size_t n = std::min(s.size(), frames(seconds));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void wrapTail(Samples& s, std::size_t loopFrames) {
    for (std::size_t i = loopFrames; i < s.size(); ++i) s[(i - loopFrames) % loopFrames] += s[i];
    s.resize(loopFrames);
}

void blendSeam(Samples& s, std::size_t loopFrames) {
    const std::size_t blend = s.size() - loopFrames;
    for (std::size_t i = 0; i < blend; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(blend);
        // At i = 0 this is wholly s[loopFrames], the frame that followed the loop's last one, so
        // the jump back is continuous.
        s[i] = s[i] * a + s[loopFrames + i] * (1.0f - a);
    }
    s.resize(loopFrames);
}

}  // namespace sounds
