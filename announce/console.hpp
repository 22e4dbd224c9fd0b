#ifndef QUIMO_CONSOLE_HPP
#define QUIMO_CONSOLE_HPP

// Writes text and a newline to stdout and flushes it.
void write_line(const char *text);

// Closes stdout and returns 0, or, when any write to it was lost, writes the
// error line to stderr and returns 1.
int close_output();

#endif
