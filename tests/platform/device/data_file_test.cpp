// The data folder's reader against what a broken install or a modded folder
// puts where a file belongs: each is refused with its reason, at once (a
// FIFO never waits for a writer, /dev/zero is never read), and nothing
// outside the folder is reached by a name.
#include "platform/device/data_file.h"
#include "platform/device/sha256.h"
#include "platform/device/shipped_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tb {
namespace {

namespace fs = std::filesystem;

// Builds a scratch data folder with one sound table file and a set of odd neighbours, then asks
// the reader for each by name. The fixture's read helper folds success and refusal into one
// string, so a table of names and expected strings covers both outcomes. The later tests need no
// fixture: they check the SHA-256 digests against known values, and the shipped-file test against
// real assets from the source tree.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so TearDown must clear the folder or the next mkfifo would fail on the
        // existing FIFO.
        dir = fs::temp_directory_path() / ("tidebite-data-file-" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/sounds/click.wav");  // a folder where a file belongs
        std::ofstream(dir / "assets/good.toml") << "a = 1\n";
        // One byte past the limit is the smallest size that must be refused: for a table, 1024 KiB
        // + 1 = 1048577 bytes.
        std::ofstream(dir / "assets/big.toml") << std::string(dataFileLimit(DataKind::Table) + 1, '#');
        ASSERT_EQ(::mkfifo((dir / "assets/fifo.toml").c_str(), 0600), 0);
        // The name lies inside the folder but leads to a device, so the check has to look at what
        // the link points to.
        fs::create_symlink("/dev/zero", dir / "assets/zero.glb");
        fs::create_symlink("good.toml", dir / "assets/link.toml");
    }
    // Removing the tree deletes the links themselves, not their targets.
    void TearDown() override { fs::remove_all(dir); }
    // The "read: " prefix keeps a file's contents from being mistaken for an error text.
    std::string read(const std::string& name, DataKind kind = DataKind::Table) const {
        const Result<std::string> r = readDataFile(dir.string(), name, kind);
        return r ? "read: " + r.value() : r.error();
    }
    fs::path dir;
};

// A name is judged by where its steps lead: "assets/sounds/../good.toml" stays inside, while
// "assets/../../good.toml" climbs one level above the folder. The names reaching /dev/zero from
// outside expect the folder reason rather than the device one, so that refusal takes precedence.
TEST_F(DataFile, EachOddFileIsRefusedWithItsReason) {
    const struct {
        const char* name;
        DataKind kind;
        const char* says;
    } cases[] = {
        {"assets/good.toml", DataKind::Table, "read: a = 1\n"},
        {"assets/./link.toml", DataKind::Table, "read: a = 1\n"},
        {"assets/sounds/../good.toml", DataKind::Table, "read: a = 1\n"},
        {"assets/sounds/click.wav", DataKind::Sound, "a folder, not a file"},
        {"assets/fifo.toml", DataKind::Table, "not a regular file (a FIFO, a device or a socket)"},
        {"assets/zero.glb", DataKind::Model, "not a regular file (a FIFO, a device or a socket)"},
        {"assets/big.toml", DataKind::Table, "larger than 1024 KiB, more than a table holds"},
        {"assets/none.toml", DataKind::Table, "missing"},
        {"../../../../../../dev/zero", DataKind::Sound, "outside the data folder"},
        {"assets/../../good.toml", DataKind::Table, "outside the data folder"},
        {"/dev/zero", DataKind::Sound, "outside the data folder"},
        {"", DataKind::Table, "outside the data folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.name, c.kind), c.says) << c.name;
}

TEST_F(DataFile, AUserFileGetsTheSameChecksWhereverItLies) {
    FileReadError why;
    EXPECT_FALSE(readRegularFile((dir / "assets/fifo.toml").string(), 1024, "settings file", &why));
    EXPECT_EQ(why.what, "not a regular file (a FIFO, a device or a socket)");
    EXPECT_FALSE(readRegularFile("/dev/zero", 1024, "settings file", &why));
    EXPECT_FALSE(readRegularFile((dir / "none").string(), 1024, "settings file", &why));
    EXPECT_TRUE(why.missing);
    // The file holds 6 bytes against a limit of 3. The message gives the limit in whole KiB, so 3
    // bytes show as 0.
    EXPECT_FALSE(readRegularFile((dir / "assets/good.toml").string(), 3, "settings file", &why));
    EXPECT_EQ(why.what, "larger than 0 KiB, more than a settings file holds");
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15625 blocks of 64, so the padding falls in a block of its own.
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Lengths about the one- and two-block tails.
    EXPECT_EQ(sha256Hex(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // Padding adds one marker byte and an 8-byte length. 55 + 1 + 8 = 64 still fits one block, 56
    // spills into a second, and 64 fills a block before any padding.
    EXPECT_EQ(sha256Hex(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(sha256Hex(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

// The files the build shipped pass; the same bytes cut short or with one
// byte changed do not.
TEST(ShippedFiles, OnlyTheShippedBytesPass) {
    for (const char* file : {"assets/fonts/DejaVuSans-Bold.ttf", "assets/sounds/music_menu.ogg"}) {
        const Result<std::string> bytes = readDataFile(TIDEBITE_SOURCE_DATA_DIR, file, DataKind::Font);
        ASSERT_TRUE(bytes) << file << ": " << bytes.error();
        EXPECT_TRUE(isShippedFile(bytes.value())) << file;
        EXPECT_FALSE(isShippedFile(bytes.value().substr(0, bytes.value().size() / 2))) << file;
        std::string changed = bytes.value();
        // Flipping the lowest bit changes the byte whatever its value and keeps the length, so a
        // check of size alone would not pass this test.
        changed[changed.size() / 3] ^= 1;
        EXPECT_FALSE(isShippedFile(changed)) << file;
    }
    EXPECT_FALSE(isShippedFile(""));
}

}  // namespace
}  // namespace tb
