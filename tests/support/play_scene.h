#pragma once
// A small play scene, written as scene text: the HUD canvas with the children
// the scripts address by index, a swimmer pool, and optionally swimmers that
// can be eaten, a predator with its mouth, the swim area volumes and fish.
// The level tests play it; the frame benchmark times it.
#include <glm/vec2.hpp>

#include <string>

namespace tb::test {

// Controllers of the fixture: the swimmer walks at "Speed" 1; the predator
// drifts at 0.4 when idle, swims at 1.0 and bites at "Speed1" 2.0.
extern const char* const kSwimmerController;
extern const char* const kPredatorController;

struct PlaySceneOptions {
    int poolSize = 30;
    bool edibleSwimmers = false;  // full swimmers with circuits, bodies and animators
    bool predator = false;        // the predator, its mouth and the swim area
    int fish = 0;
    // What the swimmers are made of; the fixture's walk at a steady "Speed" 1.
    const char* swimmerCollider = "{ type = \"SphereCollider\", radius = 0.3 }";
    const char* swimmerController = kSwimmerController;
    glm::vec2 predatorAt{0.0f, -40.0f};  // x and z; it starts at the surface height
    float swimArea = 200.0f;             // the side of the swim area (the exit volume's is 20 less)
    // The layout: swimmers 12 apart in rows of `columns`; fish stacked ten
    // deep, 12 apart along x in `fishColumns` stacks (the benchmark's larger
    // scenes spread out so that the crowd stays as dense as the small one).
    int columns = 6;
    int fishColumns = 1;
    // The follow camera on the predator (tagged "MainCamera") and the
    // markers of the nearest swimmers out of view, as the shipped scene has.
    bool markers = false;
};

std::string playScene(const PlaySceneOptions& options);

}  // namespace tb::test
