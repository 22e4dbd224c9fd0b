#ifndef QUIMO_SYSTEM_HPP
#define QUIMO_SYSTEM_HPP

#include <cstddef>
#include <cstdint>

// What the programs need of the system, with one source file per platform.

// Returns how many processors this process may run on, at least 1.
unsigned processor_count();

// A thread started by start_thread.
struct system_thread;

// Starts run(context) on a thread of its own and returns it, or returns
// nullptr when the system gives no thread.
system_thread *start_thread(void (*run)(void *), void *context);

// Waits until thread's run has returned, then frees thread.
void join_thread(system_thread *thread);

// Returns whether standard error is a terminal.
bool error_is_terminal();

// Returns how many columns the terminal on standard error has, or 0 when
// that is not known.
unsigned error_terminal_width();

// Returns the milliseconds since some fixed moment, never going back.
std::uint64_t clock_ms();

// From now on, an interrupt (Ctrl-C; on POSIX also SIGTERM) first writes the
// size bytes of text to stderr, then ends the program as the interrupt would
// have; size 0 writes nothing. text must stay valid until the next call.
void wipe_on_interrupt(const char *text, std::size_t size);

// The closing lines of replay's --help: how this system's own tools tell the
// seconds of a clock time. A null pointer ends the table.
extern const char *const seconds_hint_lines[];

#endif
