#ifndef QUIMO_CONSOLE_HPP
#define QUIMO_CONSOLE_HPP

#include <cstddef>

// The console pieces both programs share.

// Writes text and a newline to stdout and flushes it at once.
void write_line_now(const char *text);

// Reads stdin up to and including the next newline, or to its end, so that
// nothing of the typed line is left for whoever reads the terminal next.
void skip_line();

// Writes the size bytes of message to stderr in a single write, so that the
// lines of programs running side by side never mix.
void write_error(const char *message, std::size_t size);

// Closes stdout and returns 0, or, when any write to it was lost, writes
// "<program>: Ausgabe konnte nicht geschrieben werden" to stderr and
// returns 1.
int close_output(const char *program);

// The console's one piece that differs by system, in console_linux.cpp and
// console_windows.cpp: when the read from stdin that just failed only would
// have blocked (a descriptor left non-blocking by an earlier program), waits
// until stdin has input or reaches its end and returns true; otherwise
// returns false.
bool wait_when_input_would_block();

#endif
