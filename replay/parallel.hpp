#ifndef QUIMO_PARALLEL_HPP
#define QUIMO_PARALLEL_HPP

// Runs work(index, context) for every index from 0 to count - 1 at the same
// time, index 0 on the calling thread, and returns when all have returned;
// an index the system gives no thread of its own runs after index 0.
void run_in_parallel(unsigned count, void (*work)(unsigned, void *),
                     void *context);

#endif
