/*
 * Turns calendar dates into a running day count and back, so that stepping, ordering and weekdays
 * become integer arithmetic. addDays goes through both conversions, and before and weekday need
 * the first alone. Weekday in turn feeds getWeek and column. Nothing is stored between calls, and
 * only localToday reads the clock.
 */
#include "orvex/views/WeekCalendar.h"

#include <ctime>

namespace orvex {

namespace {

// Days from 1 January 1970 (a Thursday) to the day.
long long dayNumber(const WeekCalendar::Day& d) {
    // Howard Hinnant's days-from-civil.
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    // Division truncates towards zero, so negative years are shifted first: year -1 gives era -1
    // and yoe 399, not era 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counting months from March (0) to February (11) puts the leap day last in the shifted year.
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

WeekCalendar::Day fromDayNumber(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The corrections take out leap days before dividing: doe 1460 is a 29 February, and (1460 -
    // 1) / 365 keeps it in year 3.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

} // namespace

WeekCalendar::Day WeekCalendar::localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool WeekCalendar::leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int WeekCalendar::daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : lengths[(month - 1) % 12];
}

int WeekCalendar::weekday(const Day& day) {
    // Day 0 was a Thursday, hence the 4. The 7 lifts a negative remainder: day -1 gives (-1 + 7 +
    // 4) % 7 = 3, Wednesday.
    return static_cast<int>(((dayNumber(day) % 7) + 7 + 4) % 7);
}

WeekCalendar::Day WeekCalendar::addDays(const Day& day, int n) {
    return fromDayNumber(dayNumber(day) + n);
}

bool WeekCalendar::before(const Day& a, const Day& b) {
    return dayNumber(a) < dayNumber(b);
}

int WeekCalendar::getWeek(const Day& day) {
    int n = day.day + weekday({day.year, 1, 1});
    for (int m = 1; m < day.month; ++m) {
        n += daysInMonth(day.year, m);
    }
    // For 9 March 2024, 9 + 1 (a Monday) + 31 + 29 = 70, so week 10.
    return n / 7;
}

int WeekCalendar::column(const Day& day, bool mondayFirst) {
    const int w = weekday(day);
    return mondayFirst ? (w + 6) % 7 : w;
}

} // namespace orvex
