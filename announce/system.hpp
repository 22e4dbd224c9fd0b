#ifndef QUIMO_SYSTEM_HPP
#define QUIMO_SYSTEM_HPP

#include <cstdint>

// The few things the programs need that each system does its own way.

// When the read from stdin that just failed only would have blocked (a
// descriptor left non-blocking by an earlier program), waits until stdin has
// input or reaches its end and returns true; otherwise returns false.
bool wait_when_input_would_block();

// Replaces *count and *arguments with the command line as the system hands
// it over, each argument NUL-terminated: as given on POSIX, in UTF-8 from
// the UTF-16 command line on Windows (see arguments_in_utf8).
void take_command_line(int *count, char ***arguments) noexcept;

// True where take_command_line gives UTF-8, so that a message can spell out
// characters rather than bytes.
extern const bool arguments_in_utf8;

// True when this process is the only one in its console window, as after a
// double-click that opened the window for it.
bool alone_in_console() noexcept;

// A calendar date and time of day; month and day from 1, hour from 0.
struct date_time {
    std::int64_t year;
    int month, day, hour, minute, second;
};

// Breaks seconds since 1970-01-01 00:00:00 UTC down into the local time of
// the time zone the C library uses (TZ where set) into *local; returns false
// when the C library cannot.
bool local_date_time(std::int64_t seconds, date_time *local) noexcept;

#endif
