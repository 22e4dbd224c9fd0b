#ifndef QUIMO_CONSOLE_HPP
#define QUIMO_CONSOLE_HPP

#include <cstddef>

// Writes text and a newline to stdout and flushes it.
void write_line(const char *text);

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

#endif
