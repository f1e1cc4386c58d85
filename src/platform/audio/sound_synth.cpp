/*
 * Computes the game's sounds as float samples and converts them to 16-bit PCM. soundForClip turns
 * a clip name into a Sound, and synthesize runs the generator for it and passes the result through
 * toPcm. Generators may use whatever amplitude suits them, because toPcm rescales by the peak.
 * Those that need noise start their own Noise from the same seed, so a sound does not depend on
 * which others were made before it.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace tb {

namespace {

constexpr float kTau = 6.2831853f;

// A small deterministic noise source (the same sounds every run).
struct Noise {
    // Must not be zero: the shifts and xors below would then give zero for ever.
    std::uint32_t state = 22222u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit range to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<std::int16_t> toPcm(const std::vector<float>& samples) {
    // The tiny floor keeps the division below defined for silent or empty input.
    float peak = 1e-6f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // The loudest sample lands at 0.8 of full scale: a peak of 2.0 gives a gain of 0.4 and a top
    // value of 26213.
    const float gain = 0.8f / peak;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f);
    return out;
}

std::vector<float> click() {
    std::vector<float> s(static_cast<std::size_t>(kSoundRate * 0.05f));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate;
        // By the end, at 0.05 s, the decay is e^-4.5, about 1%, so the cut is barely a step.
        s[i] = std::exp(-t * 90.0f) * (std::sin(kTau * 1800.0f * t) + 0.3f * noise.next());
    }
    return s;
}

// A voice: a buzzing source whose pitch rises and falls, with a wobble, a
// nasal resonance from a simple two-pole filter, and breath noise.
std::vector<float> scream(float basePitch, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(kSoundRate * seconds));
    Noise noise;
    float phase = 0, y1 = 0, y2 = 0;
    const float formant = basePitch * 3.2f, r = 0.97f;
    // Coefficients of a two-pole resonator centred on `formant`, 704 Hz for a base of 220. The
    // pole radius r must stay below 1 or the filter's output would grow without end.
    const float c1 = 2.0f * r * std::cos(kTau * formant / kSoundRate), c2 = -r * r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate, u = t / seconds;
        // The factor starts at 1, peaks near 1.39 at u = 0.36 and falls to about 0.7. A base of
        // 220 Hz thus goes to some 306 Hz and ends near 154, before the wobble.
        const float contour = 1.0f + 0.5f * std::sin(3.14159f * std::min(u * 1.4f, 1.0f)) - 0.3f * u;
        const float pitch = basePitch * contour * (1.0f + 0.04f * std::sin(kTau * 7.0f * t));
        // Adding up phase, rather than computing it from t, keeps the wave continuous while the
        // pitch changes. The wrap keeps it in 0..1 for the sawtooth below.
        phase += pitch / kSoundRate;
        phase -= std::floor(phase);
        const float buzz = 2.0f * phase - 1.0f + 0.15f * noise.next();
        const float y = buzz + c1 * y1 + c2 * y2;
        y2 = y1;
        y1 = y;
        // Fades in over 1/30 s and falls towards zero at the end, so neither edge clicks. u stays
        // below 1, which keeps the base of the power positive.
        const float env = std::min(1.0f, t * 30.0f) * std::pow(1.0f - u, 0.7f);
        s[i] = env * (0.08f * y + 0.5f * buzz);
    }
    return s;
}

std::vector<float> lose() {
    const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f};
    const float lengths[] = {0.3f, 0.3f, 0.3f, 0.9f};
    std::vector<float> s;
    for (int n = 0; n < 4; ++n) {
        const auto count = static_cast<std::size_t>(kSoundRate * lengths[n]);
        float phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            // Only the last, held note wavers, by 3% five times a second.
            const float bend = n == 3 ? 1.0f - 0.03f * std::sin(kTau * 5.0f * t) : 1.0f;
            phase += notes[n] * bend / kSoundRate;
            // Distance to the nearest whole phase, scaled to a triangle: phase 0 gives -1, 0.25
            // gives 0 and 0.5 gives 1.
            const float tri = 4.0f * std::abs(phase - std::floor(phase + 0.5f)) - 1.0f;
            const float env = std::min(1.0f, t * 40.0f) * std::exp(-t * (n == 3 ? 1.5f : 4.0f));
            s.push_back(env * tri);
        }
    }
    return s;
}

// A snap: a low thud that drops in pitch under a burst of crunching noise.
std::vector<float> chomp() {
    std::vector<float> s(static_cast<std::size_t>(kSoundRate * 0.22f));
    Noise noise;
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate;
        // Falls from 140 Hz to about 83 Hz over the 0.22 s. A much longer buffer would take the
        // pitch through zero.
        phase += (140.0f - 260.0f * t) / kSoundRate;
        const float thud = std::sin(kTau * phase) * std::exp(-t * 18.0f);
        const float crunch = noise.next() * std::exp(-t * 35.0f) * (0.6f + 0.4f * std::sin(kTau * 60.0f * t));
        s[i] = thud + 0.7f * crunch;
    }
    return s;
}

// A dry wooden tick, for a clock running out.
std::vector<float> tick() {
    std::vector<float> s(static_cast<std::size_t>(kSoundRate * 0.06f));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate;
        s[i] = std::exp(-t * 120.0f) * (std::sin(kTau * 2600.0f * t) + 0.5f * std::sin(kTau * 900.0f * t) + 0.2f * noise.next());
    }
    return s;
}

// A rising major arpeggio that rings out on its top note.
std::vector<float> fanfare() {
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    const float lengths[] = {0.12f, 0.12f, 0.12f, 0.7f};
    std::vector<float> s;
    for (int n = 0; n < 4; ++n) {
        const auto count = static_cast<std::size_t>(kSoundRate * lengths[n]);
        float phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kSoundRate;
            phase += notes[n] / kSoundRate;
            const float square = (phase - std::floor(phase)) < 0.5f ? 0.6f : -0.6f;
            // Each note restarts from silence, which hides the phase reset. The last decays more
            // slowly than the others, so it rings.
            const float env = std::min(1.0f, t * 60.0f) * std::exp(-t * (n == 3 ? 2.5f : 6.0f));
            s.push_back(env * (square * 0.4f + std::sin(kTau * phase)));
        }
    }
    return s;
}

// Low rumbling noise with slow swells and a few bubbles; the last second is
// blended into the first so the loop has no seam.
std::vector<float> waterLoop() {
    const float seconds = 6.0f, blend = 1.0f;
    std::vector<float> s(static_cast<std::size_t>(kSoundRate * (seconds + blend)));
    Noise noise;
    float low = 0, lower = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSoundRate;
        // Two one-pole low-pass filters in series: `lower` smooths what `low` has already
        // smoothed, leaving the deeper rumble.
        low += 0.05f * (noise.next() - low);
        lower += 0.01f * (low - lower);
        // Both sines complete whole cycles in 6 s, two and one, so the swell itself joins up at
        // the loop point.
        const float swell = 0.6f + 0.4f * std::sin(kTau * t / 3.0f) * std::sin(kTau * t / seconds);
        float bubble = 0;
        const float local = std::fmod(t, 0.7f) - 0.35f;
        // A bubble lasts 0.06 s from the middle of a 0.7 s slot, and slots 1, 4 and 7 have none.
        if (local > 0 && local < 0.06f && static_cast<int>(t / 0.7f) % 3 != 1)
            bubble = 0.15f * std::sin(kTau * (600.0f + 4000.0f * local) * local) * (1.0f - local / 0.06f);
        s[i] = swell * (lower * 6.0f + low * 0.6f) + bubble;
    }
    const auto loop = static_cast<std::size_t>(kSoundRate * seconds), fade = static_cast<std::size_t>(kSoundRate * blend);
    for (std::size_t i = 0; i < fade; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the result is s[loop], the sample that follows the loop's last one, so wrapping
        // round is continuous. By the end of the fade the original opening has taken over.
        s[i] = s[i] * a + s[loop + i] * (1.0f - a);
    }
    s.resize(loop);
    return s;
}

}  // namespace

std::vector<std::int16_t> synthesize(Sound sound) {
    switch (sound) {
        case Sound::Click: return toPcm(click());
        case Sound::ScreamMan: return toPcm(scream(220.0f, 1.0f));
        case Sound::ScreamWoman: return toPcm(scream(520.0f, 1.0f));
        case Sound::Lose: return toPcm(lose());
        case Sound::WaterLoop: return toPcm(waterLoop());
        case Sound::Chomp: return toPcm(chomp());
        case Sound::Tick: return toPcm(tick());
        case Sound::Fanfare: return toPcm(fanfare());
    }
    return {};
}

Sound soundForClip(std::string_view clip) {
    std::string n(clip);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    // Tests run in order and the first match wins, so a name holding both "lose" and "tick" gets
    // Lose.
    if (has("scream")) return has("wom") || has("girl") || has("female") ? Sound::ScreamWoman : Sound::ScreamMan;
    if (has("lose") || has("fail") || has("lost")) return Sound::Lose;
    if (has("water") || has("ambient") || has("sea")) return Sound::WaterLoop;
    if (has("chomp") || has("crunch")) return Sound::Chomp;
    if (has("tick")) return Sound::Tick;
    if (has("fanfare") || has("win")) return Sound::Fanfare;
    return Sound::Click;
}

}  // namespace tb
