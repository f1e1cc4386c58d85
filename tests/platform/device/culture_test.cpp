/*
 * Pins how date-times are written and read in four cultures, and how a culture is chosen by name
 * or from locale variables. A table of known texts is checked in both directions, then a sweep
 * through a leap year formats and re-parses many more times, which catches slips the table has no
 * row for. Parsing answers with an optional, so the rejection tests compare against nullopt. Most
 * tests get their culture through one helper, which reports an unknown name and carries on with
 * the default culture.
 */
#include "platform/device/culture.h"
#include "print_datetime.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one. An unknown name therefore marks the test failed but still yields a
// usable Culture, the default en-US, instead of dereferencing an empty optional.
Culture culture(std::string_view name) {
    std::optional<Culture> c = Culture::byName(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(Culture());
}

struct Written {
    const char* culture;
    LocalDateTime t;
    // Serves both as the expected output of format and as the input of parse, so it must be
    // exactly what format writes, padding included.
    const char* text;
};

// Midnight and noon are where the 12-hour clock goes wrong; single-digit days
// and months show the padding; the year's last second and the next year's
// first show nothing carries over.
const Written kWritten[] = {
    {"en-US", {2026, 3, 5, 0, 0, 0}, "3/5/2026 12:00:00 AM"},
    {"en-US", {2026, 3, 5, 12, 0, 0}, "3/5/2026 12:00:00 PM"},
    {"en-US", {2026, 3, 5, 13, 7, 9}, "3/5/2026 1:07:09 PM"},
    {"en-US", {2026, 11, 25, 11, 59, 59}, "11/25/2026 11:59:59 AM"},
    {"en-US", {2026, 12, 31, 23, 59, 59}, "12/31/2026 11:59:59 PM"},
    {"en-US", {2027, 1, 1, 0, 0, 0}, "1/1/2027 12:00:00 AM"},
    {"en-GB", {2026, 3, 5, 0, 0, 0}, "05/03/2026 00:00:00"},
    {"en-GB", {2026, 3, 5, 12, 0, 0}, "05/03/2026 12:00:00"},
    {"en-GB", {2026, 3, 5, 13, 7, 9}, "05/03/2026 13:07:09"},
    {"en-GB", {2026, 12, 31, 23, 59, 59}, "31/12/2026 23:59:59"},
    {"en-GB", {2027, 1, 1, 0, 0, 0}, "01/01/2027 00:00:00"},
    {"de-DE", {2026, 3, 5, 0, 0, 0}, "05.03.2026 00:00:00"},
    {"de-DE", {2026, 3, 5, 12, 0, 0}, "05.03.2026 12:00:00"},
    {"de-DE", {2026, 3, 5, 13, 7, 9}, "05.03.2026 13:07:09"},
    {"de-DE", {2026, 12, 31, 23, 59, 59}, "31.12.2026 23:59:59"},
    {"de-DE", {2027, 1, 1, 0, 0, 0}, "01.01.2027 00:00:00"},
    {"fr-FR", {2026, 3, 5, 0, 0, 0}, "05/03/2026 00:00:00"},
    {"fr-FR", {2026, 3, 5, 13, 7, 9}, "05/03/2026 13:07:09"},
    {"fr-FR", {2026, 12, 31, 23, 59, 59}, "31/12/2026 23:59:59"},
    {"fr-FR", {2027, 1, 1, 0, 0, 0}, "01/01/2027 00:00:00"},
};

TEST(CultureText, FormatsAndParsesTheGeneralPattern) {
    for (const Written& w : kWritten) {
        const Culture c = culture(w.culture);
        EXPECT_EQ(c.format(w.t), w.text) << w.culture;
        // The optional from parse is compared with a plain LocalDateTime, and an empty optional
        // equals no value, so a refused text fails here as well as a misread one. In en-US, hour 0
        // must come back from "12:00:00 AM" and hour 13 from "1:07:09 PM".
        EXPECT_EQ(c.parse(w.text), w.t) << w.culture << " " << w.text;
    }
}

// Every hour of a leap year, offset so minutes and seconds vary too.
TEST(CultureText, EveryCultureReadsBackWhatItWrites) {
    for (const char* name : {"en-US", "en-GB", "de-DE", "fr-FR"}) {
        const Culture c = culture(name);
        const long long start = toSeconds({2024, 1, 1, 0, 0, 0});
        // A step of 3601 seconds moves on an hour and a second, so sample n lies n hours and n
        // seconds after New Year: sample 60 is 3 January, 12:01:00. That gives 8782 samples for
        // each culture, the last on 31 December at 23:26:21, with 29 February on the way.
        for (long long s = start; s < start + 366LL * 86400; s += 3601) {
            const LocalDateTime t = fromSeconds(s);
            // ASSERT stops at the first mismatch, where EXPECT could print thousands.
            ASSERT_EQ(c.parse(c.format(t)), t) << name << " " << c.format(t);
        }
    }
}

TEST(CultureText, ParseAcceptsPaddingAndMarkerCaseWhereThePatternAllows) {
    const Culture us = culture("en-US");
    EXPECT_EQ(us.parse("03/05/2026 01:07:09 pm"), (LocalDateTime{2026, 3, 5, 13, 7, 9}));
    // With the am marker an hour of 12 means 0, so 12:30 am is half past midnight. The date also
    // proves that 29 February is accepted in a leap year, the counterpart of the 2026 row rejected
    // below.
    EXPECT_EQ(us.parse("2/29/2024 12:30:00 am"), (LocalDateTime{2024, 2, 29, 0, 30, 0}));
}

TEST(CultureText, ParseRejectsAnythingOffPattern) {
    struct Bad {
        const char* culture;
        const char* text;
    };
    // Many rows depart from a valid text in a single way, so a failing row points at the rule that
    // broke. Several are valid in another culture: "3/5/2026 1:07:09 PM" is good en-US but must
    // fail as en-GB and fr-FR, which shows that parse does not fall back on other patterns. Spaces
    // before, after or doubled inside the text are refused too.
    const Bad cases[] = {
        {"en-US", ""},
        {"en-US", "garbage"},
        {"en-US", "05/03/2026 13:07:09"},   // en-GB text
        {"en-US", "2/30/2026 1:00:00 PM"},  // no such day
        {"en-US", "2/29/2026 1:00:00 PM"},  // not a leap year
        {"en-US", "13/1/2026 1:00:00 PM"},  // no 13th month
        {"en-US", "0/1/2026 1:00:00 PM"},
        {"en-US", "3/5/2026 13:00:00 PM"},  // past the 12-hour clock
        {"en-US", "3/5/2026 0:00:00 AM"},
        {"en-US", "3/5/2026 1:00:00"},  // no marker
        {"en-US", "3/5/2026 1:00:00 XM"},
        {"en-US", "3/5/26 1:00:00 PM"},   // two-digit year
        {"en-US", "3/5/2026 1:7:09 PM"},  // minutes need two digits
        {"en-US", "123/5/2026 1:00:00 PM"},
        {"en-US", "3/5/2026 1:00:00 PM extra"},
        {"en-US", "3/5/2026 1:00:00 PM "},
        {"en-US", " 3/5/2026 1:00:00 PM"},
        {"en-US", "3/5/2026  1:00:00 PM"},
        {"en-GB", "3/5/2026 1:07:09 PM"},  // en-US text
        {"en-GB", "5/3/2026 13:07:09"},    // day and month need two digits
        {"en-GB", "31/04/2026 10:00:00"},  // April has 30 days
        {"en-GB", "05/03/2026 24:00:00"},
        {"en-GB", "05/03/2026 10:60:00"},
        {"en-GB", "05/03/2026 10:00:60"},
        {"en-GB", "05/03/2026 10:00"},
        {"de-DE", "05/03/2026 10:00:00"},  // en-GB and fr-FR text
        {"de-DE", "05.03.2026 10:00:00 PM"},
        {"de-DE", "05.13.2026 10:00:00"},
        {"fr-FR", "05.03.2026 10:00:00"},  // de-DE text
        {"fr-FR", "3/5/2026 1:07:09 PM"},
    };
    for (const Bad& b : cases)
        EXPECT_EQ(culture(b.culture).parse(b.text), std::nullopt) << b.culture << " \"" << b.text << "\"";
}

TEST(CultureNames, ByNameTakesEitherSeparatorInAnyCase) {
    // name() gives the canonical spelling with a hyphen, whatever separator and case the lookup
    // was given.
    EXPECT_EQ(culture("en-US").name(), "en-US");
    EXPECT_EQ(culture("en_GB").name(), "en-GB");
    EXPECT_EQ(culture("de_de").name(), "de-DE");
    EXPECT_EQ(culture("FR-fr").name(), "fr-FR");
    // byName wants the whole name: a bare language, an encoding suffix or extra letters after a
    // known name all give nullopt. The looser matching of locale strings belongs to
    // fromEnvironment.
    for (const char* unknown : {"", "en", "it-IT", "de-DE.UTF-8", "en-USA"})
        EXPECT_EQ(Culture::byName(unknown), std::nullopt) << unknown;
    EXPECT_EQ(Culture().name(), "en-US");
}

TEST(CultureNames, FromEnvironmentUsesTheFirstVariableThatIsSet) {
    struct Case {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* expected;
    };
    // Null and empty both count as unset. From the value chosen, an encoding such as ".UTF-8" or a
    // modifier such as "@euro" is dropped, and a region without a culture of its own falls back on
    // the language: de_AT gives de-DE, en_AU gives en-US. When the language is unknown too the
    // result is en-US, and the later variables are not consulted.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en-US"},
        {"", "", "", "en-US"},
        {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
        {"", "", "de_DE.UTF-8", "de-DE"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},
        {"en_GB.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "en-GB"},
        {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "en-US"},  // a set LC_ALL wins even when it names no region
        {"POSIX", nullptr, nullptr, "en-US"},
        {"C.UTF-8", nullptr, nullptr, "en-US"},
        {nullptr, nullptr, "de_DE@euro", "de-DE"},
        {nullptr, nullptr, "de_AT.UTF-8", "de-DE"},
        {nullptr, nullptr, "fr_BE", "fr-FR"},
        {nullptr, nullptr, "en_AU.UTF-8", "en-US"},
        {nullptr, nullptr, "de", "de-DE"},
        {nullptr, nullptr, "it_IT.UTF-8", "en-US"},
        {nullptr, nullptr, "nonsense", "en-US"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture::fromEnvironment(c.lcAll, c.lcTime, c.lang).name(), c.expected)
            << (c.lcAll ? c.lcAll : "null") << " / " << (c.lcTime ? c.lcTime : "null") << " / "
            << (c.lang ? c.lang : "null");
    }
}

}  // namespace
}  // namespace tb
