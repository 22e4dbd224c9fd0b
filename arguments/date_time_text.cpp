#include "date_time_text.hpp"

#include "calendar.hpp"

#include <cstdio>

void format_local_date_time(std::uint64_t seconds,
                            char (&text)[date_time_text_capacity]) {
    const auto moment = static_cast<std::int64_t>(seconds);
    date_time local{};
    char offset[offset_text_capacity] = "Z";
    if (local_date_time(moment, &local)) {
        format_offset(utc_seconds(local) - moment, offset);
    } else {
        local = utc_date_time(moment);
    }
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%s",
                  static_cast<long long>(local.year), local.month, local.day,
                  local.hour, local.minute, local.second, offset);
}
