#ifndef QUIMO_DATE_TIME_HPP
#define QUIMO_DATE_TIME_HPP

#include "system.hpp"

#include <cstddef>
#include <cstdint>

// Room for any problem read_date_time reports, with its NUL.
inline constexpr std::size_t date_time_problem_capacity = 192;
// Room for "YYYY-MM-DDTHH:MM:SS+HH:MM:SS", with a year of up to 12 digits,
// and its NUL.
inline constexpr std::size_t date_time_text_capacity = 48;

// True when text starts as a date does ("YYYY-"), so that it is read as a
// date-time rather than as seconds.
bool looks_like_date_time(const char *text);

// Seconds since 1970-01-01 00:00:00 UTC of the given date and time of day
// read as UTC; negative before 1970.
std::int64_t utc_seconds(const date_time &fields);

// Reads text as YYYY-MM-DDTHH:MM:SS or YYYY-MM-DD HH:MM:SS (":SS" may be
// left off), in local time or, with a trailing "Z" or "+HH:MM"/"-HH:MM", at
// that offset from UTC, into *seconds and returns true; otherwise writes
// what is wrong, in German, into problem and returns false. A local time
// that the clocks skipped or went through twice is refused.
bool read_date_time(const char *text, std::uint64_t *seconds,
                    char (&problem)[date_time_problem_capacity]);

// Writes the local date-time of seconds with its offset from UTC, such as
// "2026-12-20T20:15:00+01:00", into text; where the local time is unknown,
// the time in UTC with "Z".
void format_local_date_time(std::uint64_t seconds,
                            char (&text)[date_time_text_capacity]);

#endif
