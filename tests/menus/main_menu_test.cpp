// The main menu: consent popup, rating prompt, sound state, control-scheme
// markers, addresses, the quit popup and the way on to the level selection.
#include "menu_scenes.h"

#include "platform/audio/audio.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

class MainMenuTest : public ::testing::Test {
protected:
    PrefsStore& prefs() { return e->engine().prefs(); }
    // Counts the parents too: an object that is itself switched on still reads as hidden while one
    // above it is off.
    bool shown(const std::string& path) { return e->at(path).activeInHierarchy(); }
    test::MenuEngine e;
};

TEST_F(MainMenuTest, ConsentPopupShowsUntilAccepted) {
    e.enter("MainMenu");
    EXPECT_TRUE(prefs().hasKey("isGdprDone"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().getInt("isGdprDone", -1), 0) << "first run stores 0";
    EXPECT_TRUE(shown("Menu/Gdpr"));
    EXPECT_FALSE(shown("Menu/Rate Us")) << "no rating prompt on a fresh install";
    e.run("click Menu/Gdpr/Accept\n");
    EXPECT_EQ(prefs().getInt("isGdprDone"), 1);
    EXPECT_FALSE(shown("Menu/Gdpr"));

    struct Case {
        int stored;
        bool popup;
    };
    // Only exactly 1 counts as consent; 2 and -1 bring the popup up just as 0 does.
    for (Case c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{-1, true}}) {
        prefs().setInt("isGdprDone", c.stored);
        e.enter("MainMenu");
        EXPECT_EQ(shown("Menu/Gdpr"), c.popup) << "isGdprDone " << c.stored;
    }
}

TEST_F(MainMenuTest, RatingPromptFromTwoUnlockedLevelsOnEveryArrival) {
    struct Case {
        int unlocked;  // 0: absent
        bool prompt;
    };
    // The absent case has to come first: it writes nothing, while each later case leaves its
    // UnlockedLevel in the store for the next arrival.
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}}) {
        if (c.unlocked) prefs().setInt("UnlockedLevel", c.unlocked);
        e.enter("MainMenu");
        e->frames(1);
        EXPECT_EQ(shown("Menu/Rate Us"), c.prompt) << "UnlockedLevel " << c.unlocked;
    }
    // Answers the prompt still up from the last case, where UnlockedLevel is 7.
    e.run("click Menu/Rate Us/Yes\n");
    EXPECT_FALSE(shown("Menu/Rate Us"));
    EXPECT_EQ(prefs().getInt("RateUs"), 1);
    EXPECT_EQ(e.opened, std::vector<std::string>{"market://details?id=com.tidebite.game"});
    e.enter("MainMenu");
    e->frames(1);
    EXPECT_TRUE(shown("Menu/Rate Us")) << "asked again after a yes";
    // 5 is neither answer's value, so the 0 read after No must have been written by that click,
    // and the -1 fallback rules out a removed key.
    prefs().setInt("RateUs", 5);
    e.run("click Menu/Rate Us/No\n");
    EXPECT_EQ(prefs().getInt("RateUs", -1), 0);
    EXPECT_FALSE(shown("Menu/Rate Us"));
}

TEST_F(MainMenuTest, MutedStartIsSilentAndTheFirstToggleUnmutesWithAClick) {
    // 1 means muted and 0 audible; it is stored before the scene starts so that the start itself
    // has to apply it.
    prefs().setInt("Sound", 1);
    e.enter("MainMenu");
    Audio& audio = e->engine().audio();
    // Taken once, after the scene has loaded, and read after both taps; entering the scene again
    // would need a new lookup.
    const Image& icon = e->at("Menu/Sound").component<Image>();
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(audio.volume(), 0.0f);
    EXPECT_EQ(icon.sprite.name, "sound-off");

    e.run("tap 50 25\n");  // the sound button
    EXPECT_EQ(prefs().getInt("Sound", -1), 0);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(audio.volume(), 1.0f);
    EXPECT_EQ(icon.sprite.name, "sound-on");
    EXPECT_EQ(e.clicks("Menu"), 1);

    e.run("tap 50 25\n");
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(icon.sprite.name, "sound-off");
    EXPECT_EQ(e.clicks("Menu"), 1) << "muting makes no click";
}

TEST_F(MainMenuTest, ControlSchemeIsStoredAndMarkedButMarkersStartAsLaidOut) {
    e.enter("MainMenu");
    e.run("click Menu/Open Settings\n");
    EXPECT_TRUE(shown("Menu/Settings"));
    struct Case {
        const char* button;
        int stored;
        bool steering, tilt, buttons;
    };
    // Tilt comes round twice: the second time its mark must return after Steering took it away,
    // and the store is left at 1 for the reload below.
    for (Case c : {Case{"Tilt", 1, false, true, false}, Case{"Buttons", 2, false, false, true},
                   Case{"Steering", 0, true, false, false}, Case{"Tilt", 1, false, true, false}}) {
        e.run(std::string("click Menu/Settings/") + c.button + "\n");
        EXPECT_EQ(prefs().getInt("CarControl", -1), c.stored) << c.button;
        EXPECT_EQ(shown("Menu/Steering Mark"), c.steering) << c.button;
        EXPECT_EQ(shown("Menu/Tilt Mark"), c.tilt) << c.button;
        EXPECT_EQ(shown("Menu/Button Mark"), c.buttons) << c.button;
    }
    e.run("click Menu/Settings/Close\n");
    EXPECT_FALSE(shown("Menu/Settings"));
    e.enter("MainMenu");
    // The store still says 1, the value for Tilt, yet the Steering mark shows: on arrival the
    // marks follow the layout, not CarControl.
    EXPECT_TRUE(shown("Menu/Steering Mark"));
    EXPECT_FALSE(shown("Menu/Tilt Mark"));
    EXPECT_EQ(prefs().getInt("CarControl"), 1);
}

TEST_F(MainMenuTest, AddressesAreHandedOverUnchanged) {
    // Both addresses are set before the scene is entered, since More Games is hidden on arrival
    // without one and could not be clicked.
    ASSERT_TRUE(e->settings().set("privacy_url", "https://example.org/p", "test"));
    ASSERT_TRUE(e->settings().set("more_games_url", "https://example.org/more", "test"));
    e.enter("MainMenu");
    e.run("click Menu/Rate\nclick Menu/Policy\nclick Menu/More Games\n");
    EXPECT_EQ(e.opened, (std::vector<std::string>{"market://details?id=com.tidebite.game", "https://example.org/p",
                                                  "https://example.org/more"}));
    EXPECT_EQ(e.clicks("Menu"), 1) << "only More Games clicks";
}

// A button that would do nothing is not shown.
TEST_F(MainMenuTest, MoreGamesShowsOnlyWithAnAddressSet) {
    e.enter("MainMenu");
    EXPECT_FALSE(shown("Menu/More Games")) << "no address by default";
    EXPECT_TRUE(shown("Menu/Rate"));
    ASSERT_TRUE(e->settings().set("more_games_url", "https://example.org/more", "test"));
    e.enter("MainMenu");
    EXPECT_TRUE(shown("Menu/More Games"));
}

TEST_F(MainMenuTest, BackKeyOpensTheQuitPopupEveryTimeAndOnlyYesQuits) {
    e.enter("MainMenu");
    EXPECT_EQ(e.adRequests(e.kBannerShown), 1) << "the banner is asked for at scene start";
    EXPECT_EQ(e.adRequests(e.kMainMenuAd), 0);
    // Two presses in a row show that the second one leaves the popup open instead of closing it,
    // and still asks for an ad.
    e.run("key tap escape\nkey tap escape\n");
    EXPECT_TRUE(shown("Menu/Quit"));
    EXPECT_EQ(e.adRequests(e.kMainMenuAd), 2) << "one ad request per press";
    e.run("click Menu/Quit/No\n");
    EXPECT_FALSE(shown("Menu/Quit"));
    EXPECT_FALSE(e->engine().quitRequested());
    e.run("key tap escape\nclick Menu/Quit/Yes\n");
    EXPECT_TRUE(e->engine().quitRequested());
    // Two clicks in total, after three presses of the back key and two popup buttons.
    EXPECT_EQ(e.clicks("Menu"), 2);
}

}  // namespace
}  // namespace tb
