// The ring of the last minutes and the `last-session` file made from it:
// what falls out and when, and that the file is a recording that says what
// it lacks.
#include "platform/driver/last_session.h"
#include "platform/driver/recording_ring.h"

#include "platform/device/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tb {
namespace {

// Checks that a bounded ring of recorded lines drops its oldest ones for want of room, by count or
// by age, and that LastSession writes what is left to a file. In the file tests a SessionRecorder
// passes its lines to LastSession as a sink. An error in the shared Log gets the file written at
// the next frameRan, and finish writes it once more. Each file test works in a temporary folder
// named after the process id and removes it afterwards.
std::string written(const RecordingRing& ring, double now) {
    std::ostringstream out;
    ring.writeTo(out, now);
    return out.str();
}

TEST(RecordingRing, KeepsTheNewestLinesThatFitAndAreYoungEnough) {
    struct Case {
        const char* what;
        std::size_t bytes, lines;
        std::vector<std::pair<std::string, double>> pushed;
        double now;
        const char* kept;
        bool whole;
    };
    // Ages are measured against 300 s: a line from 0 is gone at 301. In the "room" case `efghij`
    // and `kl` with their line ends take exactly 10 bytes, so both stay. In the "age at the write"
    // case nothing is pushed after 200, so writeTo itself has to leave out the line that is 350 s
    // old.
    const Case cases[] = {
        {"all that fits", 64, 8, {{"frames 3", 0}, {"event pointer up", 1}}, 1, "frames 3\nevent pointer up\n", true},
        // 10 bytes of room: the second line pushes the first out and runs across the buffer's end.
        {"room", 10, 8, {{"abcd", 0}, {"efghij", 1}, {"kl", 2}}, 2, "efghij\nkl\n", false},
        {"line count", 64, 2, {{"a", 0}, {"b", 1}, {"c", 2}}, 2, "b\nc\n", false},
        {"age at a push", 64, 8, {{"old", 0}, {"new", 301}}, 301, "new\n", false},
        {"age at the write", 64, 8, {{"old", 0}, {"new", 200}}, 350, "new\n", false},
        {"a line longer than the ring is left out", 4, 8, {{"a", 0}, {"toolong", 1}}, 1, "a\n", true},
    };
    for (const Case& c : cases) {
        RecordingRing ring(c.bytes, c.lines);
        for (const auto& [line, at] : c.pushed) ring.push(line, at);
        EXPECT_EQ(written(ring, c.now), c.kept) << c.what;
        // whole needs the time as well, because a line can grow too old without another push.
        EXPECT_EQ(ring.whole(c.now), c.whole) << c.what;
    }
}

class LastSessionFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("last-session-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The tests log errors on purpose, which would otherwise clutter the test output.
        log_.setStderr(false);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / "last-session").string(); }
    // A missing file reads as an empty string, so a test that needs to tell the two apart must ask
    // for existence.
    std::string contents() const {
        std::ifstream in(path());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
    Log log_;
};

TEST_F(LastSessionFile, AnErrorWritesItAtTheFrameEndAndAQuitWritesItAgain) {
    LastSession ring(path(), log_);
    SessionRecorder recorder(11, {"culture=en-GB"});
    ring.setRecorder(&recorder);
    recorder.addSink(ring);
    recorder.onPointerButton(true);
    recorder.frameRan();
    EXPECT_FALSE(std::filesystem::exists(path())) << "nothing is written before there is a reason";

    log_.error("something broke");
    recorder.frameRan();
    // One frame ran before the error and one after it, and the two are joined into a single
    // `frames 2` line.
    EXPECT_EQ(contents(), "# tidebite-record 1\n# seed 11\n# set culture=en-GB\nevent pointer down\nframes 2\n");

    log_.error("and again, at once");
    recorder.onPointerButton(false);
    recorder.frameRan();
    EXPECT_EQ(contents().find("event pointer up"), std::string::npos) << "not again within the gap";

    // finish writes whether or not the gap since the last write has passed, so the pointer release
    // held back above now appears.
    recorder.finish();
    EXPECT_NE(contents().find("frames 2\nevent pointer up\nframes 1\n"), std::string::npos) << contents();
}

TEST_F(LastSessionFile, ALongerSessionSaysItsStartIsNotThere) {
    LastSession ring(path(), log_);
    SessionRecorder recorder(1, {});
    recorder.addSink(ring);
    recorder.onKey('w', true);
    // 400 frames of 1 s each put the key press 400 s in the past, outside the 300 s kept, while
    // the release comes at the very end and stays.
    for (int i = 0; i < 400; ++i) recorder.frameRan(1.0f);
    recorder.onKey('w', false);
    recorder.finish();
    const std::string text = contents();
    // rfind with position 0 matches only at the start of the text, so this checks how the file
    // begins.
    EXPECT_EQ(text.rfind("# tidebite-record 1\n# seed 1\n# only the last 300 s of a longer session", 0), 0u) << text;
    EXPECT_EQ(text.find("event key down w"), std::string::npos) << text;
    EXPECT_NE(text.find("event key up w"), std::string::npos) << text;
}

TEST_F(LastSessionFile, AFailedWriteIsOneWarningAndTheOldFileStays) {
    std::ofstream(path()) << "kept\n";
    // The temp file's name taken by a folder: the new file cannot be made.
    std::filesystem::create_directories(path() + ".new" + std::to_string(::getpid()) + "/inside");
    LastSession ring(path(), log_);
    log_.setCapture(true);
    EXPECT_FALSE(ring.writeFile());
    // The second failure must still return false but add no second warning, so that a disk that
    // stays unwritable does not fill the log.
    EXPECT_FALSE(ring.writeFile());
    const std::vector<std::string> lines = log_.captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write the last session to"), std::string::npos) << lines[0];
    EXPECT_EQ(contents(), "kept\n");
}

}  // namespace
}  // namespace tb
