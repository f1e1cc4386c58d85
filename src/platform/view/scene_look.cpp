/*
 * Ties the scene look's values to the names scene files and scripts use for them, and copies a
 * whole look from one component to another. The two lists are written out by hand and are
 * independent, so a new value has to go into both: left out of the first it has no script name,
 * left out of the second it keeps its old value after a copy.
 */
#include "platform/view/scene_look.h"

namespace tb {

void SceneLook::describe(ScriptClass<SceneLook>& c) {
    c.field("horizon", &SceneLook::horizon)
        .field("zenith", &SceneLook::zenith)
        .field("lightDirection", &SceneLook::lightDirection)
        .field("lightColor", &SceneLook::lightColor)
        .field("ambient", &SceneLook::ambient)
        .field("sunColor", &SceneLook::sunColor)
        .field("sunSize", &SceneLook::sunSize)
        .field("shallowWater", &SceneLook::shallowWater)
        .field("deepWater", &SceneLook::deepWater)
        .field("haze", &SceneLook::haze)
        .field("hazeDensity", &SceneLook::hazeDensity)
        .field("waveHeight", &SceneLook::waveHeight)
        .field("waveSpeed", &SceneLook::waveSpeed)
        .field("flash", &SceneLook::flash);
}

// Copies value by value instead of assigning the whole object, which leaves the Component part of
// this one alone. The flash is copied too, so a flash under way here is replaced by the other
// look's value.
void SceneLook::copyLook(const SceneLook& other) {
    horizon = other.horizon;
    zenith = other.zenith;
    lightDirection = other.lightDirection;
    lightColor = other.lightColor;
    ambient = other.ambient;
    sunColor = other.sunColor;
    sunSize = other.sunSize;
    shallowWater = other.shallowWater;
    deepWater = other.deepWater;
    haze = other.haze;
    hazeDensity = other.hazeDensity;
    waveHeight = other.waveHeight;
    waveSpeed = other.waveSpeed;
    flash = other.flash;
}

}  // namespace tb
