/*
 * Shows the outcome held in the stored "Condition": 1 is a win, 2 a loss, 3 a skipped level.
 * start() opens the matching panel and, for a win, also records the progress. The buttons then
 * show the loading object, play the click and load a scene, relying on the audio source that
 * start() looked up.
 */
#include "menus/GameOver.h"

#include "menus/ad_requests.h"
#include "menus/chosen_character.h"
#include "menus/unlock_counts.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

namespace tb::game {

void GameOver::describe(ScriptClass<GameOver>& c) {
    c.field("loading", &GameOver::loading)
        .field("gameLoseSound", &GameOver::gameLoseSound)
        .field("clickButton", &GameOver::clickButton);
    // start() invokes "ShowAdsDealy" by its string, so the two spellings must stay the same.
    c.method<&GameOver::Next>("Next")
        .method<&GameOver::Restart>("Restart")
        .method<&GameOver::MainMenu>("MainMenu")
        .method<&GameOver::ShowAdsDealy>("ShowAdsDealy");
    c.task<&GameOver::wait>("wait");
}

void GameOver::start() {
    if (prefs().getInt("UnlockRemoveAds") == 0) invoke("ShowAdsDealy", 0.3f);
    aud = self().getComponent<AudioSource>();
    // Read before recordWin() changes the stored number, so the test for 10 sees the level just
    // played.
    const int level = prefs().getInt("LevelCondition");
    // Level 10 is the last of the level panels: nothing comes after it.
    self().child(0).child(0).child(5).setActive(level != 10);
    log().infof("{} This is the LevelCondition in gameover", level);
    log().infof("{} This is the UnlockedLevel in gameover", prefs().getInt("UnlockedLevel"));
    if (prefs().getInt("Condition") == 1) recordWin();
    if (prefs().getInt("Condition") == 2) {
        self().child(0).child(1).setActive(true);
        aud->playOneShot(gameLoseSound);
    }
    if (prefs().getInt("Condition") == 3) {
        GameObject& skipPanel = self().child(0).child(2);
        skipPanel.setActive(true);
        skipPanel.child(7).component<Text>().text =
            fmt::format("You skipped level {}", prefs().getInt("LevelCondition"));
    }
}

void GameOver::recordWin() {
    GameObject& winPanel = self().child(0).child(0);
    winPanel.setActive(true);
    // A character with an empty key gains no unlock count, but the level to play still moves on.
    const std::string_view key = unlockKeyOf(chosenCharacter());
    if (!key.empty()) prefs().setInt(key, raisedByOne(prefs().getInt(key)));
    prefs().setInt("LevelCondition", raisedByOne(prefs().getInt("LevelCondition")));
    // A win is kept at once, as a reward is: the card may stay up a long time,
    // and a closed terminal or a kill must not take the level back.
    engine().savePrefs();
    const int stars = prefs().getInt("StarCondition");
    // One, two and three stars all show the same object; other values leave it as it was.
    if (stars >= 1 && stars <= 3) winPanel.child(0).child(0).setActive(true);
}

// Leaves the level number alone, since recordWin() has already moved it on after a win.
void GameOver::Next() {
    requestMainMenuAd(*this);
    loading->setActive(true);
    Click();
    scenes().load("Level1");
}

void GameOver::Restart() {
    loading->setActive(true);
    Click();
    startTask(&GameOver::wait);
}

// Loads two seconds after Restart(), while Next() and MainMenu() load at once.
Task GameOver::wait() {
    co_await waitSeconds(2.0f);
    scenes().load("Level1");
}

void GameOver::MainMenu() {
    loading->setActive(true);
    Click();
    scenes().load("MainMenu");
}

void GameOver::ShowAdsDealy() { log().info("Gameover Ad Showed"); }
void GameOver::Click() { aud->playOneShot(clickButton); }

}  // namespace tb::game
