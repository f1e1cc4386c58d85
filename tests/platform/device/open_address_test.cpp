#include "platform/device/open_address.h"

#include "platform/device/device.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tb {
namespace {

namespace fs = std::filesystem;

// A scratch folder with a stand-in opener that writes the number of its
// arguments and then each argument on a line of its own.
class OpenAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tb-open-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Needs dir_ to be set already, because both the script's own path and the output path
        // written into its body come from it.
        recorder_ = writeScript("record", recorderBody());
        log_.setStderr(false);
        log_.setCapture(true);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string writeScript(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
        return path.string();
    }
    fs::path argvFile() const { return dir_ / "argv"; }
    std::string recorderBody() const {
        // The first printf truncates the file and the loop appends, so a run replaces what an
        // earlier one recorded. The doubled backslash leaves \n for the shell's printf to expand,
        // and the quotes around $@ and $a keep an argument with spaces in one piece.
        return "printf '%s\\n' \"$#\" > \"" + argvFile().string() +
               "\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
               argvFile().string() + "\"; done\n";
    }
    std::string recorded() const {
        std::ifstream in(argvFile());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path dir_;
    std::string recorder_;
    Log log_;
};

TEST_F(OpenAddressTest, RefusesOtherAddressesWithoutStartingAnything) {
    // The rows cover other schemes, an empty address, a scheme without its "://", characters
    // before the scheme, and a line break after an otherwise acceptable address.
    const char* refused[] = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "",
        "market",
        "market//details?id=x",
        "https:",
        "ftp://example.com",
        " https://example.com",
        "-https://example.com",
        "data:text/html,<b>hi</b>",
        "https://example.com/\nsecond line",
    };
    for (const char* address : refused) {
        // Cleared for each address, so that the count of one below is this refusal's own line.
        log_.clearCaptured();
        EXPECT_EQ(openAddress(address, log_, Opener{recorder_}), OpenResult::Refused) << address;
        const auto lines = log_.captured();
        ASSERT_EQ(lines.size(), 1u) << address;
        EXPECT_NE(lines[0].find(fmt::format("'{}'", address)), std::string::npos) << lines[0];
    }
    EXPECT_FALSE(fs::exists(argvFile()));
}

TEST_F(OpenAddressTest, AllowsWebAndStoreSchemesInAnyCase) {
    for (const char* address :
         {"https://example.com/privacy", "HTTP://example.com", "market://details?id=x", "Market://details?id=x"}) {
        EXPECT_TRUE(isOpenableAddress(address)) << address;
        // /bin/true exits with 0 at once, which gives Opened without needing a browser.
        EXPECT_EQ(openAddress(address, log_, Opener{"/bin/true"}), OpenResult::Opened) << address;
    }
}

TEST_F(OpenAddressTest, HandsTheAddressOverAsOneUntouchedArgument) {
    // The address carries two commands that would create this file if a shell interpreted it, and
    // a semicolon and spaces that would split it.
    const std::string witness = (dir_ / "shell-ran").string();
    const std::string address =
        "https://example.com/a b;c|d&e=1 $(touch " + witness + ") `touch " + witness + "` 'q' \"dq\" *";
    EXPECT_EQ(openAddress(address, log_, Opener{recorder_}), OpenResult::Opened);
    // One argument, then its exact text. Reading the file straight after the call relies on
    // openAddress having waited for this quick opener to finish within its default patience.
    EXPECT_EQ(recorded(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(witness));
}

// A desktop has no store: the rating page goes as the https page a browser
// shows. What the opener (and the browser it starts) prints goes to the
// log's file, never to the player's terminal.
TEST_F(OpenAddressTest, AStorePageGoesAsItsHttpsAddressAndTheOpenersLinesStayOffTheTerminal) {
    const std::string noisy = writeScript("noisy", recorderBody() + "echo \"out $1\"\necho \"err $1\" >&2\n");
    const std::string https = "https://play.google.com/store/apps/details?id=com.example.game";
    Opener toFile{noisy};
    toFile.outputPath = (dir_ / "log").string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(openAddress("market://details?id=com.example.game", log_, toFile), OpenResult::Opened);
    EXPECT_EQ(openAddress("https://example.com", log_, Opener{noisy}), OpenResult::Opened);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out + err, "") << "the opener wrote to the terminal";
    EXPECT_EQ(recorded(), "1\nhttps://example.com\n") << "the last one opened";
    std::ifstream in(dir_ / "log");
    std::stringstream logged;
    logged << in.rdbuf();
    EXPECT_EQ(logged.str(), "out " + https + "\nerr " + https + "\n");
    EXPECT_EQ(browserAddress("https://example.com/x"), "https://example.com/x");
}

TEST_F(OpenAddressTest, AnOpenerThatFailsIsLoggedAndReported) {
    EXPECT_EQ(openAddress("market://details?id=com.example.game", log_, Opener{"/bin/false"}), OpenResult::Failed);
    const auto lines = log_.captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'https://play.google.com/store/apps/details?id=com.example.game'"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("exit status 1"), std::string::npos) << lines[0];
}

TEST_F(OpenAddressTest, AnOpenerThatCannotStartIsLoggedAndReported) {
    const std::string missing = (dir_ / "no-such-opener").string();
    // A program that does not exist must give Failed, not pass for an opener that is still
    // running.
    EXPECT_EQ(openAddress("https://example.com", log_, Opener{missing}), OpenResult::Failed);
    const auto lines = log_.captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.com"), std::string::npos) << lines[0];
}

// Some openers only return once the browser closes: the game must not wait
// for them, nor take their late verdict as its answer.
TEST_F(OpenAddressTest, AnOpenerStillRunningAfterThePatienceCountsAsOpened) {
    const fs::path started = dir_ / "started";
    // The script ends in failure after two seconds, so a call that waited for it would return
    // Failed. With zero patience the answer comes first, and Opened is what tells the two apart.
    const std::string slow = writeScript("slow", "touch \"" + started.string() + "\"\nsleep 2\nexit 1\n");
    const Opener opener{slow, std::chrono::milliseconds(0)};
    EXPECT_EQ(openAddress("https://example.com", log_, opener), OpenResult::Opened);
    // Let the script get going before the folder holding it goes away.
    for (int i = 0; i < 500 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Tests and headless runs have no one to look at a browser: the engine they
// make names the address in its log and starts no opener, even one on PATH.
TEST_F(OpenAddressTest, AnEngineOfAHeadlessOrTestRunLogsTheAddressAndOpensNothing) {
    writeScript("xdg-open", recorderBody());
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
    test::TestEngine engine({false});
    engine->device().openAddress("https://example.com/privacy");
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(engine.logged("would open 'https://example.com/privacy' (this run opens no addresses)"));
    EXPECT_FALSE(fs::exists(argvFile())) << recorded();
}

}  // namespace
}  // namespace tb
