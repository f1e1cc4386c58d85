// The level board's hover marker: it follows the pointer on the board plane,
// and a tap (a press with no hover before it, as on a phone) finds the marker
// inside the tile it landed on in the very frame of the press.
#include "level/UserData.h"
#include "menus/LevelSelection.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb::test {
namespace {

// Level 1 of the board stands at (-8, 2) on the board plane, 12 units in
// front of a 60-degree camera: here on the reference screen.
const glm::vec2 kBoardLevel1Point{224.0f, 256.0f};

// Whether or not a physics step falls in the frame of the press.
TEST(LevelBoardTap, ATapOnATileStartsItInEveryFrameAtEveryFrameRate) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 120.0f, 1.0f / 50.0f, 1.0f / 144.0f})
        for (int phase = 0; phase < 6; ++phase) {
            game::UserData::selectedCharater = game::UserData::kNoCharacter;
            game::LevelSelection::flag = false;
            TestEngine e;
            e.loadScene("LevelBoard");
            e.frames(1 + phase, dt);
            Input& in = e->input();
            in.pointerMove(kBoardLevel1Point);
            in.pointerButton(true);
            in.pointerButton(false);
            e.frames(1, dt);
            EXPECT_EQ(e->scenes().current(), "Level1")
                << "frame time " << dt << ", tap after " << 1 + phase << " frames";
        }
}
}  // namespace
}  // namespace tb::test
