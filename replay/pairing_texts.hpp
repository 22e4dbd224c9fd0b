#ifndef QUIMO_PAIRING_TEXTS_HPP
#define QUIMO_PAIRING_TEXTS_HPP

#include <cstddef>
#include <cstdint>

// Returns the announcement of the pairing code (seed_counts.hpp, below
// pairing_codes), NUL-terminated at the start of
// announcement_capacity bytes that may all be read, and sets *length to its
// length: composed the first time it is asked for, then kept, as a replay
// of many seconds or a list asks for each many times.
const char *pairing_text(std::uint8_t code, std::size_t *length);

#endif
