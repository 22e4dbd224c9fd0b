#ifndef QUIMO_CONSOLE_HPP
#define QUIMO_CONSOLE_HPP

#include <cstddef>

// The console pieces both programs share, with those that differ by system
// in console_linux.cpp, console_windows.cpp and console_web.cpp.

// Writes text and a newline to stdout at once, in one write when the line
// is short.
void write_line_now(const char *text);

// Writes the size bytes of data to stdout and returns true, or returns
// false when this or an earlier write to stdout failed: after the first
// failure nothing more goes out, so that what did is how the output starts.
bool write_output(const char *data, std::size_t size);

// True once a write to stdout has failed.
bool output_failed();

// Reads stdin up to and including the next newline, or to its end, so that
// nothing of the typed line is left for whoever reads the terminal next.
void skip_line();

// Writes the size bytes of message to stderr in a single write, so that the
// lines of programs running side by side never mix; each newline in it
// takes line_end_bytes there.
void write_error(const char *message, std::size_t size);

// Closes stdout and returns 0, or, when any write to it was lost, writes
// "<program>: Ausgabe konnte nicht geschrieben werden" to stderr and
// returns 1.
int close_output(const char *program);

// True where stdout is a regular file that takes larger batches of lines: on
// Linux, where each write to a file lands whole, in one piece, and mixes
// with no other program's; false elsewhere.
bool output_is_file();

// The bytes a line end takes as written: 1, or 2 where it goes out as CR LF.
extern const std::size_t line_end_bytes;

#endif
