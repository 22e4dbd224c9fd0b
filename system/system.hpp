#ifndef QUIMO_SYSTEM_HPP
#define QUIMO_SYSTEM_HPP

#include <cstddef>
#include <cstdint>
#include <ctime>

// What the programs need of the system beyond the console, with one source
// file per system.

// Returns whether standard error is a terminal.
bool error_is_terminal();

// Replaces *count and *arguments with the command line as the system hands
// it over, each argument NUL-terminated: as given on Linux, in UTF-8 from
// the UTF-16 command line on Windows (see arguments_in_utf8).
void take_command_line(int *count, char ***arguments) noexcept;

// True where take_command_line gives UTF-8, so that a message can spell out
// characters rather than bytes.
extern const bool arguments_in_utf8;

// True when this process is the only one in its console window, as after a
// double-click that opened the window for it.
bool alone_in_console() noexcept;

// Breaks seconds since 1970-01-01 00:00:00 UTC down into the local time
// into *local, as the C library's localtime does: in the time zone the C
// library uses (TZ where set) on Linux, in the time zone setting on Windows,
// whatever TZ says; returns false when the local time is unknown.
bool local_time(std::int64_t seconds, std::tm *local) noexcept;

// Returns false when the local time zone cannot be read whole, which
// local_time would take as UTC or read its own way without a word: TZ set,
// also to nothing, to what names a broken zone file under TZDIR or the
// system's zone folder or by its path, or no file and no whole rule; or TZ
// unset and the system's zone file there but broken. *zone is then TZ's
// value, with *named_by_tz true, or the system's zone file's path. Returns
// true otherwise.
bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept;

#endif
