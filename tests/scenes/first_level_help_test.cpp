// Level 1 of a first start teaches without costing it: its help cards stand
// clear of the hunt, so a player who steers from the first frame and never
// touches a card wins with every predator, and a player who reads each card
// and taps its OK has lost little of the clock once the last has closed.
#include "autopilot/level_run.h"
#include "autopilot/menu_road.h"
#include "autopilot/screen.h"
#include "level/UserData.h"
#include "level/time_time.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/driver/ui_commands.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace tb::test {
namespace {

constexpr const char* kCards[] = {"Steer Help", "Goal Help", "Dive Help", "Markers Help"};

class FirstLevelHelp : public ::testing::Test {
protected:
    FirstLevelHelp()
        : driver_(engine_.engine(), out_, TestEngine::kFrame, [this] { engine_.frames(1); }),
          screen_(engine_.engine(), driver_) {
        game::UserData::selectedCharater = game::UserData::kNoCharacter;  // a first start
        addSubsystemCommands(driver_);
        engine_.loadScene("Start");
    }
    void intoLevelOne(int character) {
        ASSERT_TRUE(autopilot::reachLevelPanel(screen_, character, 1));
        ASSERT_TRUE(autopilot::enterLevel(screen_, 1));
    }
    // The card on show, or "" for none.
    std::string cardUp() {
        for (const char* card : kCards)
            if (engine_.at(std::string("Canvas/Help Popups/") + card).activeInHierarchy()) return card;
        return "";
    }
    void framesUntilACardShows(float limitSeconds) {
        for (int i = 0; cardUp().empty() && i < static_cast<int>(limitSeconds * 60); ++i) engine_.frames(1);
    }
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    Rect rectOf(const std::string& target) {
        out_.str("");
        EXPECT_TRUE(driver_.runLine("ui rect " + target));
        const std::string line = out_.str();
        Rect r;
        EXPECT_EQ(std::sscanf(line.c_str() + std::string("rect ").size() + target.size(), "%f %f %f %f", &r.x0, &r.y0,
                              &r.x1, &r.y1),
                  4)
            << line;
        return r;
    }
    // What a tap at (x, y) would press: the button's path, or "".
    std::string buttonAt(float x, float y) {
        out_.str("");
        EXPECT_TRUE(driver_.runLine(fmt::format("ui hit {} {}", x, y)));
        const std::string hit = out_.str();
        const std::size_t b = hit.find(" button ");
        return b == std::string::npos ? "" : hit.substr(b + 8, hit.size() - b - 9);
    }
    // A tap at the centre of the card's OK, which the hit test must give to it.
    void tapOk(const std::string& card) {
        const std::string ok = "Canvas/Help Popups/" + card + "/OK";
        const Rect r = rectOf(ok);
        EXPECT_EQ(buttonAt((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2), ok);
        ASSERT_TRUE(driver_.runLine(fmt::format("tap {} {}", (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2)));
    }
    int countdownSeconds() {
        const auto& clock = engine_.at("Canvas/Timer/Countdown").component<game::time_time>();
        return clock.minutes * 60 + clock.seconds;
    }

    TestEngine engine_;
    std::ostringstream out_;
    Driver driver_;
    autopilot::Screen screen_;
};

class EveryPredator : public FirstLevelHelp, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPredator, WinsLevelOneSteeringFromTheFirstFrameWithTheCardsLeftUp) {
    intoLevelOne(GetParam());
    framesUntilACardShows(2.0f);
    ASSERT_EQ(cardUp(), "Steer Help");
    engine_.frames(150);  // the first card moves on by itself
    ASSERT_EQ(cardUp(), "Goal Help");
    Result<autopilot::LevelResult> r = autopilot::playLevel(screen_, 1, 1);
    ASSERT_TRUE(r) << r.error();
    EXPECT_TRUE(r.value().won) << "eaten " << r.value().eaten << " of " << r.value().target;
}

INSTANTIATE_TEST_SUITE_P(Predators, EveryPredator, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Predator" + std::to_string(i.param); });

TEST_F(FirstLevelHelp, AReaderWhoTapsEachCardAfterASecondAndAHalfLosesAtMostEightSeconds) {
    intoLevelOne(0);
    const int limit = countdownSeconds();
    ASSERT_EQ(limit, 70);
    std::vector<std::string> read;
    for (framesUntilACardShows(2.0f); !cardUp().empty() && read.size() < 8; framesUntilACardShows(0.1f)) {
        const std::string card = cardUp();
        read.push_back(card);
        // Clear of the predator (below the middle of the view), the stick and
        // the dive button; a finger on the card's body presses nothing.
        const std::string path = "Canvas/Help Popups/" + card;
        const Rect body = rectOf(path);
        EXPECT_LE(body.y1, 360.0f) << card;
        EXPECT_FALSE(body.meets(rectOf("Canvas/Joystick"))) << card;
        EXPECT_FALSE(body.meets(rectOf("@SharkContoller.UnderWaterButton"))) << card;
        EXPECT_EQ(buttonAt(body.x0 + 40, (body.y0 + body.y1) / 2), "") << card;
        engine_.frames(90);  // read for 1.5 s
        ASSERT_EQ(cardUp(), card);
        tapOk(card);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"Steer Help", "Goal Help", "Dive Help", "Markers Help"}));
    const int left = countdownSeconds();
    EXPECT_GE(left, limit - 8) << "the last card closed with " << left << " s left";
    engine_.frames(120);
    EXPECT_EQ(cardUp(), "") << "no card comes back";
}

}  // namespace
}  // namespace tb::test
