#include "clock.hpp"

#include <time.h>

std::int64_t clock_seconds() noexcept {
    // CLOCK_REALTIME, not the coarse clock behind time(), which may still
    // show the last second for up to a tick.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}
