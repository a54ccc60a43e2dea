#pragma once

#include <cstdint>

namespace server {

// Calendar days in UTC, and the week number as the client counts it, so a
// weekly ranking row lands in the week the ranking screen asks for.
class Calendar {
public:
    struct Day {
        int year = 1970;
        int month = 1; // 1 to 12
        int day = 1;   // 1 to 31
        bool operator==(const Day&) const = default;
    };

    static Day fromEpochMs(std::int64_t ms);
    // Days since 1 January 1970; consecutive days differ by one.
    static std::int64_t dayNumber(const Day& day);
    // 0 Sunday to 6 Saturday.
    static int weekday(const Day& day);
    static int dayOfYear(const Day& day); // 1-based
    // (day of year + weekday of 1 January) / 7: 1 Jan 2015 is week 0, 3 Jan 2015 week 1.
    static int week(const Day& day);
};

} // namespace server
