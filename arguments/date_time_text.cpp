#include "date_time_text.hpp"

#include "calendar.hpp"
#include "decimal.hpp"

std::size_t format_local_date_time(std::uint64_t seconds,
                                   char (&text)[date_time_text_capacity]) {
    const auto moment = static_cast<std::int64_t>(seconds);
    date_time local;
    const bool known = local_date_time(moment, &local);
    if (!known)
        local = utc_date_time(moment);
    // YYYY-MM-DDTHH:MM:SS, the year of at least four digits, by hand: a
    // listing writes one a line, and printf's machinery took most of its
    // time.
    char *at = text;
    if (local.year >= 0) {
        at = put_decimal(at, static_cast<std::uint64_t>(local.year), 4);
    } else {
        *at++ = '-';
        at = put_decimal(at, static_cast<std::uint64_t>(-local.year), 3);
    }
    const auto put_field = [&at](char before, int field) {
        *at++ = before;
        at = put_decimal(at, static_cast<std::uint64_t>(field), 2);
    };
    put_field('-', local.month);
    put_field('-', local.day);
    put_field('T', local.hour);
    put_field(':', local.minute);
    put_field(':', local.second);
    if (known)
        at = put_offset(at, utc_seconds(local) - moment);
    else
        *at++ = 'Z';
    *at = '\0';
    return static_cast<std::size_t>(at - text);
}
