#ifndef QUIMO_SYSTEM_HPP
#define QUIMO_SYSTEM_HPP

// What the programs need of the system beyond the console, with one source
// file per system; the same file answers the time library's local time
// (local_time.hpp).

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

#endif
