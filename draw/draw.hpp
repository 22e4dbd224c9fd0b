#ifndef QUIMO_DRAW_HPP
#define QUIMO_DRAW_HPP

#include <cstdint>

// The generator state is one word per thread, so that threads can draw side
// by side; each thread's state is 1 until its first call of rng_seed.

// Sets the generator state to seed; the state is 1 until the first call.
void rng_seed(std::uint32_t seed);

// Advances the state one step and returns bits 16 to 30 of it (0 to 32767).
std::int32_t rng_next();

// Advances the state exactly as steps calls of rng_next would, in a few
// multiplications whatever the count.
void rng_advance(std::uint64_t steps);

// Takes a limit greater than 0, steps the generator n + 3 times (n from 0 to
// 999, set by the first two outputs) and returns the last output mod limit.
std::int32_t draw_index(std::int32_t limit);

#endif
