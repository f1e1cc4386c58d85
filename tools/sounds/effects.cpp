#include "effects.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// A round wooden pop with a falling pitch: heard on every button, so it is
// short and has no hiss.
Samples click() {
    Samples s(frames(0.06f));
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        phase += (1400.0f - 5000.0f * t) / kRate;
        s[i] = attack(t, 0.002f) * std::exp(-t * 70.0f) * std::sin(kTau * phase);
    }
    return s;
}

// A dry clock tick, two partials of a small wooden block.
Samples tick() {
    Samples s(frames(0.07f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float body = std::sin(kTau * 1900.0f * t) + 0.6f * std::sin(kTau * 760.0f * t);
        s[i] = attack(t, 0.0015f) * std::exp(-t * 95.0f) * body;
    }
    return s;
}

// A low thud that drops in pitch under a short burst of crunch.
Samples chomp() {
    Samples s(frames(0.24f));
    Noise noise;
    float phase = 0, crunch = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        phase += (150.0f - 280.0f * t) / kRate;
        crunch += 0.35f * (noise.next() - crunch);
        const float thud = std::sin(kTau * phase) * std::exp(-t * 16.0f);
        const float grit = crunch * std::exp(-t * 30.0f) * (0.6f + 0.4f * std::sin(kTau * 55.0f * t));
        s[i] = attack(t, 0.003f) * (thud + 0.9f * grit);
    }
    return s;
}

// Water thrown up: a swell of filtered noise that settles, and a few
// bubbles rising after it.
Samples splash() {
    Samples s(frames(0.7f));
    Noise noise;
    float low = 0, band = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        low += 0.25f * (noise.next() - low);
        band += 0.5f * (low - band);
        const float wash = (low - band) * attack(t, 0.02f) * std::exp(-t * 6.0f);
        float bubbles = 0;
        for (int b = 0; b < 3; ++b) {
            const float start = 0.12f + 0.11f * static_cast<float>(b), local = t - start;
            if (local > 0 && local < 0.07f)
                bubbles +=
                    0.25f * std::sin(kTau * (500.0f + 300.0f * b + 5000.0f * local) * local) * (1.0f - local / 0.07f);
        }
        s[i] = 2.0f * wash + bubbles;
    }
    return s;
}

// A voice: a buzzing source whose pitch rises and falls, with a wobble, a
// nasal resonance from a two-pole filter, and breath noise.
Samples scream(float basePitch, float seconds) {
    Samples s(frames(seconds));
    Noise noise;
    float phase = 0, y1 = 0, y2 = 0;
    const float formant = basePitch * 3.2f, r = 0.97f;
    const float c1 = 2.0f * r * std::cos(kTau * formant / kRate), c2 = -r * r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i), u = t / seconds;
        const float contour = 1.0f + 0.5f * std::sin(3.14159f * std::min(u * 1.4f, 1.0f)) - 0.3f * u;
        const float pitch = basePitch * contour * (1.0f + 0.04f * std::sin(kTau * 7.0f * t));
        phase += pitch / kRate;
        phase -= std::floor(phase);
        const float buzz = 2.0f * phase - 1.0f + 0.15f * noise.next();
        const float y = buzz + c1 * y1 + c2 * y2;
        y2 = y1;
        y1 = y;
        const float env = attack(t, 0.03f) * std::pow(1.0f - u, 0.7f);
        s[i] = env * (0.08f * y + 0.5f * buzz);
    }
    return s;
}

namespace {

// A soft bell: a sine with a faint octave, decaying.
float bell(float freq, float t, float decay) {
    return attack(t, 0.006f) * std::exp(-t * decay) *
           (std::sin(kTau * freq * t) + 0.25f * std::sin(kTau * 2.0f * freq * t) * std::exp(-t * 6.0f));
}

struct JingleNote {
    float freq, start, decay;
};

Samples jingle(const JingleNote* notes, int count, float seconds) {
    Samples s(frames(seconds));
    for (int n = 0; n < count; ++n) {
        const std::size_t from = frames(notes[n].start);
        for (std::size_t i = from; i < s.size(); ++i) s[i] += bell(notes[n].freq, timeAt(i - from), notes[n].decay);
    }
    return s;
}

}  // namespace

// A rising major arpeggio that rings out on a chord.
Samples winJingle() {
    const JingleNote notes[] = {{523.3f, 0.0f, 7.0f},   {659.3f, 0.11f, 7.0f}, {784.0f, 0.22f, 7.0f},
                                {1046.5f, 0.33f, 2.6f}, {784.0f, 0.33f, 2.8f}, {659.3f, 0.33f, 3.0f}};
    return jingle(notes, 6, 1.5f);
}

// Four falling notes, the last one low and long.
Samples loseJingle() {
    const JingleNote notes[] = {{392.0f, 0.0f, 5.0f},
                                {370.0f, 0.28f, 5.0f},
                                {349.2f, 0.56f, 5.0f},
                                {293.7f, 0.84f, 1.8f},
                                {220.0f, 0.84f, 1.8f}};
    return jingle(notes, 5, 2.0f);
}

// Thunder after a flash: a crack, then a low rumble rolling away.
Samples thunder() {
    Samples s(frames(3.0f));
    Noise noise;
    float low = 0, lower = 0, crack = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float n = noise.next();
        low += 0.02f * (n - low);
        lower += 0.1f * (low - lower);
        crack += 0.3f * (n - crack);
        const float roll = 0.7f + 0.3f * std::sin(kTau * 2.3f * t) * std::sin(kTau * 0.9f * t);
        s[i] = attack(t, 0.01f) * (0.6f * crack * std::exp(-t * 9.0f) + 9.0f * lower * roll * std::exp(-t * 1.1f));
    }
    return s;
}

}  // namespace sounds
