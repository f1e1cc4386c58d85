#pragma once
// The music loops: a calm one under the menus, a lively one on the beach,
// and one for each other place of the sea (the reef, the harbour, the
// storm). Each is eight bars of four chords, written as notes for a few soft
// instruments, and loops without a seam.
#include "synth.h"

namespace sounds {

Samples menuMusic();
Samples playMusic();
Samples reefMusic();
Samples harbourMusic();
Samples stormMusic();

}  // namespace sounds
