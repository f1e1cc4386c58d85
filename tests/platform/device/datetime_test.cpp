/*
 * Checks the calendar arithmetic that turns date-times into seconds since 1970 and back, along
 * with validity, ordering, time spans and the device clock. Fixed instants anchor the conversion,
 * and a walk over four centuries then compares it day by day with a simple calendar kept by the
 * test. That calendar relies on daysInMonth, whose leap-year results have a test of their own. The
 * clock test changes the process-wide TZ variable and must put it back before other code reads
 * local time.
 */
#include "platform/device/datetime.h"
#include "print_datetime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tb {
namespace {

TEST(DateTimeSeconds, MatchesKnownInstants) {
    struct Case {
        LocalDateTime t;
        long long seconds;
    };
    // Second -1 must land on the last second of 1969; division that truncates toward zero would
    // put it on 1 January 1970. The rows in 1600, 2000 and 2400 sit in years divisible by 400,
    // where the century exception to leap years does not apply.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2026, 12, 31, 23, 59, 59}, 1798761599},
        {{1600, 1, 1, 0, 0, 0}, -11676096000},
        {{2400, 2, 29, 12, 0, 0}, 13574606400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toSeconds(c.t), c.seconds) << c.t.year << "-" << c.t.month << "-" << c.t.day;
        EXPECT_EQ(fromSeconds(c.seconds), c.t) << c.seconds;
    }
}

// Counts days one by one through four centuries with century and 400-year
// leap rules on both sides of 1970, so any slip in the day arithmetic shows.
TEST(DateTimeSeconds, EveryDayFollowsTheCalendar) {
    LocalDateTime expected{1800, 1, 1, 0, 0, 0};
    // Negative for 1800, but midnight is a whole multiple of 86400, so the division is exact and
    // its rounding does not matter.
    const long long first = toSeconds(expected) / 86400;
    for (long long day = first; expected.year < 2201; ++day) {
        // 45296 is 12:34:56 in seconds (43200 + 2040 + 56). A time inside the day shows that the
        // remainder is split correctly for days before 1970 as well, where the total is negative.
        ASSERT_EQ(fromSeconds(day * 86400 + 45296),
                  (LocalDateTime{expected.year, expected.month, expected.day, 12, 34, 56}));
        ASSERT_EQ(toSeconds(expected), day * 86400);
        // Carries by hand: 31 December becomes day 32, which exceeds 31, so the day returns to 1,
        // month 13 returns to 1 and the year goes up. The loop ends on reaching 2201, after 31
        // December 2200 has been checked.
        if (++expected.day > daysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2026));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 2), 28);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
    // A month outside 1 to 12 has length 0 rather than being an error, so no day number from 1 up
    // fits in it.
    EXPECT_EQ(daysInMonth(2026, 0), 0);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

TEST(DateTimeCalendar, ValidityChecksEveryField) {
    EXPECT_TRUE(isValid({2024, 2, 29, 23, 59, 59}));
    EXPECT_FALSE(isValid({2026, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(isValid({2026, 2, 30, 0, 0, 0}));
    EXPECT_FALSE(isValid({2026, 13, 1, 0, 0, 0}));
    EXPECT_FALSE(isValid({2026, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(isValid({2026, 1, 1, 24, 0, 0}));
    EXPECT_FALSE(isValid({2026, 1, 1, 0, 60, 0}));
    EXPECT_FALSE(isValid({2026, 1, 1, 0, 0, -1}));
}

TEST(DateTimeCompare, OrdersChronologically) {
    const LocalDateTime newYearsEve{2026, 12, 31, 23, 59, 59};
    const LocalDateTime newYear{2027, 1, 1, 0, 0, 0};
    EXPECT_LT(newYearsEve, newYear);
    // The earlier date has the larger day number, so a comparison that looked at days before
    // months would fail here.
    EXPECT_LT((LocalDateTime{2026, 1, 2, 0, 0, 0}), (LocalDateTime{2026, 2, 1, 0, 0, 0}));
    EXPECT_EQ(newYear, (LocalDateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_NE(newYear, newYearsEve);
}

TEST(TimeSpanComponents, SplitLikeAClockAndTruncateTowardZero) {
    struct Case {
        long long totalSeconds;
        int days, hours, minutes, seconds;
    };
    // The parts share the sign of the total and add up to it: -5400 seconds is -1 hour and -30
    // minutes, not -2 hours and +30 minutes as rounding down would give.
    const Case cases[] = {
        {0, 0, 0, 0, 0},         {5 * 3600 + 59 * 60, 0, 5, 59, 0},  {6 * 3600, 0, 6, 0, 0},
        {26 * 3600, 1, 2, 0, 0}, {-(3600 + 30 * 60), 0, -1, -30, 0}, {-(86400 + 2 * 3600 + 3 * 60 + 4), -1, -2, -3, -4},
        {-59, 0, 0, 0, -59},
    };
    for (const Case& c : cases) {
        const TimeSpan span{c.totalSeconds};
        EXPECT_EQ(span.days(), c.days) << c.totalSeconds;
        EXPECT_EQ(span.hours(), c.hours) << c.totalSeconds;
        EXPECT_EQ(span.minutes(), c.minutes) << c.totalSeconds;
        EXPECT_EQ(span.seconds(), c.seconds) << c.totalSeconds;
    }
}

TEST(TimeSpanBetween, IsLaterMinusEarlierAcrossMonthAndYearEnds) {
    const LocalDateTime lateEvening{2026, 12, 31, 22, 0, 0};
    const LocalDateTime earlyMorning{2027, 1, 1, 4, 0, 0};
    EXPECT_EQ(between(lateEvening, earlyMorning).totalSeconds, 6 * 3600);
    EXPECT_EQ(between(earlyMorning, lateEvening).totalSeconds, -6 * 3600);
    // The same two calendar dates are two days apart in 2024, because of 29 February, and one day
    // apart in 2026.
    EXPECT_EQ(between({2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}).days(), 2);
    EXPECT_EQ(between({2026, 2, 28, 0, 0, 0}, {2026, 3, 1, 0, 0, 0}).days(), 1);
}

// With the zone pinned to UTC the local clock must agree with the epoch count.
TEST(LocalNow, ReadsTheClockInTheLocalZone) {
    const char* oldZone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text getenv returned; afterwards the old
    // pointer is used just to tell set from unset.
    const std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    // The clock may tick between calls, so the reading is held between two others instead of being
    // compared for equality.
    const long long before = static_cast<long long>(std::time(nullptr));
    const long long now = toSeconds(deviceLocalNow());
    const long long after = static_cast<long long>(std::time(nullptr));
    // An unset TZ means the system's zone while an empty one means UTC, so the two cases are
    // restored differently. The tzset that follows makes the C library take up the restored value.
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace tb
