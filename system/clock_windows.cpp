#include "clock.hpp"

#include <windows.h>

std::int64_t clock_seconds() noexcept {
    // The precise time, not the one that moves only at the timer's tick,
    // which the C runtime's time() reads.
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const std::uint64_t ticks =
        std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
    // 100 ns ticks since 1601-01-01, 11644473600 s before 1970-01-01.
    return static_cast<std::int64_t>(ticks / 10000000u) - 11644473600;
}
