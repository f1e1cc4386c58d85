// The main menu's cards as a player meets them: the rating prompt, offered at
// every arrival once two levels are open, is a small card that leaves the
// menu's own buttons to taps; the consent card offers its acceptance and a
// way to read the policy.
#include "level/UserData.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/driver/ui_commands.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace tb::test {
namespace {

class MenuCards : public ::testing::Test {
protected:
    MenuCards() : driver_(engine_.engine(), out_, TestEngine::kFrame, [this] { engine_.frames(1); }) {
        game::UserData::selectedCharater = game::UserData::kNoCharacter;
        addSubsystemCommands(driver_);
    }
    std::string run(const std::string& lines) {
        out_.str("");
        std::istringstream in(lines);
        EXPECT_EQ(driver_.run(in, "cards.script"), 0) << lines << ": " << out_.str();
        return out_.str();
    }
    // What a tap at the centre of `target`'s rect would press ("" for none).
    std::string pressedAtTheCentreOf(const std::string& target) {
        float x0, y0, x1, y1;
        const std::string rect = run("ui rect " + target);
        const std::size_t at = rect.find(' ', rect.find(' ') + 1 + target.size());
        if (std::sscanf(rect.c_str() + at, "%f %f %f %f", &x0, &y0, &x1, &y1) != 4) return "no rect: " + rect;
        const std::string hit = run(fmt::format("ui hit {} {}", (x0 + x1) / 2, (y0 + y1) / 2));
        const std::size_t button = hit.find(" button ");
        return button == std::string::npos ? "" : hit.substr(button + 8, hit.size() - button - 9);
    }

    TestEngine engine_;
    std::ostringstream out_;
    Driver driver_;
};

TEST_F(MenuCards, TheRatingPromptLeavesPlayTheBoardAndTheSettingsToTaps) {
    run("prefs set isGdprDone 1\nprefs set UnlockedLevel 2");
    engine_.loadScene("MainMenu");
    engine_.frames(2);
    ASSERT_EQ(run("print active @MainMenu.rateUs"), "active @MainMenu.rateUs true\n");
    for (const char* button : {"Main Menu/Play Button", "Main Menu/Board Button", "Main Menu/Settings Button"})
        EXPECT_EQ(pressedAtTheCentreOf(button), button);
    // Its own answers take their taps.
    EXPECT_EQ(pressedAtTheCentreOf("@MainMenu.RateNo"), "Main Menu/Menu/Rate Us Popup/Panel/No");
    EXPECT_EQ(pressedAtTheCentreOf("@MainMenu.RateYes"), "Main Menu/Menu/Rate Us Popup/Panel/Yes");
}

TEST_F(MenuCards, TheConsentCardOffersAcceptanceAndThePolicy) {
    engine_.loadScene("MainMenu");
    engine_.frames(2);
    ASSERT_EQ(run("print active @MainMenu.gdpr"), "active @MainMenu.gdpr true\n");
    EXPECT_EQ(pressedAtTheCentreOf("@MainMenu.OnGdprPopupClicked"), "Main Menu/Consent Popup/Panel/Accept");
    EXPECT_EQ(pressedAtTheCentreOf("Main Menu/Consent Popup/Panel/Policy"), "Main Menu/Consent Popup/Panel/Policy");
    EXPECT_EQ(pressedAtTheCentreOf("Main Menu/Play Button"), "") << "the consent comes first";
}

}  // namespace
}  // namespace tb::test
