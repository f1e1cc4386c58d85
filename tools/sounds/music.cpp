#include "music.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sounds {

namespace {

float midiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

enum class Voice { Pad, Pluck, Bass, Thump, Shaker };

// One instrument's sample `t` seconds into a note of `length` seconds.
float voiceAt(Voice v, float freq, float t, float length, Noise& noise) {
    switch (v) {
        case Voice::Pad: {
            const float env = attack(t, 0.35f) * (t < length ? 1.0f : std::exp(-(t - length) * 4.0f));
            return env * 0.18f * (std::sin(kTau * freq * t) + 0.3f * std::sin(kTau * 2.003f * freq * t));
        }
        case Voice::Pluck:
            return attack(t, 0.005f) * std::exp(-t * 5.0f) * 0.3f *
                   (std::sin(kTau * freq * t) + 0.2f * std::sin(kTau * 3.0f * freq * t) * std::exp(-t * 12.0f));
        case Voice::Bass: {
            const float env = attack(t, 0.01f) * (t < length ? std::exp(-t * 1.5f) : 0.0f);
            return env * 0.35f * (std::sin(kTau * freq * t) + 0.15f * std::sin(kTau * 2.0f * freq * t));
        }
        case Voice::Thump:
            return attack(t, 0.003f) * std::exp(-t * 22.0f) * 0.45f * std::sin(kTau * (70.0f - 60.0f * t) * t);
        case Voice::Shaker: return attack(t, 0.004f) * std::exp(-t * 60.0f) * 0.05f * noise.next();
    }
    return 0;
}

constexpr float kRing = 1.5f;  // how long any note may ring after it ends

struct Song {
    float beatSeconds;
    Samples s;
    Noise noise;

    explicit Song(float bpm, int beats) : beatSeconds(60.0f / bpm), s(frames(60.0f / bpm * beats + kRing)) {}

    void note(Voice v, int midi, float beat, float beats) {
        const std::size_t from = frames(beat * beatSeconds);
        const float length = beats * beatSeconds;
        const std::size_t to = std::min(s.size(), from + frames(length + kRing));
        const float freq = midiToHz(midi);
        for (std::size_t i = from; i < to; ++i) s[i] += voiceAt(v, freq, timeAt(i - from), length, noise);
    }

    Samples finish(int beats) {
        wrapTail(s, frames(beatSeconds * static_cast<float>(beats)));
        return std::move(s);
    }
};

// A chord: root, third and fifth as MIDI notes.
struct Chord {
    int root, third, fifth;
};

}  // namespace

// C, A minor, F, G, two bars each, at an easy pace: a held pad, a slow
// arpeggio over it and a bass note on each bar.
Samples menuMusic() {
    const Chord chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    constexpr int kBeats = 32;
    Song song(92.0f, kBeats);
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const float bar = static_cast<float>(c * 8);
        for (int n : {ch.root, ch.third, ch.fifth}) song.note(Voice::Pad, n, bar, 8.0f);
        song.note(Voice::Bass, ch.root - 24, bar, 3.5f);
        song.note(Voice::Bass, ch.root - 24, bar + 4.0f, 3.5f);
        const int arp[] = {ch.root + 12, ch.third + 12, ch.fifth + 12, ch.third + 12};
        for (int step = 0; step < 8; ++step)
            song.note(Voice::Pluck, arp[step % 4] + (step >= 4 && step % 4 == 2 ? 5 : 0), bar + step, 1.0f);
    }
    return song.finish(kBeats);
}

// A minor, F, C, G, two bars each, quicker: plucked eighths, a soft beat
// on one and three and a shaker between them.
Samples playMusic() {
    const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    constexpr int kBeats = 32;
    Song song(112.0f, kBeats);
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const float bar = static_cast<float>(c * 8);
        for (int n : {ch.root, ch.fifth}) song.note(Voice::Pad, n, bar, 8.0f);
        const int arp[] = {ch.root + 12, ch.fifth, ch.third + 12, ch.fifth + 12};
        for (int eighth = 0; eighth < 16; ++eighth) {
            const float beat = bar + 0.5f * static_cast<float>(eighth);
            song.note(Voice::Pluck, arp[eighth % 4], beat, 0.5f);
            if (eighth % 4 == 0) song.note(Voice::Thump, 0, beat, 0.5f);
            if (eighth % 2 == 1) song.note(Voice::Shaker, 0, beat, 0.25f);
        }
        for (int b = 0; b < 8; b += 2) song.note(Voice::Bass, ch.root - 24, bar + static_cast<float>(b), 1.8f);
    }
    return song.finish(kBeats);
}

}  // namespace sounds
