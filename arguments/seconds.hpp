#ifndef QUIMO_SECONDS_HPP
#define QUIMO_SECONDS_HPP

#include <cstdint>

inline constexpr std::uint64_t largest_seconds = 9223372036854775807u;

// Reads text as decimal digits from 0 to largest_seconds into *seconds and
// returns nullptr, or returns what is wrong with it, in German, and leaves
// *seconds alone.
const char *read_seconds(const char *text, std::uint64_t *seconds);

#endif
