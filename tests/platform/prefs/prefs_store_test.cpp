/*
 * Saves and loads real preference files in a temporary folder to pin down what a store keeps in
 * memory, what it writes and what it logs. Many tests set entries in one store, save, then read
 * the path with another, so the comparison goes through the disk and not through the first store's
 * memory. Hand-written bodies supply input such as duplicate keys and out-of-range numbers.
 */
#include "platform/prefs/prefs_store.h"

#include "faulty_file_ops.h"
#include "prefs_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace tb {
namespace {

using namespace prefs_test;

class PrefsStoreTest : public testing::Test {
protected:
    // Declaration order matters: path is built from folder, and lines attaches to log. Destruction
    // runs backwards, so the sink is removed while the log still exists and the folder is deleted
    // last.
    TempFolder folder;
    std::string path = folder.file("prefs");
    Log log;
    LogLines lines{log};
};

std::string allBytes() {
    std::string out;
    for (int b = 0; b < 256; ++b) out += static_cast<char>(b);
    return out;
}

TEST_F(PrefsStoreTest, AwkwardKeysAndValuesRoundTrip) {
    // The explicit lengths 7 and 9 keep the bytes after the embedded NUL; building from the bare
    // literal would stop at "nul".
    const PrefsContents contents = {
        {"plain.int", 42},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"", std::string("empty key")},
        {"spaces and = signs", std::string("v")},
        {"quote\"back\\slash\nnewline", std::string("\"\\\n\r\t")},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"bad utf8 \xff\xfe", std::string("\xc0\xaf\xed\xa0\x80\x80")},
        {"caf\xc3\xa9 \xf0\x9f\x90\x9f", std::string("\xe2\x9c\x93")},
        {"every byte", allBytes()},
        {"empty text", std::string()},
    };
    PrefsStore store(path, log);
    fill(store, contents);
    ASSERT_TRUE(store.save());
    // contents is both the expected result and the list of keys to ask for, so a lost or altered
    // entry fails here, while an extra key in the file would go unnoticed.
    EXPECT_EQ(loadFresh(path, contents), contents);
    EXPECT_TRUE(lines.errors().empty());
}

TEST_F(PrefsStoreTest, FileIsOneSortedEntryALine) {
    PrefsStore store(path, log);
    store.setInt("zebra", 1);
    store.setString("apple", "two\nlines");
    store.setInt("mango", -3);
    ASSERT_TRUE(store.save());
    std::string file = readBytes(path).value();
    // Drops the header line so that the exact comparison covers the entries alone. Keys set as
    // zebra, apple, mango must come out sorted, and the newline inside the text must come out
    // escaped.
    std::string body = file.substr(file.find('\n') + 1);
    EXPECT_EQ(body, "apple = text \"two\\nlines\"\nmango = int -3\nzebra = int 1\n");
    EXPECT_EQ(file.rfind("tidebite-prefs 1 ", 0), 0u);
}

TEST_F(PrefsStoreTest, AbsentOrMistypedKeysReadTheDefault) {
    PrefsStore store(path, log);
    store.load();
    store.setString("name", "Mo");
    store.setInt("coins", 5);
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_EQ(store.getInt("name", 3), 3);
    EXPECT_EQ(store.getString("coins", "d"), "d");
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.describe("coins"), "5");
    EXPECT_EQ(store.describe("name"), "Mo");
    EXPECT_EQ(store.describe("missing"), std::nullopt);
    // Changing an entry's type is allowed; the last set wins.
    store.setInt("name", 8);
    EXPECT_EQ(store.getInt("name"), 8);
    EXPECT_EQ(store.getString("name", "none"), "none");
    EXPECT_TRUE(lines.errors().empty());
    EXPECT_TRUE(lines.infos().empty());
}

TEST_F(PrefsStoreTest, DiskIsTouchedOnlyBySaveAndOnlyForChanges) {
    FaultyFileOps ops;
    PrefsStore store(path, log, &ops);
    store.load();
    for (int frame = 0; frame < 1000; ++frame) store.setInt("frame", frame);
    EXPECT_TRUE(ops.changes().empty());
    EXPECT_FALSE(readBytes(path));

    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(loadFresh(path, {{"frame", 0}}), (PrefsContents{{"frame", 999}}));

    ops.reset();
    store.setInt("frame", 999);  // the value it already has
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(ops.changes().empty());

    store.setString("frame", "999");  // same digits, other type: a change
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(ops.changes().empty());
}

TEST_F(PrefsStoreTest, FirstSaveWritesEvenAnEmptyStoreAndMakesTheFolders) {
    std::string nested = folder.file("data/tidebite/prefs");
    PrefsStore store(nested, log);
    store.load();
    // With no file to read, the store counts as unsaved even though it has no entries, and that is
    // what makes this save write.
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(readBytes(nested));
    EXPECT_TRUE(lines.errors().empty());
    EXPECT_TRUE(lines.infos().empty());

    PrefsStore again(nested, log);
    again.load();
    EXPECT_FALSE(again.dirty());  // a good file was read: nothing to write
}

TEST_F(PrefsStoreTest, ASecondSaveKeepsThePreviousFileAsBackup) {
    PrefsStore store(path, log);
    store.setInt("level", 1);
    ASSERT_TRUE(store.save());
    store.setInt("level", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(loadFresh(path + ".bak", {{"level", 0}}), (PrefsContents{{"level", 1}}));
    // The backup's lock is the reading store's: it took the backup for a save of its own.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"prefs", "prefs.bak", "prefs.bak.lock"}));
}

// Lines this build cannot use pass the checksum, so they are someone's data:
// a newer build's, or a value we must not silently turn into 0.
TEST_F(PrefsStoreTest, EntriesItCannotUseSurviveASaveUnchanged) {
    const std::string unknownKind = "volume = float 0.5";
    const std::string outOfRange = "coins = int 4294967296";
    const std::string keyless = "this line has no key";
    writePrefsFile(path, "a = int 1\n" + outOfRange + "\nb = text \"x\"\n" + unknownKind + "\n" + keyless + "\n");

    PrefsStore store(path, log);
    store.load();
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getString("b"), "x");
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a truncating read would give 0; the
    // default of -1 tells a refused value apart from that.
    EXPECT_EQ(store.getInt("coins", -1), -1);
    EXPECT_EQ(store.describe("coins"), "int 4294967296");
    EXPECT_EQ(store.describe("volume"), "float 0.5");
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find(path + ":3:"), std::string::npos) << lines.errors()[0];
    EXPECT_NE(lines.errors()[0].find("coins"), std::string::npos);

    store.setInt("c", 3);
    ASSERT_TRUE(store.save());
    std::string saved = readBytes(path).value();
    for (const std::string& line : {unknownKind, outOfRange, keyless}) {
        EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line << " lost from:\n" << saved;
    }
    PrefsStore reloaded(path, log);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("c"), 3);
    EXPECT_EQ(reloaded.describe("volume"), "float 0.5");
}

TEST_F(PrefsStoreTest, DuplicateKeyLastWinsAndIsLogged) {
    writePrefsFile(path, "k = int 1\nother = int 5\nk = text \"later\"\n");
    PrefsStore store(path, log);
    store.load();
    EXPECT_EQ(store.getString("k"), "later");
    EXPECT_EQ(store.getInt("other"), 5);
    ASSERT_EQ(lines.errors().size(), 1u);
    EXPECT_NE(lines.errors()[0].find(path + ":4:"), std::string::npos) << lines.errors()[0];
}

TEST_F(PrefsStoreTest, LoadReplacesWhatIsInMemory) {
    PrefsStore saved(path, log);
    saved.setInt("kept", 1);
    ASSERT_TRUE(saved.save());
    PrefsStore store(path, log);
    store.setInt("kept", 5);
    store.setInt("unsaved", 2);
    EXPECT_EQ(store.getInt("kept"), 5);
    EXPECT_EQ(store.getInt("unsaved"), 2);  // the entry read last is the one asked first next time
    store.load();
    // Reading unsaved just before load made it the last entry asked for, so a remembered entry
    // that outlived the load would give 2 here instead of 7.
    EXPECT_EQ(store.getInt("unsaved", 7), 7);
    EXPECT_FALSE(store.hasKey("unsaved"));
    EXPECT_EQ(store.getInt("kept"), 1);
}

}  // namespace
}  // namespace tb
