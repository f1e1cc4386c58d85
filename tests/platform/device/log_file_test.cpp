// The player's log file: where it lives, and that it stays bounded by
// turning over to one older file instead of growing with every session.
#include "platform/device/log.h"
#include "platform/device/log_file.h"
#include "platform/device/log_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace tb {
namespace {

namespace fs = std::filesystem;

TEST(LogPath, FollowsTheXdgStateFolderThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An empty XDG value counts as unset, and a trailing slash on either folder does not double
    // the separator. With neither folder known, the path is relative to the working directory.
    const Case cases[] = {
        {"/state", "/home/mo", "/state/tidebite/log"},
        {"/state/", "/home/mo", "/state/tidebite/log"},
        {nullptr, "/home/mo", "/home/mo/.local/state/tidebite/log"},
        {"", "/home/mo/", "/home/mo/.local/state/tidebite/log"},
        {"relative/state", "/home/mo", "/home/mo/.local/state/tidebite/log"},  // ignored, as XDG says
        {nullptr, nullptr, "tidebite/log"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultLogPath(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tb-log-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the mutable buffer; the folder's real name is
        // in pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        quiet_.setStderr(false);
    }
    // quiet_ is a member and may still hold its file open here, which POSIX allows for a file
    // being removed.
    void TearDown() override { fs::remove_all(dir_); }
    // A missing file reads as "" just like an empty one, so tests that care about existence ask
    // fs::exists.
    static std::string contents(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Two folders deep, and SetUp creates neither, so openFile has to make them.
    std::string path() const { return (dir_ / "state" / "tidebite" / "log").string(); }

    fs::path dir_;
    Log quiet_;
};

TEST_F(LogFileTest, PastItsLimitTheLogTurnsOverToOneOlderFile) {
    ASSERT_TRUE(quiet_.openFile(path(), 20)) << "its folders are made";
    // The size is judged after a line is written, so a line stays whole and the file may overshoot
    // the limit. Here the first line alone turns the file over. The error line is 14 bytes and
    // stays; the warning's 15 bring the file to 29, which turns it over again and replaces the
    // older file, losing the first line.
    quiet_.info("first line, 22 bytes");  // past 20: turned over after it
    quiet_.error("second");               // "error: second\n"
    quiet_.warning("third");              // "warning: third\n", past 20 again
    quiet_.info("fourth");
    EXPECT_EQ(contents(path() + ".1"), "error: second\nwarning: third\n") << "the one before is replaced";
    // Read while quiet_ still has the file open, so this also requires that a line reaches the
    // file as soon as it is logged.
    EXPECT_EQ(contents(path()), "fourth\n");
    EXPECT_FALSE(fs::exists(path() + ".2"));
}

TEST_F(LogFileTest, AFileAlreadyPastTheLimitIsTurnedOverWhenOpenedAndASmallOneIsAppendedTo) {
    fs::create_directories(fs::path(path()).parent_path());
    // 31 bytes with the newline, past the limit of 20 before the log has written anything.
    std::ofstream(path()) << "an earlier session's long line\n";
    {
        // The inner scope ends the Log before the next one opens the same path, as one session
        // following another. The 4 bytes of "new" and its newline are under the limit, so the
        // second session appends.
        Log log;
        log.setStderr(false);
        ASSERT_TRUE(log.openFile(path(), 20));
        log.info("new");
    }
    EXPECT_EQ(contents(path() + ".1"), "an earlier session's long line\n");
    {
        Log log;
        log.setStderr(false);
        ASSERT_TRUE(log.openFile(path(), 20));
        log.info("again");
    }
    EXPECT_EQ(contents(path()), "new\nagain\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsOneErrorLineAndTheLogGoesOn) {
    std::ofstream(dir_ / "state") << "a file where the folder should be";
    Log log;
    log.setStderr(false);
    log.setCapture(true);
    EXPECT_FALSE(log.openFile(path(), 20));
    log.info("still logging");
    // The failed open and the info line make two entries. ASSERT guards the index below, which
    // would be out of range if nothing had been captured.
    ASSERT_EQ(log.captured().size(), 2u);
    EXPECT_NE(log.captured()[0].find("cannot open the log file " + path()), std::string::npos) << log.captured()[0];
}

// A log output that cannot be written (stderr or a file on a full disk)
// never throws and never stops the game: it is said once on the outputs that
// still work and then left alone. Before, fmt::print threw on a full stderr.
TEST_F(LogFileTest, AnOutputThatCannotBeWrittenIsSaidOnceOnTheOthers) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Log log;
    ASSERT_TRUE(log.openFile(path()));
    const int kept = ::dup(2);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, 2);
    EXPECT_NO_THROW({
        log.warning("one");
        log.error("two");
    });
    ::dup2(kept, 2);
    ::close(full);
    ::close(kept);
    EXPECT_EQ(contents(path()),
              "warning: one\nerror: the log cannot be written to stderr (No space left on device); its lines go on "
              "elsewhere\nerror: two\n");

    const std::string second = (dir_ / "second").string();
    Log files;
    files.setStderr(false);
    ASSERT_TRUE(files.openFile("/dev/full"));
    ASSERT_TRUE(files.openFile(second));
    files.info("a");
    files.info("b");
    EXPECT_EQ(contents(second),
              "a\nerror: the log file /dev/full cannot be written (No space left on device); its lines go on "
              "elsewhere\nb\n");
}

}  // namespace
}  // namespace tb
