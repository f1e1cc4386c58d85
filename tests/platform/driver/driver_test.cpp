// The driver's language: targets, prints, input commands and errors.
#include "platform/driver/driver.h"

#include "platform/engine/script.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/core/fixture_scripts.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tb {
namespace {

using test::Panel;

// Runs script text through a real Driver over the small panel scene. `engine` and `out` must be
// declared before `driver`, whose initializer uses both. The frame callback steps the engine by
// 1/60 s, so frameCount() tells how many frames a script ran.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { engine.loadText(test::kPanelScene); }
    // `out` is not cleared here, so the returned text also holds what earlier runs in the same
    // test printed.
    std::string run(const std::string& script, int expectedCode = 0) {
        std::istringstream in(script);
        EXPECT_EQ(driver.run(in, "t.script"), expectedCode) << out.str();
        return out.str();
    }
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<Panel>(); }};
    std::ostringstream out;
    Driver driver{engine.engine(), out, 1.0f / 60.0f, [this] { engine->frame(1.0f / 60.0f); }};
};

TEST_F(DriverTest, TargetsByPathIndexClassFieldAndHandler) {
    EXPECT_EQ(run("print text Canvas/Label\n"
                  "print text Canvas/#0\n"
                  "print text @Panel.label\n"
                  "print active @Panel.Choose(3)\n"
                  "print active @Panel.Choose(4)\n"
                  "print pos @Panel/Label\n"),
              "text Canvas/Label \"hi\"\n"
              "text Canvas/#0 \"hi\"\n"
              "text @Panel.label \"hi\"\n"
              "active @Panel.Choose(3) false\n"
              "active @Panel.Choose(4) true\n"
              "pos @Panel/Label 1.235 0 2\n");
}

// A refused click is printed and the script goes on to exit code 0, unlike a missing target, which
// ends the run. Spaces belong to the target, as in `Canvas/Open Button`. Quotes and the line break
// in the label come out escaped, so each print stays on one line.
TEST_F(DriverTest, ClickDeliversToActiveInteractableButtonsAndSaysWhyOtherwise) {
    const std::string printed =
        run("click @Panel.Choose(3)\nclick Canvas/Level 4\nclick Canvas/Open Button\nprint text Canvas/Label\n");
    EXPECT_EQ(printed,
              "click refused @Panel.Choose(3): not active\n"
              "click refused Canvas/Level 4: not interactable\n"
              "text Canvas/Label \"Opened \\\"now\\\"\\n\"\n");
    EXPECT_EQ(engine->clock().frameCount(), 1u) << "a refused click runs no frame, a click runs one";
}

// With the time scale at 0 scaled time stands still, so `wait` has to count frames: 0.5 s at 1/60
// s is 30. The tap takes 2, one after the key goes down and one after it comes up, and `frames 3`
// makes 35.
TEST_F(DriverTest, WaitRunsFramesEvenWhenTimeIsFrozenAndKeysArriveAsEvents) {
    engine->clock().setTimeScale(0.0f);
    run("wait 0.5\nkey tap escape\nprint text Canvas/Label\nprint timescale\nframes 3\n");
    EXPECT_EQ(engine->clock().frameCount(), 30u + 2u + 3u);
    EXPECT_NE(out.str().find("text Canvas/Label \"back\"\ntimescale 0\n"), std::string::npos);
}

// `settext` stores the rest of the line, spaces included. Printing an absent key is an answer, not
// an error: the exit code stays 0.
TEST_F(DriverTest, PrefsCommandsWriteTheStoreAsTyped) {
    EXPECT_EQ(run("prefs set Level 7\nprefs settext timesaved 12/23/2026 3:04:05 AM\nprint prefs Level\n"
                  "print prefs timesaved\nprint prefs Nope\n"),
              "prefs Level 7\nprefs timesaved 12/23/2026 3:04:05 AM\nprefs Nope absent\n");
}

TEST_F(DriverTest, AnUnknownCommandOrAMissingTargetStopsTheRunWithItsLine) {
    run("# a comment\n\nframes 1\nprint text Canvas/Nothing\nframes 100\n", 1);
    EXPECT_TRUE(engine.loggedContaining("t.script:4: no object at Canvas/Nothing"));
    EXPECT_EQ(engine->clock().frameCount(), 1u);
    out.str("");
    run("jump 3\n", 1);
    EXPECT_TRUE(engine.loggedContaining("t.script:1: unknown command \"jump\""));
    run("wait soon\n", 1);
    EXPECT_TRUE(engine.loggedContaining("t.script:1: usage: wait SECONDS"));
}

TEST_F(DriverTest, BinaryJunkIsShownAsOneShortPrintableLine) {
    run("\x7f\x01\xe2\x80\"ab\r\x1b[2J" + std::string(200, 'z') + "\n", 1);
    const std::string line = engine.logLines().back();
    EXPECT_NE(line.find("t.script:1: unknown command \"\\x7f\\x01\\xe2\\x80\\\"ab\\x0d\\x1b[2Jzzz"), std::string::npos)
        << line;
    // The last six characters are two z's, the three dots of the cut and the closing quote, so the
    // quote survives the shortening.
    EXPECT_EQ(line.substr(line.size() - 6), "zz...\"");
    EXPECT_LT(line.size(), 100u);
}

// Before: "wait 1e9" overflowed the frame count and returned at once, having run nothing.
TEST_F(DriverTest, FrameCountsPastTheLimitAreRefusedAndRunNothing) {
    // At 1/60 s a frame, `wait 2000000` asks for 120 million frames; `frames 100000001` is one
    // past 100 million.
    for (const char* line : {"wait 1e9", "wait 2000000", "frames 100000001", "drag 0 0 1 1 1e9"}) {
        run(std::string(line) + "\n", 1);
        EXPECT_TRUE(engine.loggedContaining("t.script:1: usage: " + std::string(line).substr(0, 4))) << line;
    }
    EXPECT_EQ(engine->clock().frameCount(), 0u);
}

// Names from the script are quoted short and printable wherever an error line shows them.
TEST_F(DriverTest, NamesInErrorLinesAreShortAndEscaped) {
    const std::string junk = "A\x1b[2J\rB" + std::string(300, 'z');
    // The cut counts bytes of the name, not escaped characters: A, ESC, `[2J`, CR and B are 7
    // bytes, and 73 z's bring them to 80.
    const std::string shown = "A\\x1b[2J\\x0dB" + std::string(73, 'z') + "...";
    struct Case {
        std::string line, said;
    };
    for (const Case& c : {Case{"print active @Panel/" + junk, "Canvas has no child " + shown},
                          Case{"print active " + junk, "no object at " + shown},
                          Case{"key tap " + junk, "unknown key \"" + shown + "\""},
                          Case{"axis " + junk + " 1", "unknown axis \"" + shown + "\""}}) {
        run(c.line + "\n", 1);
        const std::string said = engine.logLines().back();
        EXPECT_NE(said.find(c.said), std::string::npos) << said << "\n" << c.said;
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    }
}

// Builds its own default engine instead of using the fixture, because it needs the Start scene and
// not the panel. After 0.3 s the scene must still be Start; 2 s later it must have changed by
// itself, as the script sends no input.
TEST(StartScene, LoadingBarMovesOnToTheMainMenu) {
    test::TestEngine engine;
    engine.loadScene("Start");
    std::ostringstream out;
    Driver driver(engine.engine(), out, 1.0f / 60.0f, [&] { engine->frame(1.0f / 60.0f); });
    std::istringstream in("print scene\nwait 0.3\nprint scene\nwait 2\nprint scene\n");
    ASSERT_EQ(driver.run(in, "start.script"), 0);
    EXPECT_EQ(out.str(), "scene Start\nscene Start\nscene MainMenu\n");
    EXPECT_TRUE(engine.logged("Main Menu"));
}

}  // namespace
}  // namespace tb
