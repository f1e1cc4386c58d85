// What a start-up does with a damaged, unreadable or missing preference file.
#include "platform/prefs/prefs_store.h"

#include "faulty_file_ops.h"
#include "prefs_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <ostream>

namespace tb {
namespace {

using namespace prefs_test;

// Lists the keys to read back. A key the store lacks is left out of the result, which is why the
// tests can expect an empty one.
const PrefsContents kShape = {{"level", 0}, {"name", std::string()}};
const PrefsContents kOld = {{"level", 2}, {"name", std::string("old")}};
const PrefsContents kNew = {{"level", 3}, {"name", std::string("new")}};
// Must name the same instant as kStamp below, since the expected aside names are built from that
// text.
constexpr std::int64_t kPinnedTime = 1798082100;  // 2026-12-24T03:15:00Z
const std::string kStamp = "20261224T031500Z";

class PrefsLoadRecovery : public testing::Test {
protected:
    // Uses a store of its own that is gone on return, so the store under test meets only what is
    // on disk.
    void saveForReal(const PrefsContents& contents) {
        Log quiet;
        quiet.setStderr(false);
        PrefsStore writer(path, quiet);
        writer.load();
        fill(writer, contents);
        ASSERT_TRUE(writer.save());
    }
    // Main file kNew, backup kOld.
    void savedTwice() {
        // The order matters: the second save turns the first one's file into the backup.
        saveForReal(kOld);
        saveForReal(kNew);
    }
    PrefsContents load() {
        // The clock has to be set before the load, because the load puts the time into the name of
        // a file it moves aside.
        store.setClock([] { return kPinnedTime; });
        store.load();
        return readBack(store, kShape);
    }

    // Members are built in this order and depend on it: path needs folder, aside needs path, and
    // store needs both path and log. They are destroyed in reverse, so the store goes before its
    // log and folder.
    TempFolder folder;
    std::string path = folder.file("prefs");
    std::string aside = path + ".corrupt-" + kStamp;
    Log log;
    LogLines lines{log};
    PrefsStore store{path, log};
};

std::string truncatedHalf(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string zeroFilled(const std::string& good) { return std::string(good.size(), '\0'); }
// Runs 40 bytes longer than the good file. The bytes start 7, 158, 53 and go through all 256
// values before repeating, the same on each run.
std::string garbage(const std::string& good) {
    std::string out;
    for (std::size_t i = 0; i < good.size() + 40; ++i) out += static_cast<char>((i * 151 + 7) % 256);
    return out;
}
std::string emptied(const std::string&) { return {}; }
// Changes the last character before the final line break. The length stays right, so only the
// checksum can tell.
std::string bodyEdited(const std::string& good) {
    std::string out = good;
    out[out.size() - 2] = '9';
    return out;
}

struct Damage {
    const char* name;
    std::string (*apply)(const std::string& good);
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }
const Damage kDamages[] = {{"Truncated", truncatedHalf},
                           {"ZeroFilled", zeroFilled},
                           {"Garbage", garbage},
                           {"Empty", emptied},
                           {"OneByteChanged", bodyEdited}};

class PrefsDamagedFile : public PrefsLoadRecovery, public testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedFile, IsMovedAsideByteForByteAndTheBackupLoads) {
    savedTwice();
    // Made from the bytes really on disk and kept, so the file moved aside can be compared byte
    // for byte.
    const std::string damaged = GetParam().apply(readBytes(path).value());
    writeBytes(path, damaged);

    EXPECT_EQ(load(), kOld);
    EXPECT_EQ(readBytes(aside), damaged);
    // The load moves the damaged file away but writes no replacement; that is left to the save
    // below.
    EXPECT_FALSE(readBytes(path));
    // One line has to name the damaged file, where it went and the backup used.
    ASSERT_EQ(lines.errors().size(), 1u);
    const std::string line = lines.errors()[0];
    for (const std::string& name : {path, aside, path + ".bak"}) {
        EXPECT_NE(line.find(name), std::string::npos) << name << " not in: " << line;
    }
    // The next save puts a good main file back.
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
    EXPECT_EQ(loadFresh(path, kShape), kOld);
}

INSTANTIATE_TEST_SUITE_P(EachDamage, PrefsDamagedFile, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& testCase) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(testCase.param.name);
                         });

TEST_F(PrefsLoadRecovery, DamagedFileWithoutBackupStartsEmpty) {
    // A single save leaves no backup, so there is nothing to fall back on.
    saveForReal(kNew);
    writeBytes(path, zeroFilled(readBytes(path).value()));
    EXPECT_TRUE(load().empty());
    EXPECT_TRUE(readBytes(aside));
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find("starting empty"), std::string::npos) << lines.errors()[0];
}

TEST_F(PrefsLoadRecovery, DamagedBackupIsMovedAsideToo) {
    savedTwice();
    writeBytes(path, "junk");
    writeBytes(path + ".bak", "more junk");
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(readBytes(aside), "junk");
    // The stamp goes after the backup's full name, so the two wrecks cannot collide even within
    // the same second.
    EXPECT_EQ(readBytes(path + ".bak.corrupt-" + kStamp), "more junk");
    EXPECT_EQ(lines.errors().size(), 1u);
}

// A crash in the instant between two renames, in a scheme that has one, or a
// player who deleted the file: the backup is the good copy.
TEST_F(PrefsLoadRecovery, MissingFileWithABackupLoadsTheBackup) {
    savedTwice();
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(load(), kOld);
    // A missing file is no damage: using the backup is worth an info line, not an error.
    EXPECT_TRUE(lines.errors().empty());
    ASSERT_EQ(lines.infos().size(), 1u);
    EXPECT_NE(lines.infos()[0].find(path + ".bak"), std::string::npos) << lines.infos()[0];
}

TEST_F(PrefsLoadRecovery, FreshInstallIsEmptyAndQuiet) {
    EXPECT_TRUE(load().empty());
    EXPECT_TRUE(lines.errors().empty());
    EXPECT_TRUE(lines.infos().empty());
}

// A folder is not a store of ours to move: it stays, and the backup shows
// the progress without anything being written.
TEST_F(PrefsLoadRecovery, FolderInItsPlaceIsLeftAloneAndTheBackupLoads) {
    savedTwice();
    // The file has to go first, as mkdir fails on a name already taken.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(load(), kOld);
    struct stat st;
    // A failing stat shows that nothing was moved to the aside name.
    EXPECT_NE(::stat(aside.c_str(), &st), 0);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_EQ(lines.infos().size(), 1u);
    EXPECT_NE(lines.infos()[0].find("not a regular file"), std::string::npos) << lines.infos()[0];
    // The backup's values are usable in memory, but saving is refused while the folder holds the
    // name.
    EXPECT_FALSE(store.save());
}

// With the plain name and -2 both taken, the new wreck becomes -3. Earlier wrecks are never
// overwritten.
TEST_F(PrefsLoadRecovery, TakenAsideNameGetsASuffix) {
    savedTwice();
    writeBytes(aside, "an earlier wreck");
    writeBytes(aside + "-2", "another");
    writeBytes(path, "new wreck");
    EXPECT_EQ(load(), kOld);
    EXPECT_EQ(readBytes(aside), "an earlier wreck");
    EXPECT_EQ(readBytes(aside + "-2"), "another");
    EXPECT_EQ(readBytes(aside + "-3"), "new wreck");
}

}  // namespace
}  // namespace tb
