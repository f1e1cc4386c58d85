// What the TOML guard keeps from the parser, and what it lets through.
#include "platform/device/toml_guard.h"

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

}  // namespace
}  // namespace tb
