#ifndef QUIMO_DRAW_HPP
#define QUIMO_DRAW_HPP

#include <cstdint>

// The process has one generator state, a plain word that holds 1 until the
// first call of rng_seed; only rng_seed and rng_next read or change it.

// Sets the generator state to seed.
void rng_seed(std::uint32_t seed);

// Advances the state one step and returns bits 16 to 30 of it (0 to 32767).
std::int32_t rng_next();

// Takes a limit greater than 0, calls rng_next twice to get a and b, then
// n + 1 more times, n = (a * a + b + 59) mod 1000, and returns the last
// output mod limit.
std::int32_t draw_index(std::int32_t limit);

#endif
