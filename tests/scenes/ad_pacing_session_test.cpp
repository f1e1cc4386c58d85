// Five minutes of a player who pauses, restarts and goes on to the next
// level (every one of which asks for an interstitial), with both networks
// filling every load: the networks' pacing holds the full-screen cards to a
// few, and without pacing every request that finds a card shows it.
#include "level/UserData.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/driver/ui_commands.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tb::test {
namespace {

// Into level 1 with the first predator, then five rounds of a minute each:
// three pauses, a restart and a won level's Next (its win stored, the
// result screen loaded). Headless, each card closes itself after its show time.
std::string session() {
    std::string s =
        "wait 3\nclick @MainMenu.OnGdprPopupClicked\nclick @MainMenu.Play\nwait 3\n"
        "click @CharacterSelection.SelectCharacter(0)\nwait 1\nclick @LevelSec.Level1\nwait 6\n";
    const std::string pause = "click @GameManager.Pause\nwait 4\nclick @GameManager.Resume\nwait 8\n";
    for (int minute = 0; minute < 5; ++minute)
        s += pause + pause + "click @GameManager.Restart\nwait 6\n" + pause +
             "prefs set Condition 1\nload GameOver\nwait 2\nclick @GameOver.Next\nwait 6\n";
    return s;
}

struct Case {
    const char* pacing;  // "" for the settings' own
    int fewest, most;    // full-screen cards shown
};

TEST(AdPacingSession, FiveMinutesOfPausesRestartsAndNextShowFewCardsUnlessPacingIsOff) {
    // Without pacing: every one of the 26 requests shows a card, as before pacing.
    for (const Case& c : {Case{"", 1, 5}, Case{"0", 26, 26}}) {
        SCOPED_TRACE(std::string("pacing \"") + c.pacing + "\"");
        game::UserData::selectedCharater = game::UserData::kNoCharacter;
        TestEngine engine;
        for (const char* net : {"ads.first", "ads.second"}) {
            if (*c.pacing) {
                ASSERT_TRUE(engine.settings().set(std::string(net) + ".pacing", c.pacing, "test").ok());
            }
        }
        std::ostringstream out;
        Driver driver(engine.engine(), out, TestEngine::kFrame, [&engine] { engine.frames(1); });
        addSubsystemCommands(driver);
        engine.loadScene("Start");
        std::istringstream script(session());
        ASSERT_EQ(driver.run(script, "session.script"), 0) << out.str();
        const int requests = engine.linesContaining("ShowGameStateAd called for State = MAINMENU");
        const int shown = engine.linesContaining(" showing for State = Main Menu");
        EXPECT_EQ(requests, 26);
        EXPECT_GE(shown, c.fewest);
        EXPECT_LE(shown, c.most);
    }
}

}  // namespace
}  // namespace tb::test
