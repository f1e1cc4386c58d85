// The settings panel's hands-and-eyes choices: each button stores its key,
// takes effect at once, and a later run starts with it; left-handed play
// mirrors the thumbs' controls and every control still takes its tap.
#include "level/UserData.h"
#include "menus/PlayerSettings.h"
#include "platform/device/settings.h"
#include "platform/driver/driver.h"
#include "platform/driver/ui_commands.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace tb::game {
namespace {

// Checks the player's choices in the game's own scenes, from the button that changes one to the
// run that starts with it. A choice lives in two places: the preference store, which a later run
// reads, and the live settings and UI, which act now. The panel tests call the PlayerSettings
// methods directly and compare both places and the row's label. The run tests go the other way,
// filling the store first and then loading Start or calling PlayerSettings::apply. The last test
// loads Level1 for each hand and asks the driver what a tap on each button hits.
constexpr const char* kOptions = "Main Menu/Menu/Settings Panel/Panel/Options";

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.loadScene("MainMenu");
        e.at("Main Menu/Menu/Settings Panel").setActive(true);
        e.frames(2);
    }
    PlayerSettings& panel() { return e.at(kOptions).component<PlayerSettings>(); }
    // Takes the row's object name, which may differ from the store key: the row "Text Size" goes
    // with the key "TextSize".
    std::string shown(const char* row) {
        return e.at(std::string(kOptions) + "/" + row + "/Value/Label").component<Text>().text;
    }
    test::TestEngine e;
};

TEST_F(PanelTest, EachChoiceIsStoredAppliedAtOnceAndShown) {
    EXPECT_EQ(shown("Language"), "English");
    EXPECT_EQ(shown("Vibration"), "On");
    panel().ToggleVibration();
    EXPECT_EQ(e->prefs().getInt("Vibration"), 0);
    EXPECT_FALSE(e->settings().getBool("vibration"));
    EXPECT_EQ(shown("Vibration"), "Off");
    panel().ToggleCameraShake();
    EXPECT_EQ(e->prefs().getInt("CameraShake"), 0);
    EXPECT_FALSE(e->settings().getBool("camera_shake"));

    Text& title = e.at("Main Menu/Menu/Settings Panel/Panel/Title").component<Text>();
    // Measured before the toggle, so the checks hold for whatever size the layout gives; the
    // second toggle must come back to exactly this size, not scale the scaled one.
    const float normal = title.fontSize;
    panel().ToggleTextSize();
    EXPECT_EQ(e->prefs().getInt("TextSize"), 1);
    // No frame has run since the toggle, so the call itself must have resized text that is already
    // on screen.
    EXPECT_FLOAT_EQ(title.fontSize, normal * kLargeTextScale);
    EXPECT_EQ(shown("Text Size"), "Large");
    panel().ToggleTextSize();
    EXPECT_FLOAT_EQ(title.fontSize, normal);

    panel().ToggleLeftHanded();
    EXPECT_EQ(e->prefs().getInt("LeftHanded"), 1);
    EXPECT_TRUE(e->ui().stickOnRight());

    // English, then the others in the order of their codes, round again.
    for (const char* want : {"de", "es", "fr", "en"}) {
        panel().NextLanguage();
        EXPECT_EQ(e->prefs().getString("Language"), want);
        EXPECT_EQ(e->ui().texts().current(), want);
    }
    // The fifth step from English, so the round starts over at "de". Vibration is still off from
    // the first toggle, which is why its label below is the German for off.
    panel().NextLanguage();
    EXPECT_EQ(shown("Language"), "Deutsch");
    EXPECT_EQ(title.text, "Steuerung");
    EXPECT_EQ(shown("Vibration"), "Aus");  // the values in the new language too
}

// A later run: the start scene applies what was stored before any menu shows.
TEST(PlayerSettingsRun, ANewRunStartsWithTheStoredChoices) {
    test::TestEngine e;
    // Each stored value differs from what a fresh panel starts with (English, vibration and shake
    // on, normal text, right-handed), so defaults alone cannot pass the checks.
    e->prefs().setString("Language", "fr");
    e->prefs().setInt("Vibration", 0);
    e->prefs().setInt("CameraShake", 0);
    e->prefs().setInt("TextSize", 1);
    e->prefs().setInt("LeftHanded", 1);
    e.loadScene("Start");
    e.frames(2);
    EXPECT_EQ(e->ui().texts().current(), "fr");
    EXPECT_FALSE(e->settings().getBool("vibration"));
    EXPECT_FALSE(e->settings().getBool("camera_shake"));
    EXPECT_FLOAT_EQ(e->ui().textScale(), kLargeTextScale);
    EXPECT_TRUE(e->ui().stickOnRight());
}

TEST(PlayerSettingsRun, StrayValuesReadAsTheBuildsOwnChoiceAndARunsLanguageStandsOverTheStoredOne) {
    test::TestEngine e;
    // The run's own language, es, is set against a stored de; apply must leave es current.
    ASSERT_TRUE(e->settings().set("language", "es", "test").ok());
    e->prefs().setString("Language", "de");
    // None of these three is a 0 or 1: a 7, a text and a -1. Each must read as if nothing were
    // stored, giving vibration on, text scale 1 and the stick on the left.
    e->prefs().setInt("Vibration", 7);
    e->prefs().setString("TextSize", "large");
    e->prefs().setInt("LeftHanded", -1);
    e->ui().setLanguage("es");
    PlayerSettings::apply(e.engine());
    EXPECT_EQ(e->ui().texts().current(), "es");
    EXPECT_TRUE(e->settings().getBool("vibration"));
    EXPECT_FLOAT_EQ(e->ui().textScale(), 1.0f);
    EXPECT_FALSE(e->ui().stickOnRight());
    e->prefs().setString("Language", "xx");  // no such table
    ASSERT_TRUE(e->settings().set("language", "", "test").ok());
    PlayerSettings::apply(e.engine());
    // A stored code without a table changes nothing: es, current since before the first apply,
    // stays.
    EXPECT_EQ(e->ui().texts().current(), "es");
}

// Left-handed: the stick and the dive button change sides, and every button
// of the play screen takes a tap at its centre, none lying under another.
TEST(LeftHandedPlay, TheThumbsControlsChangeSidesAndEveryControlTakesItsTap) {
    for (bool left : {false, true}) {
        // The selected character is static and outlives the engine, so each pass sets it before
        // loading the level and puts it back to none at its end. Character 0 goes with the Shark 0
        // button looked up below.
        UserData::selectedCharater = 0;
        test::TestEngine e;
        e->prefs().setInt("isStoryPlayed", 1);
        e->prefs().setInt("LeftHanded", left ? 1 : 0);
        e.loadScene("Level1");
        e.frames(3);
        const float middle = e->ui().referenceScreen().size.x * 0.5f;
        const ScreenRect stick = screenRectOf(e.at("Canvas/Joystick"));
        const ScreenRect dive = screenRectOf(e.at("Predators/Shark 0/Underwater Button"));
        const ScreenRect pause = screenRectOf(e.at("Canvas/Pause Button"));
        // One comparison serves both passes: with left false the stick must not lie beyond the
        // middle, with left true it must. The dive button is tested the opposite way.
        EXPECT_EQ(stick.center().x > middle, left);
        EXPECT_EQ(dive.center().x < middle, left);
        // The pause button does not change sides; it is left of the middle in both passes.
        EXPECT_LT(pause.center().x, middle);
        std::ostringstream out;
        Driver driver(e.engine(), out, test::TestEngine::kFrame, [&] { e->frame(test::TestEngine::kFrame); });
        addUiCommands(driver);
        std::string script;
        std::vector<std::string> buttons;
        e.world().forEachObject([&](GameObject& o) {
            const Button* b = o.getComponent<Button>();
            // Passes over buttons that could not take a tap now: inactive, disabled, not
            // interactable, or with a rect no wider than one unit.
            if (!b || !b->isActiveAndEnabled() || !b->interactable || screenRectOf(o).size().x <= 1.0f) return;
            const glm::vec2 c = screenRectOf(o).center();
            // The script and the list of paths grow together, so the nth line printed belongs to
            // the nth path.
            script += fmt::format("ui hit {} {}\n", c.x, c.y);
            buttons.push_back(o.path());
        });
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        ASSERT_GE(buttons.size(), 6u);
        std::istringstream in(script);
        ASSERT_EQ(driver.run(in, "hits"), 0);
        std::istringstream lines(out.str());
        for (const std::string& path : buttons) {
            std::string line;
            std::getline(lines, line);
            // The line must name the button whose centre was hit, so one lying on top shows up as
            // another path. If the output ran short, the line would be empty and fail here as
            // well.
            EXPECT_NE(line.find(" button " + path), std::string::npos) << (left ? "left" : "right") << ": " << line;
        }
        UserData::selectedCharater = UserData::kNoCharacter;
    }
}

}  // namespace
}  // namespace tb::game
