#ifndef QUIMO_DATE_TIME_TEXT_HPP
#define QUIMO_DATE_TIME_TEXT_HPP

#include <cstddef>
#include <cstdint>

// Room for "YYYY-MM-DDTHH:MM:SS+HH:MM:SS", with a year of up to 12 digits,
// and its NUL.
inline constexpr std::size_t date_time_text_capacity = 48;

// Writes the local date-time of seconds with its offset from UTC, such as
// "2026-12-20T20:15:00+01:00", into text; where the local time is unknown,
// the time in UTC with "Z". Returns the text's length.
std::size_t format_local_date_time(std::uint64_t seconds,
                                   char (&text)[date_time_text_capacity]);

#endif
