#pragma once

#include <functional>

namespace orvex {

// Calendar days as the ranking's calendar shows them: local days, counted
// by their own year, month and day, so the week asked of the server is the
// week of the day the player tapped whatever the time zone.
class WeekCalendar {
public:
    struct Day {
        int year = 1970;
        int month = 1; // 1 to 12
        int day = 1;
        bool operator==(const Day&) const = default;
    };

    // Today on the device's clock, in local time.
    static Day localToday();

    static bool leapYear(int year);
    static int daysInMonth(int year, int month);
    // 0 Sunday to 6 Saturday.
    static int weekday(const Day& day);
    // The day n days later (earlier for a negative n).
    static Day addDays(const Day& day, int n);
    static bool before(const Day& a, const Day& b);
    // The days of the months before, the day of the month and the weekday of
    // 1 January, over 7: it rises on every Saturday, 1 January lying in week 0
    // (week 1 when it is a Saturday). The game server numbers weeks the same way.
    static int getWeek(const Day& day);
    // The column of the day in a week beginning on Monday or on Sunday.
    static int column(const Day& day, bool mondayFirst);
};

} // namespace orvex
