#pragma once
// The game's sounds, synthesised at start-up so no sound files ship: the
// button click, a man's and a woman's scream, the losing jingle and a
// seamless loop of water ambience. 16-bit mono.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tb {

enum class Sound { Click, ScreamMan, ScreamWoman, Lose, WaterLoop, Chomp, Tick, Fanfare };

constexpr int kSoundRate = 22050;
constexpr int kSoundCount = static_cast<int>(Sound::Fanfare) + 1;

std::vector<std::int16_t> synthesize(Sound sound);

// Which sound a clip name asks for ("clickButton", "manScreaming",
// "womenScreaming", "gameLoseSound", "chomp", "tick", "fanfare", ...);
// unknown names get the click.
Sound soundForClip(std::string_view clip);

}  // namespace tb
