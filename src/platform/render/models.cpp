/*
 * Builds each named model as one vertex list split into numbered parts, then poses those parts by
 * turning them about pivots. buildModel picks a builder by name; the builder sets the kind and
 * pivots and tags geometry with setPart before adding it. poseModel later uses the kind to decide
 * which parts move, so part numbers, pivot order and the pose switch have to agree. Part 0 keeps
 * the identity transform in every kind.
 */
#include "platform/render/models.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace tb {

namespace {

using glm::vec3;

// Lengths are in model units. The builder multiplies nearly all its coordinates by `length` along
// z or by `girth` across, so changing one of them reshapes the whole body in proportion; `dorsal`
// is the fin's height above its base.
struct PredatorLook {
    vec3 back, belly, fin;
    float length, girth, dorsal;
    bool stripes, hammer, eyePatch;
};

// Index 0 takes the default branch, as would any number outside 1 to 3.
PredatorLook predatorLook(int index) {
    switch (index) {
        case 1: return {{0.45f, 0.40f, 0.30f}, {0.85f, 0.80f, 0.70f}, {0.38f, 0.33f, 0.25f}, 3.4f, 0.42f, 0.55f, true, false, false};
        case 2: return {{0.40f, 0.48f, 0.55f}, {0.85f, 0.88f, 0.90f}, {0.33f, 0.40f, 0.47f}, 3.2f, 0.36f, 0.75f, false, true, false};
        case 3: return {{0.08f, 0.08f, 0.10f}, {0.95f, 0.95f, 0.95f}, {0.06f, 0.06f, 0.08f}, 3.6f, 0.55f, 1.05f, false, false, true};
        default: return {{0.50f, 0.55f, 0.60f}, {0.92f, 0.92f, 0.92f}, {0.42f, 0.46f, 0.52f}, 3.0f, 0.45f, 0.65f, false, false, false};
    }
}

// Parts: 0 body, 1 tail, 2 jaw.
Model predator(int index) {
    // With index 0, L is 3.0 and g is 0.45, which puts the tail pivot at z = -0.75, the jaw's
    // centre at 1.08 and its hinge a little behind that, at 0.93.
    const PredatorLook look = predatorLook(index);
    const float L = look.length, g = look.girth;
    Model m;
    m.kind = ModelKind::Predator;
    const float tailZ = -0.25f * L;
    const float jawZ = 0.36f * L;
    // One pivot for each of the four part slots, in part order; the last is unused here and stays
    // at the origin.
    m.pivots = {vec3(0), vec3(0, 0, tailZ), vec3(0, -0.1f * g, jawZ - 0.05f * L), vec3(0)};
    MeshBuilder b;
    auto paint = [&](const vec3& p) {
        vec3 c = p.y < -0.15f * g ? look.belly : look.back;
        // The pattern repeats every 1/3 unit along the body, dark for the first 35% of each
        // repeat. At z = 0.4 the remainder is 0.2, so the back is darkened; at z = 0.5 it is 0.5
        // and the colour stays. The belly is left out by the height test.
        if (look.stripes && p.y >= -0.15f * g && std::fmod(std::abs(p.z) * 3.0f, 1.0f) < 0.35f) c *= 0.6f;
        if (look.eyePatch && p.z > 0.25f * L && p.y > 0.05f * g && std::abs(p.x) > 0.5f * g) c = look.belly;
        return c;
    };
    b.setPart(0);
    b.loft({{tailZ, 0.12f * g, 0.18f * g}, {-0.05f * L, 0.7f * g, 0.8f * g}, {0.15f * L, g, g},
            {0.32f * L, 0.75f * g, 0.7f * g, 0.05f * g}, {0.45f * L, 0.25f * g, 0.25f * g, 0.05f * g}},
           8, paint);
    b.fin({0, 0.8f * g, 0.2f * L}, {0, 0.8f * g + look.dorsal, -0.02f * L}, {0, 0.75f * g, -0.08f * L}, look.fin);
    b.fin({0.8f * g, -0.3f * g, 0.2f * L}, {1.9f * g, -0.8f * g, 0.0f}, {0.7f * g, -0.35f * g, 0.05f * L}, look.fin);
    b.fin({-0.8f * g, -0.3f * g, 0.2f * L}, {-1.9f * g, -0.8f * g, 0.0f}, {-0.7f * g, -0.35f * g, 0.05f * L}, look.fin);
    b.box({0.55f * g, 0.2f * g, 0.36f * L}, {0.04f, 0.05f, 0.05f}, {0.02f, 0.02f, 0.02f});
    b.box({-0.55f * g, 0.2f * g, 0.36f * L}, {0.04f, 0.05f, 0.05f}, {0.02f, 0.02f, 0.02f});
    // box takes half sizes, so with a girth of 0.36 this bar reaches 0.504 to either side, well
    // past the body.
    if (look.hammer) b.box({0, 0.05f * g, 0.43f * L}, {1.4f * g, 0.1f * g, 0.12f * L}, look.back);
    b.setPart(1);
    // The front ring sits 0.02 ahead of the tail pivot and is slightly larger than the body's last
    // ring, so the two parts overlap at the joint while the tail swings.
    b.loft({{tailZ - 0.18f * L, 0.04f, 0.08f}, {tailZ + 0.02f, 0.13f * g, 0.2f * g}}, 6, paint);
    b.fin({0, 0, tailZ - 0.15f * L}, {0, 1.3f * g, tailZ - 0.32f * L}, {0, 0.1f, tailZ - 0.05f * L}, look.fin);
    b.fin({0, 0, tailZ - 0.15f * L}, {0, -0.9f * g, tailZ - 0.28f * L}, {0, -0.1f, tailZ - 0.05f * L}, look.fin);
    b.setPart(2);
    b.loft({{jawZ - 0.12f * L, 0.55f * g, 0.15f * g, -0.45f * g}, {jawZ + 0.08f * L, 0.2f * g, 0.08f * g, -0.35f * g}}, 6,
           [&](const vec3&) { return look.belly; });
    // Five teeth, spaced 0.1 girth apart from -0.2 to 0.2 girth, pointing up. They belong to part
    // 2 so that they drop with the jaw.
    for (int i = -2; i <= 2; ++i)
        b.fin({0.1f * i * g, -0.35f * g, jawZ}, {0.1f * i * g + 0.04f, -0.35f * g, jawZ},
                              {0.1f * i * g + 0.02f, -0.2f * g, jawZ}, {1, 1, 1});
    m.vertices = b.vertices();
    return m;
}

// Parts: 0 body and head, 1 left arm, 2 right arm, 3 legs. Lies face down,
// head towards +z.
Model swimmer(bool woman) {
    // Both looks share the same pivots and limbs, so one pose fits both; only the colours, the
    // suit's length and the hair differ.
    Model m;
    m.kind = ModelKind::Swimmer;
    const vec3 skin(0.93f, 0.74f, 0.60f);
    const vec3 suit = woman ? vec3(0.85f, 0.15f, 0.25f) : vec3(0.15f, 0.30f, 0.75f);
    const vec3 hair = woman ? vec3(0.85f, 0.65f, 0.20f) : vec3(0.25f, 0.15f, 0.08f);
    m.pivots = {vec3(0), vec3(0.22f, 0, 0.3f), vec3(-0.22f, 0, 0.3f), vec3(0, 0, -0.3f)};
    MeshBuilder b;
    b.setPart(0);
    b.box({0, 0, 0.1f}, {0.2f, 0.11f, 0.3f}, skin);
    // Slightly wider and thicker than the torso box, so the suit lies outside the skin instead of
    // sharing its surface.
    b.box({0, 0, -0.15f}, {0.21f, 0.12f, woman ? 0.2f : 0.12f}, suit);
    b.ellipsoid({0, 0.05f, 0.55f}, {0.12f, 0.13f, 0.14f}, skin, 8, 6);
    b.ellipsoid({0, 0.12f, woman ? 0.48f : 0.53f}, {0.13f, 0.08f, woman ? 0.22f : 0.12f}, hair, 8, 4);
    b.setPart(1);
    // The arm spans z from 0.27 to 0.83 and its pivot is at 0.3, so it swings from the shoulder
    // end. The legs likewise begin at their pivot, z = -0.3.
    b.box({0.27f, 0, 0.55f}, {0.05f, 0.05f, 0.28f}, skin);
    b.setPart(2);
    b.box({-0.27f, 0, 0.55f}, {0.05f, 0.05f, 0.28f}, skin);
    b.setPart(3);
    b.box({0.1f, 0, -0.7f}, {0.07f, 0.07f, 0.4f}, skin);
    b.box({-0.1f, 0, -0.7f}, {0.07f, 0.07f, 0.4f}, skin);
    m.vertices = b.vertices();
    return m;
}

// Parts: 0 body, 1 tail.
Model fish(int species) {
    // `species` indexes this table unchecked and must be 0, 1 or 2; a new species needs a row here
    // as well as a name in buildModel.
    const vec3 colors[3][2] = {{{0.95f, 0.55f, 0.10f}, {1.0f, 0.9f, 0.8f}},
                               {{0.20f, 0.60f, 0.90f}, {0.9f, 0.95f, 0.3f}},
                               {{0.70f, 0.75f, 0.80f}, {0.95f, 0.95f, 1.0f}}};
    const vec3 main = colors[species][0], side = colors[species][1];
    const float tall = species == 1 ? 0.22f : 0.14f;
    Model m;
    m.kind = ModelKind::Fish;
    m.pivots = {vec3(0), vec3(0, 0, -0.18f), vec3(0), vec3(0)};
    MeshBuilder b;
    b.setPart(0);
    // Bands 0.05 units wide alternate along z. Adding 10 keeps the value positive over the body's
    // length, because fmod keeps the sign of its input: z = 0.02 gives 10.4, remainder 0.4, main
    // colour; z = 0.06 gives 11.2, remainder 1.2, side colour.
    b.loft({{-0.18f, 0.03f, 0.04f}, {0.0f, 0.07f, tall}, {0.15f, 0.05f, tall * 0.7f}, {0.25f, 0.01f, 0.02f}}, 6,
           [&](const vec3& p) { return std::fmod(p.z * 20.0f + 10.0f, 2.0f) < 1.0f ? main : side; });
    b.setPart(1);
    b.fin({0, 0, -0.16f}, {0, tall, -0.35f}, {0, -tall, -0.35f}, main);
    m.vertices = b.vertices();
    return m;
}

// Both shapes are white and span one unit, from -0.5 to 0.5 on each axis. The kind stays Shape, so
// posing leaves them still.
Model shape(bool sphere) {
    Model m;
    MeshBuilder b;
    if (sphere) b.ellipsoid(vec3(0), vec3(0.5f), vec3(1), 16, 10);
    else b.box(vec3(0), vec3(0.5f), vec3(1));
    m.vertices = b.vertices();
    return m;
}

}  // namespace

// Kept by hand alongside buildModel: a name added to one must be added to the other.
const std::vector<std::string>& modelNames() {
    static const std::vector<std::string> names = {"shark0", "shark1", "shark2", "shark3", "swimmer_man",
                                                   "swimmer_woman", "fish", "fish1", "fish2", "cube", "sphere"};
    return names;
}

Model buildModel(std::string_view name) {
    // The length is tested first, so reading the sixth character is within bounds. "shark4" fails
    // the digit test and ends as an empty model.
    if (name.size() == 6 && name.substr(0, 5) == "shark" && name[5] >= '0' && name[5] <= '3') return predator(name[5] - '0');
    if (name == "swimmer_man") return swimmer(false);
    if (name == "swimmer_woman") return swimmer(true);
    if (name == "fish") return fish(0);
    if (name == "fish1") return fish(1);
    if (name == "fish2") return fish(2);
    if (name == "cube") return shape(false);
    if (name == "sphere") return shape(true);
    return {};
}

std::array<glm::mat4, kModelParts> poseModel(const Model& model, float time, float motion, float bite) {
    std::array<glm::mat4, kModelParts> parts;
    parts.fill(glm::mat4(1.0f));
    auto turn = [&](int part, float degrees, const vec3& axis) {
        const vec3 p = model.pivots[static_cast<std::size_t>(part)];
        // Read right to left: move the pivot to the origin, rotate, move it back. Without the two
        // shifts the part would swing around the model's origin.
        parts[static_cast<std::size_t>(part)] = glm::translate(glm::mat4(1.0f), p) *
                                                glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis) *
                                                glm::translate(glm::mat4(1.0f), -p);
    };
    // A `motion` of 0.5 gives 6 radians a second, and the predator's tail then swings 22 degrees
    // each way.
    const float beat = std::sin(time * (3.0f + 6.0f * motion));
    switch (model.kind) {
        case ModelKind::Predator:
            turn(1, beat * (12.0f + 20.0f * motion), vec3(0, 1, 0));
            // A positive angle about +x takes the forward-pointing jaw downwards, so a full bite
            // opens it by 30 degrees.
            turn(2, 30.0f * bite, vec3(1, 0, 0));
            break;
        case ModelKind::Swimmer:
            turn(1, 60.0f * std::sin(time * 4.0f), vec3(1, 0, 0));
            // Half a cycle behind the other arm, so one rises while the other falls; the legs kick
            // at twice the arms' rate.
            turn(2, 60.0f * std::sin(time * 4.0f + 3.14159f), vec3(1, 0, 0));
            turn(3, 12.0f * std::sin(time * 8.0f), vec3(1, 0, 0));
            break;
        case ModelKind::Fish: turn(1, beat * 30.0f, vec3(0, 1, 0)); break;
        case ModelKind::Shape: break;
    }
    return parts;
}

}  // namespace tb
