/*
 * Converts between calendar fields and a count of seconds by splitting at the day: <chrono>
 * relates dates to day numbers, and plain arithmetic handles the time of day. Spans are
 * differences of two such counts, so month lengths and leap years need no special care. Nothing
 * here checks its input on the way; isValid is the test to make before toSeconds.
 */
#include "platform/device/datetime.h"

#include <chrono>
#include <ctime>

namespace tb {

namespace {

constexpr long long kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given date, on the proleptic Gregorian calendar
// that <chrono> counts in.
long long daysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    return sys_days{date}.time_since_epoch().count();
}

struct CivilDate {
    int year;
    int month;
    int day;
};

CivilDate civilFromDays(long long days) {
    using namespace std::chrono;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Division in C++ truncates toward zero, which would put times before 1970 on the wrong day. Here
// -1 / 86400 gives -1, not 0.
long long floorDiv(long long a, long long b) {
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

LocalDateTime deviceLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // Without a local conversion the clock's UTC reading is used as if it were local.
    if (!localtime_r(&now, &parts)) return fromSeconds(static_cast<long long>(now));
    // tm counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValid(const LocalDateTime& t) {
    // A month outside 1-12 has 0 days, so no day passes and the month needs no test of its own.
    return t.day >= 1 && t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

long long toSeconds(const LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL + t.minute * 60LL + t.second;
}

LocalDateTime fromSeconds(long long seconds) {
    const long long days = floorDiv(seconds, kSecondsPerDay);
    // Flooring keeps this within 0 to 86399: -1 second is day -1 and second 86399, or 1969-12-31
    // 23:59:59.
    const long long secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate date = civilFromDays(days);
    return {date.year,
            date.month,
            date.day,
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60)};
}

TimeSpan between(const LocalDateTime& from, const LocalDateTime& to) { return {toSeconds(to) - toSeconds(from)}; }

}  // namespace tb
