#include "system.hpp"

#include <emscripten.h>

namespace {

// The browser's own zone rules break the moment down, as Date does for the
// page's user; Date reaches 8.64e15 ms either side of 1970.
EM_JS(int, browser_local_time, (double seconds, int *fields), {
    var moment = new Date(seconds * 1000);
    if (isNaN(moment.getTime()))
        return 0;
    var at = fields >> 2;
    HEAP32[at] = moment.getFullYear();
    HEAP32[at + 1] = moment.getMonth() + 1;
    HEAP32[at + 2] = moment.getDate();
    HEAP32[at + 3] = moment.getHours();
    HEAP32[at + 4] = moment.getMinutes();
    HEAP32[at + 5] = moment.getSeconds();
    return 1;
});

constexpr std::int64_t date_reach = 8640000000000;

} // namespace

bool local_date_time(std::int64_t seconds, date_time *local) noexcept {
    if (seconds < -date_reach || seconds > date_reach)
        return false;
    int fields[6] = {};
    if (browser_local_time(static_cast<double>(seconds), fields) == 0)
        return false;
    local->year = fields[0];
    local->month = fields[1];
    local->day = fields[2];
    local->hour = fields[3];
    local->minute = fields[4];
    local->second = fields[5];
    return true;
}
