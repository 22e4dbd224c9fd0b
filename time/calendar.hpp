#ifndef QUIMO_CALENDAR_HPP
#define QUIMO_CALENDAR_HPP

#include <cstdint>

// A calendar date and time of day; month and day from 1, hour from 0.
struct date_time {
    std::int64_t year;
    int month, day, hour, minute, second;
};

inline constexpr std::int64_t seconds_per_day = 86400;

// Returns whether year is a leap year of the Gregorian calendar.
bool is_leap_year(std::int64_t year);

// Returns the days of month (1 to 12) in year.
int days_in_month(std::int64_t year, int month);

// Seconds since 1970-01-01 00:00:00 UTC of the given date and time of day
// read as UTC; negative before 1970.
std::int64_t utc_seconds(const date_time &fields);

// The date and time of day in UTC of seconds from 0, the inverse of
// utc_seconds.
date_time utc_date_time(std::int64_t seconds);

#endif
