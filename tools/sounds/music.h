#pragma once
// The two music loops: a calm one under the menus and a livelier one in
// play. Each is eight bars of four chords, written as notes for a few soft
// instruments, and loops without a seam.
#include "synth.h"

namespace sounds {

Samples menuMusic();
Samples playMusic();

}  // namespace sounds
