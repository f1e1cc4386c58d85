// Recording a driven session and replaying it: what reached the game, and
// the clock it read, come back the same; the header says what a replay needs.
#include "platform/driver/session_recorder.h"

#include "platform/device/datetime.h"
#include "platform/driver/driver.h"
#include "platform/engine/script.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

namespace tb {
namespace {

// Notes, each frame, what of the input and the clock it saw.
class Witness : public Script {
public:
    static const char* className() { return "Witness"; }
    // Registers the field under the name the scene text uses, so that `label = "@/Canvas/Label"`
    // can fill it.
    static void describe(ScriptClass<Witness>& c) { c.field("label", &Witness::label); }
    ObjectRef label;
    // Appends what it sees to the label, so the final text is the session's history in order: a
    // lost, added or shifted event changes it. The clock is read only on a frame with the back key
    // down, so a replay must feed its readings back in that same order.
    void update() override {
        std::string& seen = label->component<Text>().text;
        if (input().backKeyDown()) {
            const LocalDateTime t = device().localNow();
            seen += fmt::format("back@{}-{}-{} {}:{}:{};", t.year, t.month, t.day, t.hour, t.minute, t.second);
        }
        if (input().pointerDown())
            seen += fmt::format("press@{},{};", input().pointerPosition().x, input().pointerPosition().y);
        if (input().getKey("w")) seen += fmt::format("w{};", input().axis("Horizontal"));
    }
};

const char* kScene = R"toml(
[[object]]
name = "Canvas"
components = [{ type = "Witness", label = "@/Canvas/Label" }]
[[object]]
parent = "Canvas"
name = "Label"
components = [{ type = "Text", text = "" }]
)toml";

// One engine with its own driver and output, so a live run and its replay share no state. The
// frame callback captures `this`, so a Session must not be copied or moved.
struct Session {
    test::TestEngine engine{{false}, [](ScriptRegistry& r) { r.add<Witness>(); }};
    std::ostringstream out;
    // Each frame steps what the driver's frame time says (`dt` changes it).
    Driver driver{engine.engine(), out, 1.0f / 60.0f, [this] { engine->frame(driver.frameTime()); }};
    Session() { engine.loadText(kScene); }
    int run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in, "t.script");
    }
};

TEST(SessionRecorder, ReplaysKeysPointerAxesAndClockToTheSameEnd) {
    std::ostringstream recording;
    std::string recordedOut;
    {
        Session live;
        SessionRecorder recorder(recording, 7, {"frame_time=0.02"});
        // The recorder listens in three places: input events, clock readings and the driver
        // itself.
        live.engine->input().setObserver(&recorder);
        live.engine->device().setClockSource(&recorder);
        live.driver.setRecorder(&recorder);
        ASSERT_EQ(live.run("frames 3\nkey tap escape\ntap 12.5 700\naxis Horizontal 0.25\nkey down w\nframes 2\n"
                           "key up w\ndrag 0 0 100 50 0.05\nkey tap escape\nprint text Canvas/Label\n"),
                  0);
        live.engine->device().setClockSource(nullptr);
        recorder.finish();
        recordedOut = live.out.str();
    }
    const std::string text = recording.str();
    // The header must open the text. Its lines start with `#`, which the driver skips as comments,
    // so the whole recording can be run as a script.
    ASSERT_EQ(text.rfind("# tidebite-record 1\n# seed 7\n# set frame_time=0.02\n", 0), 0u) << text;
    ASSERT_NE(text.find("clock "), std::string::npos) << text;
    // Guards the comparison below: without a back key press in the output, two empty labels would
    // also be equal.
    ASSERT_NE(recordedOut.find("back@"), std::string::npos) << recordedOut;

    Session replay;
    ASSERT_EQ(replay.run(text), 0) << text;
    // The replay is given nothing but the recorded text, so equal output also shows that the
    // `print` line was recorded.
    EXPECT_EQ(replay.out.str(), recordedOut) << text;
}

// A window's frames take the time they took: the recording says each change,
// and the replay steps the very same times.
TEST(SessionRecorder, FrameTimesThatVaryReplayAsTheSameSteps) {
    std::ostringstream recording;
    double liveTime = 0.0;
    {
        Session live;
        SessionRecorder recorder(recording, 3, {});
        live.engine->input().setObserver(&recorder);
        // The equal neighbours test that a run of the same time is joined into one `frames 3`,
        // with a `dt` line only where the time changes.
        const float steps[] = {1.0f / 60.0f, 0.0171f, 0.0171f, 0.0171f, 0.25f, 1.0f / 60.0f, 0.013333f};
        for (const float dt : steps) {
            live.engine->frame(dt);
            recorder.frameRan(dt);
        }
        // The recorder is declared after `live` and so is destroyed first; the input must not keep
        // a pointer to it.
        live.engine->input().setObserver(nullptr);
        recorder.finish();
        liveTime = live.engine->clock().unscaledTime();
    }
    const std::string text = recording.str();
    // 0.0171f widened to double is 0.017100000753998756. Writing it in full lets the replay read
    // back the very same float; a rounded 0.0171 would not show that.
    EXPECT_NE(text.find("frames 1\ndt 0.017100000753998756\nframes 3\ndt 0.25\nframes 1\n"), std::string::npos) << text;
    Session replay;
    ASSERT_EQ(replay.run(text), 0) << text;
    // Compared exactly, with no tolerance: the same steps added in the same order give the same
    // sum.
    EXPECT_EQ(replay.engine->clock().unscaledTime(), liveTime) << text;
    EXPECT_EQ(replay.run("dt 0\n"), 1) << "a frame time of nothing is refused";
}

// A focus change does to the game what the window's does: what was held is
// let go, the store is saved, and no frame runs until the focus is back.
TEST(SessionRecorder, FocusLostLetsGoOfHeldInputAndStopsTime) {
    Session s;
    // The script never sends `key up w` or sets the axis back to 0, so the released state checked
    // below can only come from `focus lost`.
    ASSERT_EQ(s.run("key down w\naxis Horizontal 1\nframes 2\nfocus lost\nframes 30\n"), 0);
    Input& in = s.engine->input();
    EXPECT_FALSE(in.getKey("w"));
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    const double stoodAt = s.engine->clock().unscaledTime();
    // The clock shows three frames' worth, though `frames 30` alone would have added half a
    // second.
    EXPECT_NEAR(stoodAt, 3.0 / 60.0, 1e-6) << "the frames while away ran nothing";
    EXPECT_TRUE(s.engine.loggedContaining("suspended: time stands still"));
    // A second run on the same Session: the suspension outlasts the script that caused it, and
    // time moves again only after `focus gained`.
    ASSERT_EQ(s.run("focus gained\nframes 1\n"), 0);
    EXPECT_NEAR(s.engine->clock().unscaledTime(), stoodAt + 1.0 / 60.0, 1e-6);
    EXPECT_EQ(s.run("focus away\n"), 1);
}

TEST(SessionRecorder, ClockLinesAreReadBackInOrderThenTheDeviceClock) {
    Session s;
    ASSERT_EQ(s.run("clock 2030 1 2 3 4 5\nclock 2031 12 31 23 59 59\n"), 0);
    Device& device = s.engine->device();
    // Each initializer is complete before the next one starts, so `first` surely takes the 2030
    // reading and `second` the 2031 one.
    const LocalDateTime first = device.localNow(), second = device.localNow();
    EXPECT_EQ(first, (LocalDateTime{2030, 1, 2, 3, 4, 5}));
    EXPECT_EQ(second, (LocalDateTime{2031, 12, 31, 23, 59, 59}));
    // Only the year is compared, because the two clock reads happen at different moments and their
    // seconds may differ.
    EXPECT_EQ(device.localNow().year, deviceLocalNow().year) << "the device clock once the fed readings run out";
    EXPECT_EQ(s.run("clock 2030 2 30 0 0 0\n"), 1) << "30 February is refused";
}

TEST(SessionRecorder, HeaderSaysSeedAndSettingsOrRefusesAnotherFormat) {
    struct Case {
        const char* text;
        bool ok, isRecording, hasSeed;
        std::uint64_t seed;
        std::vector<std::string> sets;
        const char* why;
    };
    // Only leading `#` lines count as header: `# set c=2` after `frames 1` is ignored, and so is a
    // format line that follows a command. Without a format line, `# seed 9` is a plain comment. A
    // bad seed is refused with isRecording already true, while an unknown format leaves it false.
    const Case cases[] = {
        {"frames 3\n# seed 9\n", true, false, false, 0, {}, ""},
        {"# tidebite-record 1\r\n# seed 42\r\n# set a=1\n# set b=x y\nframes 1\n# set c=2\n",
         true,
         true,
         true,
         42,
         {"a=1", "b=x y"},
         ""},
        {"# tidebite-record 1", true, true, false, 0, {}, ""},
        {"# tidebite-record 2\n", false, false, false, 0, {}, "format \"2\"; this build replays format 1"},
        {"# tidebite-record 1\n# seed 4x\n", false, true, false, 0, {}, "seed \"4x\" is not a whole number"},
        // Before, these became 2^64 - 1 while "abc" was refused.
        {"# tidebite-record 1\n# seed -1\n", false, true, false, 0, {}, "seed \"-1\" is not a whole number from 0"},
        {"# tidebite-record 1\n# seed 18446744073709551616\n", false, true, false, 0, {}, "is not a whole number"},
        {"# tidebite-record 1\n# seed 18446744073709551615\n", true, true, true, 18446744073709551615ull, {}, ""},
        // Before, both replayed as hand-written scripts, unseeded.
        {"\n# tidebite-record 1\n# seed 5\nframes 1\n", false, false, false, 0, {}, "line is line 2"},
        {"# tidebite-record\n# seed 5\n", false, false, false, 0, {}, "gives no format number"},
        {"# tidebite-record \n# seed 5\n", false, false, false, 0, {}, "gives no format number"},
        {"# a note\nframes 1\n# tidebite-record 1\n", true, false, false, 0, {}, ""},
    };
    for (const Case& c : cases) {
        RecordingHeader h;
        std::string why;
        EXPECT_EQ(readRecordingHeader(c.text, h, why), c.ok) << c.text;
        EXPECT_EQ(h.isRecording, c.isRecording) << c.text;
        EXPECT_EQ(h.hasSeed, c.hasSeed) << c.text;
        EXPECT_EQ(h.seed, c.seed) << c.text;
        EXPECT_EQ(h.sets, c.sets) << c.text;
        // An empty `why` is found in any string, so the cases that pass do not check the message.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    }
    // A window's recording says its ad cards wait for a tap; a headless one's close by themselves.
    for (const bool wait : {false, true}) {
        RecordingHeader h;
        std::string why;
        // Round trip: the header the recorder writes is read back by the parser. The flag must
        // return in its own field and leave `sets` with just `a=1`.
        ASSERT_TRUE(
            readRecordingHeader(SessionRecorder(9, {"a=1"}, 1.0f / 60.0f, wait).header() + "frames 1\n", h, why));
        EXPECT_EQ(h.cardsWaitForTap, wait);
        EXPECT_EQ(h.sets, std::vector<std::string>{"a=1"});
    }
}

// Compares codes, not names, so a key with two names would pass whichever one keyName() returns. A
// code without a name gives an empty string.
TEST(SessionRecorder, EveryNamedKeyReadsBackAsItsCode) {
    for (const char* name : {"a", "z", "0", "9", "escape", "space", "return", "tab", "backspace", "up", "down", "right",
                             "left", "shift", "ctrl", "alt"}) {
        const int code = Input::keyCode(name);
        EXPECT_EQ(Input::keyCode(Input::keyName(code)), code) << name;
    }
    EXPECT_EQ(Input::keyName(999), "");
}

}  // namespace
}  // namespace tb
