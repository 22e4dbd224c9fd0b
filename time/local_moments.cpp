#include "local_moments.hpp"

#include "local_time.hpp"

#include <utility>

bool local_offset(std::int64_t seconds, std::int64_t *offset) {
    date_time local{};
    if (!local_date_time(seconds, &local))
        return false;
    *offset = utc_seconds(local) - seconds;
    return true;
}

// A zone changes its offset at most once within a day either side, so the
// offsets a day before, at and a day after cover every way the time could
// be meant.
local_matches find_local_matches(const date_time &fields) {
    local_matches matches{};
    const std::int64_t wall = utc_seconds(fields);
    std::int64_t probes[3];
    for (int i = 0; i < 3; ++i) {
        if (!local_offset(wall + (i - 1) * seconds_per_day, &probes[i]))
            return matches;
    }
    matches.offset_before = probes[0];
    matches.offset_after = probes[2];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t candidate = wall - probes[i];
        std::int64_t offset = 0;
        if (!local_offset(candidate, &offset))
            return matches;
        if (offset != probes[i])
            continue;
        bool seen = false;
        for (int j = 0; j < matches.count; ++j)
            seen = seen || matches.seconds[j] == candidate;
        if (seen || matches.count == 2)
            continue;
        matches.seconds[matches.count] = candidate;
        matches.offsets[matches.count] = offset;
        ++matches.count;
    }
    if (matches.count == 2 && matches.seconds[0] > matches.seconds[1]) {
        std::swap(matches.seconds[0], matches.seconds[1]);
        std::swap(matches.offsets[0], matches.offsets[1]);
    }
    matches.known = true;
    return matches;
}
