/*
 * Converts between date-time text and seconds since 1970 in UTC. Both directions rest on
 * utc_seconds, which knows no zone: an offset is found by asking local_date_time what the clock
 * shows at a moment, reading that as UTC and subtracting the moment. Reading checks the form
 * first, then the range of each field, and only then calculates. Text without an offset goes
 * through local_candidates and is accepted only if exactly one moment fits.
 */
#include "date_time.hpp"

#include "seconds.hpp"

#include <cstdio>
#include <utility>

namespace {

constexpr std::int64_t seconds_per_day = 86400;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads count digits at *at into *value and moves past them.
bool read_digits(const char **at, int count, int *value) {
    *value = 0;
    for (int i = 0; i < count; ++i, ++*at) {
        // The closing NUL is no digit either, so a text that is too short ends the read here and
        // nothing past it is touched.
        if (!is_digit(**at))
            return false;
        *value = *value * 10 + (**at - '0');
    }
    return true;
}

// On a mismatch *at stays where it was, so a caller can try another character at the same place,
// as with 'T' or a space.
bool read_char(const char **at, char expected) {
    if (**at != expected)
        return false;
    ++*at;
    return true;
}

bool is_leap(std::int64_t year) {
    // So 2000 is a leap year and 2100 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table.
int days_in_month(std::int64_t year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The inverse of utc_seconds, for seconds from 0.
date_time utc_date_time(std::int64_t seconds) {
    // Counts days from 1 March of year 0, so that a leap day is the last day of its year. Second 0
    // is day 719468: era 4, day 135080 of it.
    const std::int64_t days = seconds / seconds_per_day + 719468;
    const std::int64_t rest = seconds % seconds_per_day;
    const std::int64_t era = days / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    // The corrections take out the leap days before dividing by 365. The era's last day, 146096,
    // gives 145999 / 365 = 399; without them it would give year 400, which is in the next era.
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 -
         day_of_era / 146096) /
        365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months count from March as 0. For second 0, day_of_year is 306 and month is 10, which
    // becomes January, day 1.
    const std::int64_t month = (5 * day_of_year + 2) / 153;
    date_time fields{};
    fields.day = static_cast<int>(day_of_year - (153 * month + 2) / 5 + 1);
    fields.month = static_cast<int>(month < 10 ? month + 3 : month - 9);
    // January and February end a year that began in March, so they belong to the next calendar
    // year: 369 + 1600 + 1 = 1970.
    fields.year = year_of_era + era * 400 + (fields.month <= 2 ? 1 : 0);
    fields.hour = static_cast<int>(rest / 3600);
    fields.minute = static_cast<int>(rest / 60 % 60);
    fields.second = static_cast<int>(rest % 60);
    return fields;
}

// The local time's offset from UTC at seconds, or false when unknown.
bool local_offset(std::int64_t seconds, std::int64_t *offset) {
    date_time local{};
    if (!local_date_time(seconds, &local))
        return false;
    *offset = utc_seconds(local) - seconds;
    return true;
}

// Writes "+HH:MM", with ":SS" when the offset has seconds, into text.
void format_offset(std::int64_t offset, char (&text)[16]) {
    const char sign = offset < 0 ? '-' : '+';
    // Splitting the magnitude keeps the sign out of the fields: -5400 gives "-01:30".
    const std::int64_t size = offset < 0 ? -offset : offset;
    const int hours = static_cast<int>(size / 3600);
    const int minutes = static_cast<int>(size / 60 % 60);
    const int seconds = static_cast<int>(size % 60);
    if (seconds != 0)
        std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, hours,
                      minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%c%02d:%02d", sign, hours, minutes);
}

// Finds the seconds at which the local clock showed fields: *found is how
// many (0 to 2), earliest first, with their offsets. A zone changes its
// offset at most once within a day either side, so the offsets a day
// before, at and a day after cover every way the time could be meant.
// Returns false when the local time is unknown.
bool local_candidates(const date_time &fields, std::int64_t (&seconds)[2],
                      std::int64_t (&offsets)[2], int *found,
                      std::int64_t (&around)[2]) {
    // The moment meant is wall minus the offset in force then, which isn't known yet; wall itself
    // is only near enough to probe around.
    const std::int64_t wall = utc_seconds(fields);
    std::int64_t probes[3];
    for (int i = 0; i < 3; ++i) {
        if (!local_offset(wall + (i - 1) * seconds_per_day, &probes[i]))
            return false;
    }
    // Kept for the message about a skipped time, which names the offsets before and after the
    // change.
    around[0] = probes[0];
    around[1] = probes[2];
    *found = 0;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t candidate = wall - probes[i];
        std::int64_t offset = 0;
        if (!local_offset(candidate, &offset))
            return false;
        // A candidate counts only if its own offset is the one it was made with. If the clock goes
        // from 02:00 at +01:00 to 03:00 at +02:00, 02:30 gives 01:30 UTC, where +02:00 holds
        // already, and 00:30 UTC, where +01:00 still holds, so neither counts.
        if (offset != probes[i])
            continue;
        bool known = false;
        // Away from a change the three probes agree and give the same moment three times; it is to
        // be counted once.
        for (int j = 0; j < *found; ++j)
            known = known || seconds[j] == candidate;
        if (known || *found == 2)
            continue;
        seconds[*found] = candidate;
        offsets[*found] = offset;
        ++*found;
    }
    // The refusal of a doubled time says which offset came first, so the moments are put in order
    // and their offsets move with them.
    if (*found == 2 && seconds[0] > seconds[1]) {
        std::swap(seconds[0], seconds[1]);
        std::swap(offsets[0], offsets[1]);
    }
    return true;
}

template <std::size_t size>
bool refuse(char (&problem)[size], const char *text) {
    std::snprintf(problem, size, "%s", text);
    return false;
}

} // namespace

// Longer digit runs before the '-' pass too, so that read_date_time can refuse such a year with
// its own message.
bool looks_like_date_time(const char *text) {
    const char *at = text;
    while (is_digit(*at))
        ++at;
    return at - text >= 4 && *at == '-';
}

std::int64_t utc_seconds(const date_time &fields) {
    // Days from 1970-01-01 in the proleptic Gregorian calendar, counted in
    // eras of 400 years that start on 1 March.
    const std::int64_t year = fields.year - (fields.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so a negative year is shifted to round down: -1 gives era
    // -1 and year_of_era 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const int month = fields.month > 2 ? fields.month - 3 : fields.month + 9;
    // (153 * month + 2) / 5 is the number of days before the month, counted from March: 0, 31, 61,
    // 92 and so on, 153 for August.
    const std::int64_t day_of_year = (153 * month + 2) / 5 + fields.day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    const std::int64_t days = era * 146097 + day_of_era - 719468;
    return days * seconds_per_day + fields.hour * 3600 + fields.minute * 60 +
           fields.second;
}

bool read_date_time(const char *text, std::uint64_t *seconds,
                    char (&problem)[date_time_problem_capacity]) {
    const char *at = text;
    while (is_digit(*at))
        ++at;
    if (at - text > 4)
        return refuse(problem, "erlaubt sind die Jahre 1970 bis 9999");
    at = text;
    date_time fields{};
    int year = 0;
    bool zoned = false;
    int sign = 1;
    int offset_hours = 0;
    int offset_minutes = 0;
    // Each part moves at on, and the first that fails stops the chain. Left-off seconds stay 0,
    // but once a ':' follows the minutes, two digits must come after it.
    bool formed = read_digits(&at, 4, &year) && read_char(&at, '-') &&
                  read_digits(&at, 2, &fields.month) && read_char(&at, '-') &&
                  read_digits(&at, 2, &fields.day) &&
                  (read_char(&at, 'T') || read_char(&at, ' ')) &&
                  read_digits(&at, 2, &fields.hour) && read_char(&at, ':') &&
                  read_digits(&at, 2, &fields.minute) &&
                  (*at != ':' || (read_char(&at, ':') &&
                                  read_digits(&at, 2, &fields.second)));
    if (formed && (*at == '+' || *at == '-')) {
        sign = *at == '-' ? -1 : 1;
        ++at;
        zoned = read_digits(&at, 2, &offset_hours) && read_char(&at, ':') &&
                read_digits(&at, 2, &offset_minutes);
        formed = zoned;
    } else if (formed && *at == 'Z') {
        ++at;
        zoned = true;
    }
    // Anything left after a complete date-time is refused as well.
    if (!formed || *at != '\0')
        return refuse(problem, "erwartet ist JJJJ-MM-TT HH:MM:SS, auch mit T "
                               "statt des Leerzeichens, :SS nach Wahl, am "
                               "Ende nach Wahl Z, +HH:MM oder -HH:MM");
    fields.year = year;
    if (year < 1970)
        return refuse(problem, "erlaubt sind die Jahre 1970 bis 9999");
    // The month is tested first, since days_in_month may be called only with a valid one.
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > days_in_month(year, fields.month))
        return refuse(problem, "diesen Tag gibt es nicht");
    if (fields.hour > 23 || fields.minute > 59 || fields.second > 59)
        return refuse(problem, "diese Uhrzeit gibt es nicht, erlaubt sind "
                               "00:00:00 bis 23:59:59");
    if (offset_hours > 23 || offset_minutes > 59)
        return refuse(problem, "diesen Abstand zu UTC gibt es nicht, erlaubt "
                               "sind -23:59 bis +23:59");

    std::int64_t result = 0;
    if (zoned) {
        // A clock ahead of UTC shows a later time than UTC, so a positive offset is subtracted.
        result = utc_seconds(fields) -
                 sign * (offset_hours * 3600 + offset_minutes * 60);
    } else {
        std::int64_t found_seconds[2];
        std::int64_t found_offsets[2];
        std::int64_t around[2];
        int found = 0;
        if (!local_candidates(fields, found_seconds, found_offsets, &found,
                              around))
            return refuse(problem, "die Ortszeit ist hier nicht bekannt; "
                                   "Z oder +HH:MM am Ende helfen");
        char first[16];
        char second[16];
        if (found == 0) {
            format_offset(around[0], first);
            format_offset(around[1], second);
            std::snprintf(problem, sizeof problem,
                          "diese Ortszeit gibt es nicht, die Uhr wurde hier "
                          "von %s auf %s vorgestellt",
                          first, second);
            return false;
        }
        if (found == 2) {
            format_offset(found_offsets[0], first);
            format_offset(found_offsets[1], second);
            std::snprintf(problem, sizeof problem,
                          "diese Ortszeit gibt es zweimal, die Uhr wurde hier "
                          "zurueckgestellt: zuerst mit %s, dann mit %s; "
                          "haengen Sie den gemeinten Abstand an",
                          first, second);
            return false;
        }
        result = found_seconds[0];
    }
    // A year from 1970 on can still lie before second 0: 1970-01-01 00:30+01:00 is 1800 - 3600 =
    // -1800.
    if (result < 0)
        return refuse(problem, "sie liegt vor 1970-01-01 00:00:00 UTC");
    *seconds = static_cast<std::uint64_t>(result);
    return true;
}

void format_local_date_time(std::uint64_t seconds,
                            char (&text)[date_time_text_capacity]) {
    const auto moment = static_cast<std::int64_t>(seconds);
    date_time local{};
    // This stays in place when the local time is unknown and the fields come from utc_date_time.
    char offset[16] = "Z";
    if (local_date_time(moment, &local)) {
        format_offset(utc_seconds(local) - moment, offset);
    } else {
        local = utc_date_time(moment);
    }
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%s",
                  static_cast<long long>(local.year), local.month, local.day,
                  local.hour, local.minute, local.second, offset);
}
