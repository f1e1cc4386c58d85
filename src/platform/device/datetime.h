#pragma once
// Local wall-clock time as the player sees it. The cooldown timer stores one of
// these as text and measures how long ago it was, so what matters is plain
// calendar arithmetic: no time zones, no leap seconds, a proleptic Gregorian
// calendar (year 0 is 1 BC, as in ISO 8601) over the years -32767 to 32767
// that <chrono>'s civil calendar holds.
#include <compare>

namespace tb {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;

    // Fields run from the largest unit to the smallest, so member-wise order is
    // chronological order for valid values.
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// What the device clock says now, in its local time zone. The game reads
// the local time through its engine's Device, which a recorder or a replay
// can give a clock source of its own.
LocalDateTime deviceLocalNow();

// Where a Device reads the local date and time instead of the device clock
// (a recorder notes each reading, a replay feeds them back).
class LocalClockSource {
public:
    virtual ~LocalClockSource() = default;
    virtual LocalDateTime now() = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1-12
bool isValid(const LocalDateTime& t);

// Seconds since 1970-01-01 00:00:00 on the same wall clock (negative before).
// toSeconds expects a valid value; fromSeconds gives one for any second of
// those years.
long long toSeconds(const LocalDateTime& t);
LocalDateTime fromSeconds(long long seconds);

// A signed length of time. The components truncate toward zero, so a negative
// span has all its non-zero components negative: -1 h 30 min gives hours() -1
// and minutes() -30.
struct TimeSpan {
    long long totalSeconds = 0;

    int days() const { return static_cast<int>(totalSeconds / 86400); }
    int hours() const { return static_cast<int>(totalSeconds / 3600 % 24); }
    int minutes() const { return static_cast<int>(totalSeconds / 60 % 60); }
    int seconds() const { return static_cast<int>(totalSeconds % 60); }

    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// to - from: positive when `to` is later.
TimeSpan between(const LocalDateTime& from, const LocalDateTime& to);

}  // namespace tb
