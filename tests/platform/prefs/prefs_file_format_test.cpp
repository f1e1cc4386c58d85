/*
 * Pins down the text format of a preference file from both sides. The header made by
 * prefsHeaderFor goes in front of a body, and checkPrefsFile must accept that pair untouched and
 * refuse it once it is cut, altered or extended. The line tests then cover the body:
 * parsePrefsLine sorts a line into a shape that decides which of its other fields count, and the
 * append functions must write exactly the documented spelling.
 */
#include "platform/prefs/prefs_file_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

// The text value holds a backslash followed by n, not a real line break, so this body is three
// lines.
const std::string kBody = "a = int 1\n\"b c\" = text \"x\\ny\"\nz = int -5\n";

// Drops the body, for tests that look only at the verdict.
PrefsFileCheck check(const std::string& file) {
    std::string_view body;
    return checkPrefsFile(file, body);
}

TEST(PrefsFileFormat, GoodFileYieldsItsBody) {
    std::string file = prefsHeaderFor(kBody) + kBody;
    EXPECT_EQ(file.substr(0, 17), "tidebite-prefs 1 ");
    std::string_view body;
    ASSERT_EQ(checkPrefsFile(file, body), PrefsFileCheck::Good);
    EXPECT_EQ(body, kBody);
}

TEST(PrefsFileFormat, EveryTruncationIsCaught) {
    std::string file = prefsHeaderFor(kBody) + kBody;
    // Stops one short of the full size, because the uncut file is good. Length 0 is included.
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_NE(check(file.substr(0, length)), PrefsFileCheck::Good) << "cut at " << length;
    }
}

TEST(PrefsFileFormat, EveryDamagedByteIsCaught) {
    std::string file = prefsHeaderFor(kBody) + kBody;
    for (std::size_t at = 0; at < file.size(); ++at) {
        std::string damaged = file;
        // Flipping one bit guarantees a changed byte. On a letter it swaps the case, so a hex
        // digit of the checksum in the wrong case must be refused too.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        EXPECT_NE(check(damaged), PrefsFileCheck::Good) << "byte " << at;
        damaged[at] = '\0';  // a zeroed block, one byte of it
        EXPECT_NE(check(damaged), PrefsFileCheck::Good) << "byte " << at;
    }
}

TEST(PrefsFileFormat, ZerosAndStrangersHaveNoHeader) {
    std::string file = prefsHeaderFor(kBody) + kBody;
    EXPECT_EQ(check(std::string(file.size(), '\0')), PrefsFileCheck::NoHeader);
    EXPECT_EQ(check(""), PrefsFileCheck::NoHeader);
    // Another version number counts as no header at all, even when the fields after it have the
    // usual layout.
    EXPECT_EQ(check("tidebite-prefs 2 bytes=0 crc32=00000000\n"), PrefsFileCheck::NoHeader);
    EXPECT_EQ(check("[audio]\nmusic = 80\n"), PrefsFileCheck::NoHeader);
    // Extra bytes after a good file (a longer stale block) fail the length.
    EXPECT_EQ(check(file + "x = int 2\n"), PrefsFileCheck::BadChecksum);
}

struct LineCase {
    std::string line;
    PrefsLine::Shape shape;
    std::string key;
    int number;
    std::string text;
};

TEST(PrefsFileFormat, LinesParseByShape) {
    using S = PrefsLine::Shape;
    // A whole number that does not fit an int is OutOfRange, while anything not spelled as a plain
    // whole number is UnknownValue. Both still report the key. The lowest int is written as
    // -2147483647 - 1 because 2147483648 is too big for an int literal.
    const LineCase cases[] = {
        {"", S::Blank, "", 0, ""},
        {"score = int 42", S::Int, "score", 42, ""},
        {"low = int -2147483648", S::Int, "low", -2147483647 - 1, ""},
        {"high = int 2147483647", S::Int, "high", 2147483647, ""},
        {"over = int 2147483648", S::OutOfRange, "over", 0, ""},
        {"under = int -2147483649", S::OutOfRange, "under", 0, ""},
        {"huge = int 99999999999999999999999", S::OutOfRange, "huge", 0, ""},
        {"half = int 1.5", S::UnknownValue, "half", 0, ""},
        {"plus = int +1", S::UnknownValue, "plus", 0, ""},
        {"none = int ", S::UnknownValue, "none", 0, ""},
        {"f = float 1.5", S::UnknownValue, "f", 0, ""},
        {"name = text \"Mo\"", S::Text, "name", 0, "Mo"},
        {"name = text \"Mo\" junk", S::UnknownValue, "name", 0, ""},
        {"\"two words\" = text \"a\\\"b\"", S::Text, "two words", 0, "a\"b"},
        {"\"a = b\" = int 3", S::Int, "a = b", 3, ""},
        {"no equals here", S::NoKey, "", 0, ""},
        {"bad key! = int 1", S::NoKey, "", 0, ""},
        {"\"open = int 1", S::NoKey, "", 0, ""},
    };
    // Shared by all rows, so a key or text left over from the row before would show up as a
    // mismatch.
    PrefsLine parsed;
    for (const LineCase& c : cases) {
        parsePrefsLine(c.line, parsed);
        EXPECT_EQ(parsed.shape, c.shape) << c.line;
        if (c.shape == S::NoKey || c.shape == S::Blank) continue;
        EXPECT_EQ(parsed.key, c.key) << c.line;
        if (c.shape == S::Int) {
            EXPECT_EQ(parsed.number, c.number) << c.line;
        }
        if (c.shape == S::Text) {
            EXPECT_EQ(parsed.text, c.text) << c.line;
        }
    }
}

TEST(PrefsFileFormat, WrittenLinesReadAsDocumented) {
    std::string lines;
    appendIntLine(lines, "k", -12);
    appendTextLine(lines, "k 2", "v\n\"");
    // A key with a space gets quotes and a plain one does not. The line break and the quote inside
    // the value come out escaped, which keeps each entry on one line.
    EXPECT_EQ(lines, "k = int -12\n\"k 2\" = text \"v\\n\\\"\"\n");
}

}  // namespace
}  // namespace tb
