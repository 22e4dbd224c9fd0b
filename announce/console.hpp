#ifndef QUIMO_CONSOLE_HPP
#define QUIMO_CONSOLE_HPP

// Writes text and a newline to stdout and flushes it.
void write_line(const char *text);

// Reads stdin up to and including the next newline, or to its end, so that
// nothing of the typed line is left for whoever reads the terminal next.
void skip_line();

// Closes stdout and returns 0, or, when any write to it was lost, writes the
// error line to stderr and returns 1.
int close_output();

#endif
