#include "system.hpp"

#include "local_time.hpp"

#include <emscripten.h>

#include <climits>

// The browser as a system, for the offline page: one thread, no terminal,
// no interrupts and no command line; the local time from the browser's own
// zone rules.

namespace {

// Date breaks the moment down as the page's user sees the clock. It reaches
// 8.64e15 ms either side of 1970, so the seconds fit a double exactly.
EM_JS(int, browser_local_time, (double seconds, int *fields), {
    var moment = new Date(seconds * 1000);
    if (isNaN(moment.getTime()))
        return 0;
    var at = fields >> 2;
    HEAP32[at] = moment.getFullYear();
    HEAP32[at + 1] = moment.getMonth();
    HEAP32[at + 2] = moment.getDate();
    HEAP32[at + 3] = moment.getHours();
    HEAP32[at + 4] = moment.getMinutes();
    HEAP32[at + 5] = moment.getSeconds();
    return 1;
});

constexpr std::int64_t date_reach = 8640000000000;

// The calendar and the zones' lasting rules repeat every 400 years, 146097
// days, which is how a C library's localtime sees the years past Date's
// reach.
constexpr std::int64_t cycle_seconds = 146097LL * 86400;
constexpr std::int64_t cycle_years = 400;

} // namespace

bool error_is_terminal() {
    return false;
}

void take_command_line(int *, char ***) noexcept {}

// The page hands its texts over from JavaScript strings, in UTF-8.
const bool arguments_in_utf8 = true;

bool alone_in_console() noexcept {
    return false;
}

bool local_date_time(std::int64_t seconds, date_time *local) noexcept {
    std::int64_t cycles = 0;
    if (seconds > date_reach)
        cycles = (seconds - date_reach) / cycle_seconds + 1;
    else if (seconds < -date_reach)
        cycles = -((-date_reach - seconds) / cycle_seconds + 1);
    int fields[6] = {};
    if (browser_local_time(
            static_cast<double>(seconds - cycles * cycle_seconds), fields) == 0)
        return false;
    // No year past those the C library's localtime reaches, as on Linux.
    const std::int64_t year = fields[0] + cycles * cycle_years;
    if (year - 1900 > INT_MAX || year - 1900 < INT_MIN)
        return false;
    *local = {year, fields[1] + 1, fields[2], fields[3], fields[4], fields[5]};
    return true;
}

// The browser always knows its zone.
bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept {
    *zone = nullptr;
    *named_by_tz = false;
    return true;
}
