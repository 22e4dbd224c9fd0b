#ifndef QUIMO_CONSOLE_INTERNALS_HPP
#define QUIMO_CONSOLE_INTERNALS_HPP

#include <cstddef>

// What console.cpp asks of the console's file for each system
// (console_linux.cpp, console_windows.cpp, console_web.cpp); private to
// the console library.

// When the read from stdin that just failed only would have blocked (a
// descriptor left non-blocking by an earlier program), waits until stdin has
// input or reaches its end and returns true; otherwise returns false.
bool wait_when_input_would_block();

// Writes the size bytes of data to stdout (stream 1) or stderr (stream 2)
// whole and returns true, or returns false once a write fails. It waits
// while the stream would block, goes on after a partial or interrupted
// write, and where the stream is a regular file holds the interrupts off
// until the write is done, so that a file ends on a line end whatever
// interrupt stops the program.
bool write_whole(int stream, const char *data, std::size_t size);

#endif
