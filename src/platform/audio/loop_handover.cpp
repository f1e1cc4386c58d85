#include "platform/audio/loop_handover.h"

#include <iterator>

namespace tb {

void LoopHandover::part(const std::string& clip, std::uint32_t voice, float gain, double now) {
    parting_.push_back({clip, voice, gain, now});
}

std::optional<std::uint32_t> LoopHandover::adopt(const std::string& clip) {
    // The latest to part is the one still loudest.
    for (auto it = parting_.rbegin(); it != parting_.rend(); ++it)
        if (it->clip == clip) {
            const std::uint32_t voice = it->voice;
            parting_.erase(std::next(it).base());
            return voice;
        }
    return std::nullopt;
}

void LoopHandover::step(double now, std::vector<Fading>& fading, std::vector<std::uint32_t>& done) {
    fading.clear();
    done.clear();
    // One pass: each voice either fades on (kept, at its gain now) or is done.
    std::size_t kept = 0;
    for (const Parting& p : parting_) {
        const double left = fade_ > 0.0 ? 1.0 - (now - p.since) / fade_ : 0.0;
        if (left <= 0.0) {
            done.push_back(p.voice);
            continue;
        }
        fading.push_back({p.voice, p.gain * static_cast<float>(left)});
        parting_[kept++] = p;
    }
    parting_.resize(kept);
}

}  // namespace tb
