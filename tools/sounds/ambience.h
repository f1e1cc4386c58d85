#pragma once
// The water heard all the time: above the surface the slow wash of waves,
// below it a muffled rumble with bubbles. Both loop without a seam.
#include "synth.h"

namespace sounds {

Samples waterAbove();
Samples waterBelow();
// The water of two places that sound unlike the open sea.
Samples harbourWater();
Samples stormWater();

}  // namespace sounds
