/*
 * Builds a scene as TOML by appending one [[object]] table after another to a single string. The
 * canvas and the pool are written in each scene, then swimmers, predator, fish and markers as the
 * options ask. A parent's table comes before those of its children, while "@/" references may
 * point at objects written later, as the canvas does with the pool. Object names double as path
 * segments, so renaming one means changing the references to it too.
 */
#include "support/play_scene.h"

#include <fmt/format.h>

namespace tb::test {

// Pasted between ''' marks in the swimmer's Animator entry, so a controller text must not contain
// three single quotes in a row.
const char* const kSwimmerController = R"(
[[parameter]]
name = "Speed"
[[state]]
name = "Walk"
[state.drive]
Speed = 1.0
)";

// The "*" transition lets a bite start from either other state. It ends in Idle even if it began
// in Swim; from there the Swim bool, if still set, leads back to swimming.
const char* const kPredatorController = R"(
[[parameter]]
name = "Speed"
[[parameter]]
name = "Speed1"
[[parameter]]
name = "Swim"
type = "bool"
[[parameter]]
name = "Attack"
type = "trigger"
[[state]]
name = "Idle"
[state.drive]
Speed = 0.4
[[state]]
name = "Swim"
[state.drive]
Speed = 1.0
[[state]]
name = "Attack Biteing"
length = 0.8
loop = false
[state.drive]
Speed = 0.0
Speed1 = 2.0
[[transition]]
from = "*"
to = "Attack Biteing"
when = "Attack"
[[transition]]
from = "Idle"
to = "Swim"
when = "Swim"
[[transition]]
from = "Swim"
to = "Idle"
when = "!Swim"
[[transition]]
from = "Attack Biteing"
to = "Idle"
when = "end"
)";

namespace {

// `extra` is raw TOML and needs a newline after each of its lines, or the components key would
// join the last one. `components` is a comma-separated run of inline tables without the outer
// brackets. Names go in unescaped, so a quote or backslash would break the text. An empty parent
// leaves the key out.
void object(std::string& out, const std::string& name, const std::string& parent, const std::string& extra,
            const std::string& components = "") {
    out += "[[object]]\nname = \"" + name + "\"\n";
    if (!parent.empty()) out += "parent = \"" + parent + "\"\n";
    out += extra;
    if (!components.empty()) out += "components = [" + components + "]\n";
}

void canvas(std::string& s) {
    object(s, "Canvas", "", "tag = \"Canvas\"\n",
           "{ type = \"AudioSource\" }, { type = \"GameManager\", prey = \"@/Pool\", clickButton = \"click\", "
           "soundImage = \"sound on\", muteImage = \"sound off\", sou = \"@/Sound Toggle\", camera1 = \"@/Camera 1\", "
           "camera2 = \"@/Camera 2\", loading = \"@/Loading\", counterSwimmer = \"@/Counter Swimmer:Text\", "
           "popupsList = [\"@/Popup0\", \"@/Popup1\", \"@/Popup2\", \"@/Popup3\", \"@/Popup4\", \"@/Popup5\"] }");
    // Children 0 to 18; the one third from the end (16) is the end-of-level loading panel.
    for (int i = 0; i < 19; ++i) {
        // The name carries the child's index, so paths such as Canvas/C6 below show which slot
        // they fill. Inserting a child earlier would shift the indices the scripts use.
        const std::string name = fmt::format("C{}", i);
        const bool hidden = i == 6 || i == 15 || i == 16;
        object(s, name, "Canvas", hidden ? "active = false\n" : "");
    }
    object(s, "Current", "Canvas/C1", "", "{ type = \"Text\", text = \"current\" }");
    object(s, "Slash", "Canvas/C1", "");
    object(s, "Total", "Canvas/C1", "", "{ type = \"Text\", text = \"total\" }");
    object(s, "Timer", "Canvas/C2", "", "{ type = \"Text\" }, { type = \"time_time\", total_time = 999.0 }");
    object(s, "Box", "Canvas/C6", "");
    object(s, "Result Text", "Canvas/C6/Box", "", "{ type = \"Text\" }");
    object(s, "Hint", "Canvas/C14", "");
    object(s, "Loading", "", "active = false\n");
    object(s, "Sound Toggle", "", "", "{ type = \"Image\", sprite = \"sound on\" }");
    object(s, "Camera 1", "", "");
    object(s, "Camera 2", "", "active = false\n");
    object(s, "Counter Swimmer", "", "", "{ type = \"Text\" }");
    // The count must match the popupsList entries above, Popup0 to Popup5.
    for (int i = 0; i < 6; ++i) object(s, fmt::format("Popup{}", i), "", "active = false\n");
}

// Swimmer i walks a square circuit of side 4 around its own corner.
void edibleSwimmer(std::string& s, const PlaySceneOptions& o, int i) {
    // Row-major grid, with `columns` at least 1 for the division. Swimmer 8 with 6 columns gets
    // column 2, row 1, so its corner is x = -6, z = -18.
    const int column = i % o.columns, row = i / o.columns;
    const float x = static_cast<float>(column) * 12.0f - 30.0f, z = static_cast<float>(row) * 12.0f - 30.0f;
    const std::string route = fmt::format("Routes/R{}", i);
    object(s, fmt::format("R{}", i), "Routes", "");
    // Offsets from the corner in x and z. For swimmer 8 the points are (-6, -14), (-2, -14), (-2,
    // -18) and (-6, -18), ending on the corner itself.
    const float corners[4][2] = {{0, 4}, {4, 4}, {4, 0}, {0, 0}};
    for (int w = 0; w < 4; ++w)
        object(s, fmt::format("W{}", w), route,
               fmt::format("tag = \"Way Points\"\nposition = [{}, 0.0, {}]\n", x + corners[w][0], z + corners[w][1]),
               "{ type = \"SphereCollider\", isTrigger = true, radius = 0.5 }");
    const std::string name = fmt::format("S{}", i);
    // The swimmer starts inactive, 2 short of its corner in z and so outside the square. Even
    // indices are tagged "Prey Man", odd ones "Prey Women". Doubled braces come out as single
    // ones, while the collider text is inserted as it stands and needs its own braces.
    object(s, name, "Pool",
           fmt::format("tag = \"{}\"\nactive = false\nposition = [{}, 0.0, {}]\n", i % 2 ? "Prey Women" : "Prey Man", x,
                       z - 2.0f),
           fmt::format("{}, {{ type = \"Rigidbody\" }}, "
                       "{{ type = \"Prey\", wayPoints = \"@/{}\" }}, {{ type = \"Animator\", controller = '''{}''' }}",
                       o.swimmerCollider, route, o.swimmerController));
    for (const char* part : {"Body", "Head", "Hair", "Shadow"}) object(s, part, "Pool/" + name, "");
    object(s, "Blood", "Pool/" + name, "active = false\n");
}

void predator(std::string& s, const PlaySceneOptions& o) {
    object(s, "Boundary", "", "",
           fmt::format("{{ type = \"BoxCollider\", isTrigger = true, size = [{0}, 50.0, {0}] }}", o.swimArea));
    // `swimArea` has to exceed 20 for this size to stay positive; the default 200 gives 180.
    object(s, "Exit Boundary", "", "",
           fmt::format("{{ type = \"BoxCollider\", isTrigger = true, size = [{0}, 50.0, {0}] }}", o.swimArea - 20.0f));
    object(s, "Bubbles", "", "active = false\n");
    object(s, "Dive Button", "", "", "{ type = \"Image\" }");
    // The y of `predatorAt` fills the third slot, z: the default gives [0, 4.340123, -40].
    object(
        s, "Shark", "", fmt::format("position = [{}, 4.340123, {}]\n", o.predatorAt.x, o.predatorAt.y),
        fmt::format("{{ type = \"CapsuleCollider\", radius = 0.5, height = 3.0, direction = 2 }}, "
                    "{{ type = \"Rigidbody\", useGravity = false }}, {{ type = \"Animator\", controller = '''{}''' }}, "
                    "{{ type = \"SharkContoller\", particle = \"@/Bubbles\", underWaterImage = \"dive\", "
                    "attackImage = \"bite\", underWaterButton = \"@/Dive Button\" }}",
                    kPredatorController));
    // The offset of 1.5 is half the capsule's height of 3.0. The parent is named by path, so the
    // Shark's table must already be written.
    object(s, "Mouth", "Shark", "position = [0.0, 0.0, 1.5]\n",
           "{ type = \"SphereCollider\", isTrigger = true, radius = 0.6 }, { type = \"AudioSource\" }, "
           "{ type = \"SharkMouth\", sharkBody = \"@/Shark\", empty = \"@/Shark/Mouth/Anchor\", "
           "manScreaming = \"man scream\", womenScreaming = \"woman scream\" }");
    object(s, "Anchor", "Shark/Mouth", "");
}

// `columns` must be at least 1, as the modulo below runs even for a single stack.
void fishes(std::string& s, int count, int columns) {
    object(s, "Fish Routes", "", "");
    for (int i = 0; i < count; ++i) {
        // With several stacks, fish 23 of 3 columns is layer 3 of stack 2, at y = -19, x = 24. A
        // single stack does not wrap at ten: there fish 23 is layer 23, at y = -79. Fish beyond
        // ten per column reuse earlier places, so 3 columns hold 30 distinct ones.
        const int layer = columns > 1 ? i % 10 : i, stack = i / 10 % columns;
        const float y = -10.0f - static_cast<float>(layer) * 3.0f, x = static_cast<float>(stack) * 12.0f;
        const std::string route = fmt::format("Fish Routes/F{}", i);
        object(s, fmt::format("F{}", i), "Fish Routes", "");
        // Three points, not four: the fish itself starts at the missing corner (0, 0).
        const float corners[3][2] = {{0, 3}, {3, 3}, {3, 0}};
        for (int w = 0; w < 3; ++w)
            object(s, fmt::format("W{}", w), route,
                   fmt::format("tag = \"Fishes WayPoints\"\nposition = [{}, {}, {}]\n", x + corners[w][0], y,
                               corners[w][1]),
                   "{ type = \"SphereCollider\", isTrigger = true, radius = 0.4 }");
        object(s, fmt::format("Fish{}", i), "", fmt::format("position = [{}, {}, 0.0]\n", x, y),
               fmt::format("{{ type = \"SphereCollider\", radius = 0.2 }}, {{ type = \"Rigidbody\" }}, "
                           "{{ type = \"Fishes\", wayPoints = \"@/{}\", speed = 2.0 }}",
                           route));
    }
}

// The camera's target is the Shark, which only predator() writes, so this option relies on that
// one.
void markers(std::string& s) {
    object(s, "Camera Rig", "", "", "{ type = \"FollowCamera\", target = \"@/Shark\", distance = 6.0, height = 2.5 }");
    object(s, "Eye", "Camera Rig", "tag = \"MainCamera\"\n", "{ type = \"Camera\", fieldOfView = 60 }");
    object(s, "Markers", "", "",
           "{ type = \"PreyIndicators\", prey = \"@/Pool\", follow = \"@/Camera Rig:FollowCamera\", "
           "markers = [\"@/Markers/M0\", \"@/Markers/M1\", \"@/Markers/M2\"], edgeMin = [70, 150], "
           "edgeMax = [70, 280], spacing = 104.0 }");
    // Has to make as many markers as the list above names, M0 to M2.
    for (int i = 0; i < 3; ++i) {
        const std::string marker = fmt::format("M{}", i);
        object(s, marker, "Markers", "active = false\n",
               "{ type = \"RectTransform\", offsetMax = [64, 64] }, { type = \"Image\" }");
        object(s, "Tip", "Markers/" + marker, "",
               "{ type = \"RectTransform\", offsetMin = [-9, -9], offsetMax = [9, 9] }");
        object(s, "Distance", "Markers/" + marker, "", "{ type = \"RectTransform\" }, { type = \"Text\" }");
    }
}

}  // namespace

std::string playScene(const PlaySceneOptions& o) {
    std::string s;
    canvas(s);
    // Written even when it stays empty, because the canvas's GameManager refers to it.
    object(s, "Pool", "", "");
    if (o.edibleSwimmers) {
        object(s, "Routes", "", "");
        for (int i = 0; i < o.poolSize; ++i) edibleSwimmer(s, o, i);
    } else {
        for (int i = 0; i < o.poolSize; ++i) object(s, fmt::format("S{}", i), "Pool", "active = false\n");
    }
    if (o.predator) predator(s, o);
    if (o.fish > 0) fishes(s, o.fish, o.fishColumns);
    if (o.markers) markers(s);
    return s;
}

}  // namespace tb::test
