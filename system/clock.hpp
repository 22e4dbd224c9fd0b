#ifndef QUIMO_CLOCK_HPP
#define QUIMO_CLOCK_HPP

#include <cstdint>

// The real clock, with one source file per system.

// Returns the calendar second of the real clock now, in whole seconds since
// 1970-01-01 00:00:00 UTC: the second date shows, not that of a clock that
// moves only at the timer's tick, as time() on both systems may.
std::int64_t clock_seconds() noexcept;

#endif
