#pragma once
// A music loop that stops fades out instead of cutting off, and a music loop
// of the same clip that starts meanwhile takes it over where it is: the
// menus' music plays on from one menu screen to the next (each scene has a
// source of its own), and a change of music is a short cross-fade. Voices
// are the mixer's own ids; time is the caller's, in seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class LoopHandover {
public:
    explicit LoopHandover(double fadeSeconds) : fade_(fadeSeconds) {}

    // A music loop's source stopped: `voice` plays on, fading, for a while.
    void part(const std::string& clip, std::uint32_t voice, float gain, double now);
    // A fading voice of `clip` for a new source, taken out of the fading list.
    std::optional<std::uint32_t> adopt(const std::string& clip);

    struct Fading {
        std::uint32_t voice;
        float gain;  // what it plays at now
    };
    // Each fading voice's gain at `now` into `fading`, and those faded out
    // into `done` (both cleared first; kept by the caller, so a frame
    // allocates nothing once they have grown).
    void step(double now, std::vector<Fading>& fading, std::vector<std::uint32_t>& done);
    bool empty() const { return parting_.empty(); }

private:
    struct Parting {
        std::string clip;
        std::uint32_t voice;
        float gain;
        double since;
    };
    double fade_;
    std::vector<Parting> parting_;
};

}  // namespace tb
