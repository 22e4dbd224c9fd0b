#ifndef QUIMO_DATE_TIME_HPP
#define QUIMO_DATE_TIME_HPP

#include "calendar.hpp"

#include <cstddef>
#include <cstdint>

// Room for any problem read_date_time_argument reports, with its NUL.
inline constexpr std::size_t date_time_problem_capacity = 384;

// True when text holds a ".", "-" or ":", so that it is read as a date-time
// (or refused naming the forms there are) rather than as seconds.
bool looks_like_date_time(const char *text);

// What read_date_time_argument found.
struct date_time_argument {
    bool read; // false: problem tells what is wrong
    std::uint64_t seconds;
    bool local;           // read in the local time zone, at no offset given
    bool to_the_minute;   // ":SS" left off
    bool zone_unreadable; // the problem is that the local zone is unreadable
    char problem[date_time_problem_capacity];
    // As resolve_date_time gives them: both moments of a local time that the
    // clocks went through twice.
    bool twice;
    std::uint64_t twice_seconds[2];
};

// Reads text as YYYY-MM-DDTHH:MM:SS, DD.MM.YYYYTHH:MM:SS or either with a
// space for the T (":SS" may be left off), in local time or, with a
// trailing "Z" or "+HH:MM"/"-HH:MM" (":SS" after it as a zone's offset may
// have), at that offset from UTC, telling how it was read, or what is wrong,
// in German. A local time that the clocks skipped or went through twice is
// refused, as is any local time while TZ names no zone that can be read,
// and a time of day alone, with today's date suggested. It takes the three
// steps below.
date_time_argument read_date_time_argument(const char *text);

// When date is a date alone and time a time of day alone, as a shell
// splits an unquoted date-time, writes into problem that they belong
// quoted into one argument and returns it; otherwise returns nullptr.
const char *split_date_time(const char *date, const char *time,
                            char (&problem)[date_time_problem_capacity]);

// A date-time's text read into its fields, or what is wrong with the text.
struct parsed_date_time {
    const char *problem; // nullptr when the text has the form
    date_time fields;
    bool at_offset;     // "Z" or an offset ended the text
    bool to_the_minute; // ":SS" left off
    bool time_alone;    // a time of day without a date: problem says so
    int offset_sign;    // 1 or -1
    int offset_hours, offset_minutes, offset_seconds;
};

// Step 1: reads the form of text, without checking the calendar.
parsed_date_time parse_date_time(const char *text);

// Step 2: returns what is wrong with the year, the day, the time of day or
// the offset of parsed (whose problem is nullptr), or nullptr when they
// exist.
const char *validate_date_time(const parsed_date_time &parsed);

// The seconds a date-time stands for, or what keeps it from standing for
// one.
struct resolved_date_time {
    bool resolved;
    std::uint64_t seconds;
    bool zone_unreadable; // TZ names no zone that can be read
    char problem[date_time_problem_capacity];
    // For a local time that the clocks went through twice, from 1970 on:
    // both moments, the earlier first, for a caller to offer as a choice.
    bool twice;
    std::uint64_t twice_seconds[2];
};

// Step 3: the seconds of valid fields at their offset or, without one, in
// the local time zone, refusing a local time that does not exist, exists
// twice or is unknown, one in a zone that cannot be read, and a moment
// before 1970.
resolved_date_time resolve_date_time(const parsed_date_time &parsed);

#endif
