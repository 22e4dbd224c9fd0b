#ifndef QUIMO_DATE_TIME_TEXT_HPP
#define QUIMO_DATE_TIME_TEXT_HPP

#include "calendar.hpp"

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

// A date-time text as format_local_date_time writes it, with what it was
// made of, so that the next second's text can be made from it.
struct local_date_time_text {
    char text[date_time_text_capacity];
    std::size_t length;
    std::size_t seconds_at; // where the seconds' two digits are
    std::uint64_t seconds;
    date_time shown;
    bool known;
    bool made;
};

// Sets *written to format_local_date_time's text of seconds. Where it held
// the text of the second before and the time shown only moved on by that
// second within its minute, the offset is the same too, and only the
// seconds' two digits are written: a listing writes a text a second.
void format_next_local_date_time(std::uint64_t seconds,
                                 local_date_time_text *written);

#endif
