#include "date_time_text.hpp"

#include "decimal.hpp"
#include "local_time.hpp"
#include "offset_text.hpp"

namespace {

// Writes shown, the date-time of moment, as format_local_date_time does;
// returns the length and sets *seconds_at to where its seconds' digits are.
std::size_t compose_date_time(std::int64_t moment, const date_time &shown,
                              bool known, char (&text)[date_time_text_capacity],
                              std::size_t *seconds_at) {
    // YYYY-MM-DDTHH:MM:SS, the year of at least four digits, by hand: a
    // listing writes one a line, and printf's machinery took most of its
    // time.
    char *at = text;
    if (shown.year >= 0) {
        at = put_decimal(at, static_cast<std::uint64_t>(shown.year), 4);
    } else {
        *at++ = '-';
        at = put_decimal(at, static_cast<std::uint64_t>(-shown.year), 3);
    }
    const auto put_field = [&at](char before, int field) {
        *at++ = before;
        at = put_decimal(at, static_cast<std::uint64_t>(field), 2);
    };
    put_field('-', shown.month);
    put_field('-', shown.day);
    put_field('T', shown.hour);
    put_field(':', shown.minute);
    *seconds_at = static_cast<std::size_t>(at - text) + 1;
    put_field(':', shown.second);
    if (known)
        at = put_offset(at, utc_seconds(shown) - moment);
    else
        *at++ = 'Z';
    *at = '\0';
    return static_cast<std::size_t>(at - text);
}

// The date-time that seconds is shown as: local where it is known, else
// UTC.
date_time shown_date_time(std::int64_t moment, bool *known) {
    date_time shown;
    *known = local_date_time(moment, &shown);
    if (!*known)
        shown = utc_date_time(moment);
    return shown;
}

bool same_minute(const date_time &a, const date_time &b) {
    return a.year == b.year && a.month == b.month && a.day == b.day &&
           a.hour == b.hour && a.minute == b.minute;
}

} // namespace

std::size_t format_local_date_time(std::uint64_t seconds,
                                   char (&text)[date_time_text_capacity]) {
    const auto moment = static_cast<std::int64_t>(seconds);
    bool known = false;
    const date_time shown = shown_date_time(moment, &known);
    std::size_t seconds_at = 0;
    return compose_date_time(moment, shown, known, text, &seconds_at);
}

void format_next_local_date_time(std::uint64_t seconds,
                                 local_date_time_text *written) {
    const auto moment = static_cast<std::int64_t>(seconds);
    bool known = false;
    const date_time shown = shown_date_time(moment, &known);
    // Shown one second on in the same minute, seconds moved on by one: the
    // offset, shown minus seconds, is unchanged.
    const bool one_on = written->made && seconds == written->seconds + 1 &&
                        known == written->known &&
                        same_minute(shown, written->shown) &&
                        shown.second == written->shown.second + 1;
    written->seconds = seconds;
    written->shown = shown;
    written->known = known;
    written->made = true;
    if (one_on)
        (void)put_decimal(written->text + written->seconds_at,
                          static_cast<std::uint64_t>(shown.second), 2);
    else
        written->length = compose_date_time(moment, shown, known, written->text,
                                            &written->seconds_at);
}
