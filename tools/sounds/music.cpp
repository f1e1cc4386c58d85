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

// The reef at midday: D, B minor, G, A, bright and bouncing, a plucked
// melody an octave up over a light beat.
Samples reefMusic() {
    const Chord chords[] = {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}};
    constexpr int kBeats = 32;
    Song song(120.0f, kBeats);
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const float bar = static_cast<float>(c * 8);
        song.note(Voice::Pad, ch.third, bar, 8.0f);
        const int tune[] = {ch.root + 12, ch.fifth + 12, ch.third + 24, ch.fifth + 12, ch.root + 24, ch.fifth + 12};
        for (int eighth = 0; eighth < 16; ++eighth) {
            const float beat = bar + 0.5f * static_cast<float>(eighth);
            if (eighth % 8 != 7) song.note(Voice::Pluck, tune[eighth % 6], beat, 0.5f);
            if (eighth % 4 == 0) song.note(Voice::Thump, 0, beat, 0.5f);
            if (eighth % 2 == 1) song.note(Voice::Shaker, 0, beat, 0.25f);
        }
        song.note(Voice::Bass, ch.root - 24, bar, 1.5f);
        song.note(Voice::Bass, ch.root - 24, bar + 1.5f, 1.0f);
        song.note(Voice::Bass, ch.fifth - 24, bar + 4.0f, 1.5f);
        song.note(Voice::Bass, ch.root - 24, bar + 6.0f, 1.5f);
    }
    return song.finish(kBeats);
}

// The harbour at dusk: D minor, B flat, F, C, slow; long pads and a few
// low plucks, like lamps coming on one by one.
Samples harbourMusic() {
    const Chord chords[] = {{62, 65, 69}, {58, 62, 65}, {53, 57, 60}, {60, 64, 67}};
    constexpr int kBeats = 32;
    Song song(84.0f, kBeats);
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const float bar = static_cast<float>(c * 8);
        for (int n : {ch.root - 12, ch.third, ch.fifth}) song.note(Voice::Pad, n, bar, 8.0f);
        song.note(Voice::Bass, ch.root - 24, bar, 6.0f);
        const int tune[] = {ch.fifth, ch.third + 12, ch.root + 12, ch.fifth};
        for (int step = 0; step < 4; ++step)
            song.note(Voice::Pluck, tune[step], bar + 1.0f + 2.0f * static_cast<float>(step), 1.5f);
        song.note(Voice::Shaker, 0, bar + 3.5f, 0.25f);
        song.note(Voice::Shaker, 0, bar + 7.5f, 0.25f);
    }
    return song.finish(kBeats);
}

// The storm: E minor, C, D, B minor, driving: a bass pulsing in eighths,
// a heavy beat on every beat and a tense figure high over a dark pad.
Samples stormMusic() {
    const Chord chords[] = {{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 50, 54}};
    constexpr int kBeats = 32;
    Song song(132.0f, kBeats);
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = chords[c];
        const float bar = static_cast<float>(c * 8);
        for (int n : {ch.root, ch.fifth}) song.note(Voice::Pad, n - 12, bar, 8.0f);
        for (int eighth = 0; eighth < 16; ++eighth) {
            const float beat = bar + 0.5f * static_cast<float>(eighth);
            song.note(Voice::Bass, ch.root - 12, beat, 0.4f);
            if (eighth % 2 == 0) song.note(Voice::Thump, 0, beat, 0.5f);
            song.note(Voice::Shaker, 0, beat, 0.25f);
        }
        const int figure[] = {ch.fifth + 12, ch.root + 24, ch.third + 12, ch.fifth + 12};
        for (int step = 0; step < 4; ++step)
            song.note(Voice::Pluck, figure[step], bar + 4.0f + static_cast<float>(step), 1.0f);
    }
    return song.finish(kBeats);
}

}  // namespace sounds
