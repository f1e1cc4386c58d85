// Labels standing in the scene are hidden behind solid boxes, and only then:
// not by the box they sit on or in, not by one beside or past them.
#include "platform/render/occluders.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace tb {
namespace {

TEST(Occluders, ALabelIsHiddenOnlyByABoxBetweenItAndTheEye) {
    Occluders boxes;
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    boxes.add({0, 0, -3}, still, {4, 2, 0.05f});      // a card in front of the board
    boxes.add({8, 0, 0}, still, {1, 1, 1});           // a tile off to the side
    boxes.add({-8, 0, 0}, still, {1.25f, 1.25f, 0});  // a flat tile
    const glm::vec3 eye(0, 0, -12);
    struct Case {
        const char* what;
        glm::vec3 point;
        bool hidden;
    };
    const Case cases[] = {
        {"behind the card", {1, 0, 0}, true},
        {"in front of the card", {0, 0, -3.2f}, false},
        {"on the card's face", {0, 0, -3.05f}, false},
        {"past the card's edge", {6, 0, 0}, false},
        {"in front of its own tile", {8, 0, -1.1f}, false},
        {"inside a tile", {8, 0, 0}, false},
        {"behind a tile", {8, 0, 2}, true},
        {"on a flat tile", {-8, 0, 0}, false},
        {"behind a flat tile", {-8.5f, 0, 0.5f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(boxes.hide(eye, c.point), c.hidden) << c.what;
}

TEST(Occluders, ATurnedBoxHidesAlongItsOwnAxes) {
    Occluders boxes;
    // A long thin wall turned a quarter about y: it now runs along z.
    boxes.add({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {5, 1, 0.1f});
    EXPECT_TRUE(boxes.hide({-5, 0, 2}, {5, 0, 2}));    // through the wall
    EXPECT_FALSE(boxes.hide({-5, 0, 2}, {-1, 0, 2}));  // stops short of it
    EXPECT_FALSE(boxes.hide({-5, 0, 7}, {5, 0, 7}));   // past its end
}

}  // namespace
}  // namespace tb
