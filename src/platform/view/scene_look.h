#pragma once
// How the water scene is lit and coloured: the sky's gradient, the sun (or
// moon) and its light, the water's colours and waves, the haze over the
// surface, and a momentary flash of everything (lightning). The renderer
// reads it from the object named "Water"; without one it draws these
// defaults. Scripts may change it at any time (a place chosen at a scene's
// start, a flash); the next frame shows it.
#include "platform/core/component.h"
#include "platform/core/script_class.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tb {

class SceneLook : public Component {
public:
    static const char* className() { return "SceneLook"; }
    static void describe(ScriptClass<SceneLook>& c);

    glm::vec4 horizon{0.78f, 0.88f, 0.95f, 1.0f};
    glm::vec4 zenith{0.25f, 0.52f, 0.85f, 1.0f};
    glm::vec3 lightDirection{0.3f, 1.0f, 0.2f};  // towards the sun or moon
    glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ambient = 0.45f;                       // light on the side turned away
    glm::vec4 sunColor{1.0f, 0.9f, 0.7f, 1.0f};  // its disc in the sky and its glint on the water
    float sunSize = 1.0f;                        // 1: the sun's disc; larger is wider and softer
    glm::vec4 shallowWater{0.10f, 0.48f, 0.58f, 1.0f};
    glm::vec4 deepWater{0.03f, 0.22f, 0.34f, 1.0f};
    glm::vec4 haze{0.78f, 0.88f, 0.95f, 1.0f};  // the fog over the surface
    float hazeDensity = 0.002f;                 // per metre
    float waveHeight = 1.0f;                    // times the calm sea's
    float waveSpeed = 1.0f;
    float flash = 0.0f;  // 0 to 1: added light over everything

    // Every field of another look (a scene keeps one look for each of its
    // places and puts the chosen one on the water).
    void copyLook(const SceneLook& other);
};

}  // namespace tb
