/*
 * Turns a millisecond timestamp into a UTC date and derives weekday, day of the year and week from
 * it. All of them go through one count of days since 1 January 1970, so leap years matter only in
 * the two conversion helpers.
 */
#include "server/lobby/Calendar.h"

namespace server {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Howard Hinnant's civil-date conversions, exact over the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts a leap day at the very end; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

Calendar::Day civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const auto y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

} // namespace

Calendar::Day Calendar::fromEpochMs(std::int64_t ms) {
    // Rounds down before 1970 too: -1 ms gives day -1, 31 December 1969, where plain division
    // would give day 0.
    const std::int64_t days = ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
    return civilFromDays(days);
}

std::int64_t Calendar::dayNumber(const Day& day) {
    return daysFromCivil(day.year, static_cast<unsigned>(day.month), static_cast<unsigned>(day.day));
}

int Calendar::weekday(const Day& day) {
    // 1 January 1970 was a Thursday.
    const auto n = dayNumber(day);
    // The added 7 lifts the negative remainder of earlier days: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // a Wednesday.
    return static_cast<int>(((n % 7) + 7 + 4) % 7);
}

int Calendar::dayOfYear(const Day& day) {
    return static_cast<int>(dayNumber(day) - dayNumber({day.year, 1, 1})) + 1;
}

int Calendar::week(const Day& day) {
    // The number steps up on Saturdays, so a year that begins on a Saturday starts at week 1.
    return (dayOfYear(day) + weekday({day.year, 1, 1})) / 7;
}

} // namespace server
