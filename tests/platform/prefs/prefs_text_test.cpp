/*
 * Checks the quoting that lets awkward byte strings sit on one line of a preference file. Text
 * goes through appendQuoted and back through readQuoted and must return byte for byte; malformed
 * input and the choice between bare and quoted keys are checked separately.
 */
#include "platform/prefs/prefs_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb {
namespace {

std::string allBytes() {
    std::string out;
    for (int b = 0; b < 256; ++b) out += static_cast<char>(b);
    return out;
}

// Nothing in the quoted form may break the one-entry-a-line layout or hide
// from a person reading the file.
void expectPrintable(const std::string& quoted) {
    // The bytes are read as unsigned char: where char is signed, a UTF-8 byte such as 0xC3 would
    // be negative and wrongly count as below 0x20.
    for (unsigned char b : quoted) {
        EXPECT_FALSE(b < 0x20 || b == 0x7F) << "raw control byte " << int(b) << " in " << quoted;
    }
}

TEST(PrefsText, AwkwardBytesRoundTripThroughQuoting) {
    const std::vector<std::string> cases = {
        "",
        "plain",
        "say \"hi\" \\ back\\slash\\",
        "line\nbreak\r\ttab",
        std::string("nul\0inside", 10),
        "\x7f\x01\x1b[0m",
        "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x90\x9f",  // well-formed UTF-8
        "\x80 lone continuation",
        "\xe2\x82 cut short",
        "\xc0\xaf overlong",
        "\xed\xa0\x80 surrogate",
        "\xf5\x80\x80\x80 past U+10FFFF",
        "\xc2\x85 C1 control",
        "ends mid-character \xf0\x9f",
        "\\x41 looks like an escape",
        allBytes(),
    };
    for (const std::string& original : cases) {
        std::string quoted;
        appendQuoted(quoted, original);
        expectPrintable(quoted);
        std::size_t pos = 0;
        std::string back;
        ASSERT_TRUE(readQuoted(quoted, pos, back)) << quoted;
        EXPECT_EQ(back, original) << quoted;
        // pos starts on the opening quote and must end one past the closing one, with nothing left
        // unread.
        EXPECT_EQ(pos, quoted.size());
    }
}

TEST(PrefsText, WellFormedUtf8StaysReadable) {
    std::string quoted;
    appendQuoted(quoted, "caf\xc3\xa9 \xf0\x9f\x90\x9f");
    EXPECT_EQ(quoted, "\"caf\xc3\xa9 \xf0\x9f\x90\x9f\"");
    quoted.clear();
    // Neither byte can start a UTF-8 character, so each is written as a four-character escape.
    appendQuoted(quoted, "\xff\x80");
    EXPECT_EQ(quoted, "\"\\xff\\x80\"");
}

TEST(PrefsText, MalformedQuotedTextIsRejected) {
    // In the short case the closing quote stands where the second hex digit of \x4 belongs; the
    // last case stops right after a backslash, with nothing left to escape.
    for (std::string bad : {"no quote", "\"never closed", "\"bad \\q escape\"", "\"short \\x4\"", "\"not hex \\xzz\"",
                            "\"ends on a backslash\\"}) {
        std::size_t pos = 0;
        std::string out;
        EXPECT_FALSE(readQuoted(bad, pos, out)) << bad;
    }
}

TEST(PrefsText, OnlyPlainKeysAreWrittenBare) {
    EXPECT_TRUE(isBareKey("audio.music_volume"));
    EXPECT_TRUE(isBareKey("level/3-best"));
    for (std::string quoted : {"", "two words", "a=b", "\"q\"", "caf\xc3\xa9", "#comment"}) {
        EXPECT_FALSE(isBareKey(quoted)) << quoted;
    }
}

}  // namespace
}  // namespace tb
