// Save paths that name something other than a plain file of ours: a device,
// a FIFO, a huge file, a link, or a file another writer swapped in.
#include "platform/prefs/prefs_store.h"

#include "faulty_file_ops.h"
#include "prefs_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tb {
namespace {

using namespace prefs_test;

const PrefsContents kShape = {{"level", 0}};

mode_t kindOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Each returns an empty string when made, else why it could not be.
struct OddFile {
    const char* name;
    std::function<std::string(const std::string& path)> make;
};

std::string madeBy(int result) { return result == 0 ? std::string() : std::string(std::strerror(errno)); }

const OddFile kOddFiles[] = {
    // The same device numbers as the system's null and zero, made in the test's folder.
    {"NullDevice", [](const std::string& p) { return madeBy(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3))); }},
    {"ZeroDevice", [](const std::string& p) { return madeBy(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5))); }},
    {"Fifo", [](const std::string& p) { return madeBy(::mkfifo(p.c_str(), 0644)); }},
};

class PrefsOddFile : public testing::TestWithParam<OddFile> {};

// Before: the null device was renamed aside and a file written in its place,
// the zero device read until memory ran out, and the FIFO blocked the load.
TEST_P(PrefsOddFile, IsLeftAloneAndNothingIsSaved) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    writePrefsFile(path + ".bak", "level = int 3\n");
    if (std::string why = GetParam().make(path); !why.empty()) GTEST_SKIP() << "cannot make it here: " << why;
    const mode_t kind = kindOf(path);

    Log log;
    LogLines lines(log);
    PrefsStore store(path, log);
    store.load();
    EXPECT_EQ(readBack(store, kShape), (PrefsContents{{"level", 3}})) << "the backup is still read";
    ASSERT_EQ(lines.infos().size(), 1u);
    EXPECT_NE(lines.infos()[0].find("not a regular file"), std::string::npos) << lines.infos()[0];
    EXPECT_FALSE(store.saving());
    store.setInt("level", 4);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.everySaveFailed()) << "not saving was asked for, it did not fail";

    EXPECT_EQ(kindOf(path), kind);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"prefs", "prefs.bak"}));
}

INSTANTIATE_TEST_SUITE_P(Each, PrefsOddFile, testing::ValuesIn(kOddFiles),
                         [](const testing::TestParamInfo<OddFile>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(PrefsOddFiles, AFileAboveTheBoundIsDamagedAndNotReadWhole) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    writePrefsFile(path + ".bak", "level = int 3\n");
    std::string body = "level = int 9\n";
    while (body.size() <= kMaxStoreBytes) body += "padding" + std::to_string(body.size()) + " = int 1\n";
    writePrefsFile(path, body);

    Log log;
    LogLines lines(log);
    PrefsStore store(path, log);
    store.load();
    EXPECT_EQ(readBack(store, kShape), (PrefsContents{{"level", 3}}));
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("larger than 1024 KiB"), std::string::npos) << lines.errors()[0];
    EXPECT_NE(lines.errors()[0].find("moved aside"), std::string::npos) << lines.errors()[0];
}

// The link is kept (a player may keep the save on another disk); the
// backup, lock and temp files live beside the file it leads to.
TEST(PrefsOddFiles, ALinkIsFollowedAndStaysALink) {
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("elsewhere").c_str(), 0755), 0);
    const std::string target = folder.file("elsewhere/prefs");
    const std::string link = folder.file("prefs");
    writePrefsFile(target, "level = int 2\n");
    ASSERT_EQ(::symlink("elsewhere/prefs", link.c_str()), 0);

    Log log;
    LogLines lines(log);
    PrefsStore store(link, log);
    store.load();
    EXPECT_EQ(readBack(store, kShape), (PrefsContents{{"level", 2}}));
    store.setInt("level", 5);
    ASSERT_TRUE(store.save());

    EXPECT_EQ(kindOf(link), S_IFLNK);
    EXPECT_EQ(loadFresh(target, kShape), (PrefsContents{{"level", 5}}));
    EXPECT_TRUE(readBytes(target + ".bak")) << "the backup sits beside the target";
    EXPECT_TRUE(lines.errors().empty());
}

TEST(PrefsOddFiles, ALinkToNothingIsRefusedWithALine) {
    TempFolder folder;
    const std::string link = folder.file("prefs");
    ASSERT_EQ(::symlink("gone/prefs", link.c_str()), 0);

    Log log;
    LogLines lines(log);
    PrefsStore store(link, log);
    store.load();
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("a link that leads nowhere"), std::string::npos) << lines.errors()[0];
    store.setInt("level", 5);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(kindOf(link), S_IFLNK);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"prefs"}));
}

// Another writer puts a good store in place after the load read a damaged
// one: the good one is not the file that was judged, so it stays.
TEST(PrefsOddFiles, AFileReplacedAfterTheReadIsNotMovedAside) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    writeBytes(path, "torn");
    FaultyFileOps ops;
    bool replaced = false;
    ops.afterEachRead([&](const std::string& read) {
        if (read != path || replaced) return;
        replaced = true;
        writePrefsFile(path + ".new", "level = int 7\n");
        ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
    });

    Log log;
    LogLines lines(log);
    PrefsStore store(path, log, &ops);
    store.load();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(loadFresh(path, kShape), (PrefsContents{{"level", 7}}));
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("replaced meanwhile"), std::string::npos) << lines.errors()[0];
}

// Two copies on one save whose lock path is a folder: the folder itself is
// locked, so the second copy still reads and never writes. Before, neither
// copy could take a lock, both saved with no line, and the last one won.
TEST(PrefsOddFiles, ALockPathThatIsAFolderStillKeepsASecondCopyFromSaving) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    writePrefsFile(path, "level = int 2\n");
    ASSERT_EQ(::mkdir((path + ".lock").c_str(), 0755), 0);

    Log log;
    LogLines lines(log);
    PrefsStore first(path, log);
    first.load();
    EXPECT_TRUE(lines.errors().empty()) << lines.errors()[0];
    PrefsStore second(path, log);
    second.load();
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("another copy of the game is using"), std::string::npos) << lines.errors()[0];
    EXPECT_EQ(readBack(second, kShape), (PrefsContents{{"level", 2}}));
    second.setInt("level", 9);
    EXPECT_FALSE(second.save());
    first.setInt("level", 5);
    EXPECT_TRUE(first.save());
    EXPECT_EQ(loadFresh(path, kShape), (PrefsContents{{"level", 5}}));
}

// Where no lock can be had at all (here a link where the lock file belongs,
// which the lock never follows), every copy says so in one line; the saves go on.
TEST(PrefsOddFiles, NoLockAtAllIsSaidOnceAndTheSavesGoOn) {
    TempFolder folder;
    const std::string path = folder.file("prefs");
    ASSERT_EQ(::symlink("elsewhere", (path + ".lock").c_str()), 0);

    Log log;
    LogLines lines(log);
    PrefsStore store(path, log);
    store.load();
    store.setInt("level", 4);
    EXPECT_TRUE(store.save());
    store.setInt("level", 6);
    EXPECT_TRUE(store.save());
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("no lock can be taken on " + path + ".lock"), std::string::npos)
        << lines.errors()[0];
    EXPECT_EQ(loadFresh(path, kShape), (PrefsContents{{"level", 6}}));
}

}  // namespace
}  // namespace tb
