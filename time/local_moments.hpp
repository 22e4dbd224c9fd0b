#ifndef QUIMO_LOCAL_MOMENTS_HPP
#define QUIMO_LOCAL_MOMENTS_HPP

#include "calendar.hpp"

#include <cstdint>

// What the local time (local_time.hpp) gives between fields and seconds.

// Sets *offset to the local time's offset from UTC at seconds, in seconds;
// returns false when the local time is unknown.
bool local_offset(std::int64_t seconds, std::int64_t *offset);

// The moments at which the local clock showed some fields, earliest first,
// with their offsets, and the offsets a day either side of them.
struct local_matches {
    bool known; // false when the local time is unknown
    int count;  // 0 (skipped), 1 or 2 (gone through twice)
    std::int64_t seconds[2];
    std::int64_t offsets[2];
    std::int64_t offset_before;
    std::int64_t offset_after;
};

// Returns the moments at which the local clock showed fields.
local_matches find_local_matches(const date_time &fields);

#endif
