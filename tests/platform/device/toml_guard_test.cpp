// What the TOML guard keeps from the parser, and what it lets through.
#include "platform/device/toml_guard.h"
#include "platform/device/toml_text.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

struct GuardCase {
    const char* text;
    int line;          // 0: let through
    const char* what;  // when refused
};

TEST(TomlGuard, RefusesWhatTheParserMishandlesAndLetsOrdinaryFilesThrough) {
    const GuardCase cases[] = {
        {"name = \"Ola \xc3\xa9t\xc3\xa9\"\n# caf\xc3\xa9\n", 0, nullptr},
        {"year = 2026\nneg = -12\nf = 1e-3\nt = [1, 2]\nd = \"1979-05-27\"\n", 0, nullptr},
        {"a = 1\n\xc2\xa1 = 2\n", 2, kNonAsciiSyntax},
        {"a = 1\nb = 1\xc2\xa1\n", 2, kNonAsciiSyntax},
        {"when = 1979-05-27\n", 1, kDateValue},
        {"x = [1,\n  07:32:00]\n", 2, kDateValue},
        {"n= 1799-10-27 2}:a", 1, kDateValue},  // a date before a broken time trips the parser
    };
    for (const GuardCase& c : cases) {
        auto bad = tomlGuardError(c.text);
        if (c.line == 0) {
            EXPECT_FALSE(bad) << c.text;
            continue;
        }
        ASSERT_TRUE(bad) << c.text;
        EXPECT_EQ(bad->line, c.line) << c.text;
        EXPECT_STREQ(bad->what, c.what) << c.text;
    }
}

// The parser quotes the character it saw; a line break or a control byte
// there once split the error over two lines (found by fuzzing clips.toml).
TEST(TomlText, AParseErrorIsOnePrintableLine) {
    for (const char* text : {"a = t\n", "a = t\x01", "[x]\nb = f\x1b[2J\n"}) {
        const Result<toml::table> t = parseTomlText(text, "f.toml");
        ASSERT_FALSE(t) << text;
        for (const char c : t.error()) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << t.error();
        EXPECT_EQ(t.error().rfind("f.toml:", 0), 0u) << t.error();
    }
    EXPECT_NE(parseTomlText("a = t\n", "f.toml").error().find("saw 't\\x0a'"), std::string::npos);
}

}  // namespace
}  // namespace tb
