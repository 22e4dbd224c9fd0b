#ifndef QUIMO_PARALLEL_HPP
#define QUIMO_PARALLEL_HPP

#include <cstdint>

// What the tally needs of the system, with one source file per platform.

// Returns how many processors this process may run on, at least 1.
unsigned processor_count();

// Runs work(index, context) for every index from 0 to count - 1 at the same
// time, index 0 on the calling thread, and returns when all have returned;
// an index the system gives no thread of its own runs after index 0.
void run_in_parallel(unsigned count, void (*work)(unsigned, void *),
                     void *context);

// Returns whether standard error is a terminal.
bool error_is_terminal();

// Returns the milliseconds since some fixed moment, never going back.
std::uint64_t clock_ms();

#endif
