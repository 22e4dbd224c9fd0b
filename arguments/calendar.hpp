#ifndef QUIMO_CALENDAR_HPP
#define QUIMO_CALENDAR_HPP

#include <cstddef>
#include <cstdint>

// A calendar date and time of day; month and day from 1, hour from 0.
struct date_time {
    std::int64_t year;
    int month, day, hour, minute, second;
};

// Room for "+HH:MM:SS" and its NUL.
inline constexpr std::size_t offset_text_capacity = 16;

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

// Sets *local to the local date and time of seconds in the time zone the C
// library uses; returns false when the local time is unknown.
bool local_date_time(std::int64_t seconds, date_time *local);

// Sets *offset to the local time's offset from UTC at seconds, in seconds;
// returns false when the local time is unknown.
bool local_offset(std::int64_t seconds, std::int64_t *offset);

// Writes offset as "+HH:MM", with ":SS" when it has seconds, at at and
// returns the end; no NUL.
char *put_offset(char *at, std::int64_t offset);

// Writes offset as "+HH:MM", with ":SS" when it has seconds, into text.
void format_offset(std::int64_t offset, char (&text)[offset_text_capacity]);

#endif
