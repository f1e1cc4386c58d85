#pragma once
// The short sounds: each a few tenths of a second, soft at its start.
#include "synth.h"

namespace sounds {

Samples click();
Samples tick();
Samples chomp();
Samples splash();
Samples scream(float basePitch, float seconds);
Samples winJingle();
Samples loseJingle();
Samples thunder();

}  // namespace sounds
