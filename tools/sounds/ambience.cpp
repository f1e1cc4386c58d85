#include "ambience.h"

#include <cmath>

namespace sounds {

namespace {
constexpr float kLoopSeconds = 8.0f, kBlendSeconds = 1.0f;
}

// Two waves a loop: noise that brightens as each wave breaks and fades as it
// runs out, over a steady low hush.
Samples waterAbove() {
    Samples s(frames(kLoopSeconds + kBlendSeconds));
    Noise noise;
    float low = 0, mid = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float n = noise.next();
        low += 0.02f * (n - low);
        mid += 0.18f * (n - mid);
        const float wave = 0.5f - 0.5f * std::cos(kTau * t / 4.0f);
        s[i] = 4.0f * low + (0.15f + 0.55f * wave * wave) * mid;
    }
    blendSeam(s, frames(kLoopSeconds));
    return s;
}

// Low rumbling noise with slow swells and a few bubbles.
Samples waterBelow() {
    Samples s(frames(kLoopSeconds + kBlendSeconds));
    Noise noise;
    float low = 0, lower = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        low += 0.05f * (noise.next() - low);
        lower += 0.01f * (low - lower);
        const float swell = 0.6f + 0.4f * std::sin(kTau * t / 4.0f) * std::sin(kTau * t / kLoopSeconds);
        float bubble = 0;
        const float local = std::fmod(t, 0.7f) - 0.35f;
        if (local > 0 && local < 0.06f && static_cast<int>(t / 0.7f) % 3 != 1)
            bubble = 0.15f * std::sin(kTau * (600.0f + 4000.0f * local) * local) * (1.0f - local / 0.06f);
        s[i] = swell * (lower * 6.0f + low * 0.6f) + bubble;
    }
    blendSeam(s, frames(kLoopSeconds));
    return s;
}

// The harbour: small waves slapping against the quay and the piles, and
// now and then a bell buoy far out, two soft strokes a loop.
Samples harbourWater() {
    Samples s(frames(kLoopSeconds + kBlendSeconds));
    Noise noise;
    float low = 0, mid = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float n = noise.next();
        low += 0.03f * (n - low);
        mid += 0.25f * (n - mid);
        const float lap = std::fmod(t, 1.6f);
        const float slap = lap < 0.25f ? std::exp(-lap * 14.0f) : 0.0f;
        float bell = 0;
        for (float at : {1.0f, 5.2f}) {
            const float b = t - at;
            if (b > 0)
                bell += std::exp(-b * 1.2f) * attack(b, 0.004f) *
                        (std::sin(kTau * 523.0f * b) + 0.5f * std::sin(kTau * 1307.0f * b) * std::exp(-b * 3.0f));
        }
        s[i] = 2.5f * low + (0.1f + 0.6f * slap) * mid + 0.12f * bell;
    }
    blendSeam(s, frames(kLoopSeconds));
    return s;
}

// The storm: rain hissing on the water, wind rising and falling, and heavy
// waves breaking under it.
Samples stormWater() {
    Samples s(frames(kLoopSeconds + kBlendSeconds));
    Noise noise;
    float low = 0, mid = 0, hissLow = 0, wind = 0, windBand = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float n = noise.next();
        low += 0.015f * (n - low);
        mid += 0.12f * (n - mid);
        hissLow += 0.5f * (n - hissLow);
        const float hiss = n - hissLow;  // the top of the noise: rain
        wind += 0.004f * (n - wind);
        windBand += 0.05f * (wind * 8.0f - windBand);
        const float gust = 0.6f + 0.4f * std::sin(kTau * t / kLoopSeconds) * std::sin(kTau * t / 2.0f);
        const float wave = 0.5f - 0.5f * std::cos(kTau * t / 2.0f);
        s[i] = 5.0f * low + (0.2f + 0.7f * wave * wave) * mid + 0.22f * hiss + gust * windBand;
    }
    blendSeam(s, frames(kLoopSeconds));
    return s;
}

}  // namespace sounds
