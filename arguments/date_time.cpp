/*
 * Turns typed date-time text into seconds since 1970 in three steps: the text is split into
 * fields, the fields are checked against calendar and clock, and the result is converted at its
 * own offset or through the local zone. The small readers share one cursor, a pointer to the
 * current character, which moves forward as parts match, so their order in a condition is the
 * order of the text. Each step reports failure as a German problem text, and
 * read_date_time_argument stops at the first one and copies it into its result. Later steps rely
 * on earlier ones: conversion expects fields that validation has passed.
 */
#include "date_time.hpp"

#include "clock.hpp"
#include "digit.hpp"
#include "local_moments.hpp"
#include "local_time.hpp"
#include "offset_text.hpp"
#include "quoted.hpp"

#include <cstdio>
#include <cstring>

namespace {

const char years_problem[] = "erlaubt sind die Jahre 1970 bis 9999";
const char forms_problem[] =
    "erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit als "
    "JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt des "
    "Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder -HH:MM";
const char no_date_problem[] = "es fehlt das Datum";
// TZ's value, quoted, takes at most this much of a problem, so that the
// refusal that shows it keeps room for the argument.
constexpr std::size_t shown_zone_room = 128;

// Reads count digits at *at into *value and moves past them.
bool read_digits(const char **at, int count, int *value) {
    *value = 0;
    // The terminating NUL is no digit, so a text that is too short stops the loop at its end. With
    // at most four digits asked for here, *value cannot overflow.
    for (int i = 0; i < count; ++i, ++*at) {
        if (!is_digit(**at))
            return false;
        *value = *value * 10 + (**at - '0');
    }
    return true;
}

// On a mismatch the cursor stays put, so a caller can try another character at the same place, as
// parse_date_time does with 'T' and then a space.
bool read_char(const char **at, char expected) {
    if (**at != expected)
        return false;
    ++*at;
    return true;
}

// Reads "YYYY-MM-DD" or "DD.MM.YYYY" at *at into fields and moves past it.
bool read_date(const char **at, date_time *fields) {
    int year = 0;
    const char *start = *at;
    // Each test runs only if the one before it held, so a text of one or two characters is not
    // read beyond its NUL.
    const bool day_first =
        is_digit(start[0]) && is_digit(start[1]) && start[2] == '.';
    const bool read =
        day_first ? read_digits(at, 2, &fields->day) && read_char(at, '.') &&
                        read_digits(at, 2, &fields->month) &&
                        read_char(at, '.') && read_digits(at, 4, &year)
                  : read_digits(at, 4, &year) && read_char(at, '-') &&
                        read_digits(at, 2, &fields->month) &&
                        read_char(at, '-') && read_digits(at, 2, &fields->day);
    fields->year = year;
    return read;
}

// Reads "HH:MM", ":SS" optional, then "Z", "+HH:MM" or "-HH:MM" optional,
// at *at into parsed; true when that is all the text holds.
bool read_time(const char **at, parsed_date_time *parsed) {
    date_time &fields = parsed->fields;
    bool formed = read_digits(at, 2, &fields.hour) && read_char(at, ':') &&
                  read_digits(at, 2, &fields.minute);
    // A time such as "20:15" or "20:15Z" sets this, "20:15:00" does not. Without ":SS" the second
    // keeps the 0 that the callers' zeroed struct gave it.
    parsed->to_the_minute = formed && **at != ':';
    formed = formed && (**at != ':' || (read_char(at, ':') &&
                                        read_digits(at, 2, &fields.second)));
    if (formed && (**at == '+' || **at == '-')) {
        parsed->offset_sign = **at == '-' ? -1 : 1;
        ++*at;
        // Seconds too, as the offset of a zone may have them.
        formed = read_digits(at, 2, &parsed->offset_hours) &&
                 read_char(at, ':') &&
                 read_digits(at, 2, &parsed->offset_minutes) &&
                 (**at != ':' || (read_char(at, ':') &&
                                  read_digits(at, 2, &parsed->offset_seconds)));
        parsed->at_offset = formed;
    } else if (formed && **at == 'Z') {
        ++*at;
        parsed->at_offset = true;
    }
    // Anything left over fails the whole text: "20:15:00 Uhr" is no time although its start reads
    // well.
    return formed && **at == '\0';
}

resolved_date_time unresolved(const char *problem) {
    resolved_date_time result{};
    std::snprintf(result.problem, sizeof result.problem, "%s", problem);
    return result;
}

} // namespace

bool looks_like_date_time(const char *text) {
    return std::strpbrk(text, ".-:") != nullptr;
}

parsed_date_time parse_date_time(const char *text) {
    parsed_date_time parsed{};
    parsed.offset_sign = 1;
    const char *at = text;
    while (is_digit(*at))
        ++at;
    // A year of five or more digits gets the message about years: "12026-01-01" has five digits
    // before the "-". Left to read_date, it would fail after "1202" and be reported as a wrong
    // form.
    if (at - text > 4 && *at == '-') {
        parsed.problem = years_problem;
        return parsed;
    }
    at = text;
    // A time of day is tried first. A date cannot pass for one, since its third character is a
    // digit or ".", not ":".
    if (read_time(&at, &parsed)) {
        parsed.problem = no_date_problem;
        parsed.time_alone = true;
        return parsed;
    }
    // The failed attempt leaves traces, such as hour 20 from the start of "2026-12-20", so reading
    // starts again from cleared fields.
    parsed = parsed_date_time{};
    parsed.offset_sign = 1;
    at = text;
    if (!read_date(&at, &parsed.fields) ||
        !(read_char(&at, 'T') || read_char(&at, ' ')) ||
        !read_time(&at, &parsed))
        parsed.problem = forms_problem;
    return parsed;
}

const char *validate_date_time(const parsed_date_time &parsed) {
    const date_time &fields = parsed.fields;
    // Only the lower bound needs a check, as read_date takes exactly four digits for the year.
    if (fields.year < 1970)
        return years_problem;
    // The month is checked before days_in_month is called, which expects 1 to 12.
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > days_in_month(fields.year, fields.month))
        return "diesen Tag gibt es nicht";
    if (fields.hour > 23 || fields.minute > 59 || fields.second > 59)
        return "diese Uhrzeit gibt es nicht, erlaubt sind 00:00:00 bis "
               "23:59:59";
    if (parsed.offset_hours > 23 || parsed.offset_minutes > 59 ||
        parsed.offset_seconds > 59)
        return "diesen Abstand zu UTC gibt es nicht, erlaubt sind -23:59:59 "
               "bis +23:59:59";
    return nullptr;
}

resolved_date_time resolve_date_time(const parsed_date_time &parsed) {
    std::int64_t seconds = 0;
    if (parsed.at_offset) {
        // Local time minus offset gives UTC: 1970-01-01 01:00:00+01:00 is 3600 - 3600 = 0, while
        // with -01:00 it is 3600 + 3600 = 7200. For "Z" the offset fields are still 0.
        seconds = utc_seconds(parsed.fields) -
                  parsed.offset_sign *
                      (parsed.offset_hours * 3600 + parsed.offset_minutes * 60 +
                       parsed.offset_seconds);
    } else {
        const char *zone = nullptr;
        bool named_by_tz = false;
        if (!local_zone_readable(&zone, &named_by_tz)) {
            resolved_date_time result{};
            result.zone_unreadable = true;
            message_text problem{result.problem, sizeof result.problem, 0};
            // The environment's bytes, wherever a zone is shown.
            if (named_by_tz) {
                append_text(problem, "TZ=");
                append_quoted(problem, zone, false, shown_zone_room);
                append_text(problem, " nennt keine Zeitzone");
            } else {
                append_quoted(problem, zone, false, shown_zone_room);
                append_text(problem, " ist keine Zeitzone");
            }
            append_text(problem,
                        ", die sich hier lesen laesst; es helfen das Paket "
                        "tzdata, eine Regel wie "
                        "TZ='CET-1CEST,M3.5.0,M10.5.0/3' oder ein Abstand am "
                        "Ende wie +01:00");
            return result;
        }
        const local_matches matches = find_local_matches(parsed.fields);
        if (!matches.known)
            return unresolved("die Ortszeit ist hier nicht bekannt; Z oder "
                              "+HH:MM am Ende helfen");
        char first[offset_text_capacity];
        char second[offset_text_capacity];
        resolved_date_time result{};
        // No moment matches when the clocks jumped over this time. Under the CET rule named above,
        // 2026-03-29 02:30 falls into the jump from +01:00 to +02:00.
        if (matches.count == 0) {
            format_offset(matches.offset_before, first);
            format_offset(matches.offset_after, second);
            std::snprintf(result.problem, sizeof result.problem,
                          "diese Ortszeit gibt es nicht, die Uhr wurde hier "
                          "von %s auf %s vorgestellt",
                          first, second);
            return result;
        }
        if (matches.count == 2) {
            format_offset(matches.offsets[0], first);
            format_offset(matches.offsets[1], second);
            std::snprintf(result.problem, sizeof result.problem,
                          "diese Ortszeit gibt es zweimal, die Uhr wurde hier "
                          "zurueckgestellt: zuerst mit %s, dann mit %s; "
                          "haengen Sie den gemeinten Abstand an",
                          first, second);
            // Both moments are offered only if the earlier is not negative, as a negative one
            // would become a huge number in the unsigned fields. Otherwise twice stays false and
            // the refusal text stands alone.
            result.twice = matches.seconds[0] >= 0;
            for (int i = 0; i < 2 && result.twice; ++i)
                result.twice_seconds[i] =
                    static_cast<std::uint64_t>(matches.seconds[i]);
            return result;
        }
        seconds = matches.seconds[0];
    }
    // This covers both branches and must precede the unsigned cast: 1970-01-01 00:30+01:00 gives
    // 1800 - 3600 = -1800.
    if (seconds < 0)
        return unresolved("sie liegt vor 1970-01-01 00:00:00 UTC");
    resolved_date_time result{};
    result.resolved = true;
    result.seconds = static_cast<std::uint64_t>(seconds);
    return result;
}

date_time_argument read_date_time_argument(const char *text) {
    date_time_argument argument{};
    const parsed_date_time parsed = parse_date_time(text);
    if (parsed.time_alone) {
        // Today's date where the local time is known, else UTC's.
        const std::int64_t now = clock_seconds();
        date_time today{};
        if (!local_date_time(now, &today))
            today = utc_date_time(now);
        // The typed text is appended unchanged, so "20:15Z" keeps its "Z" in the suggestion.
        std::snprintf(argument.problem, sizeof argument.problem,
                      "%s; meinten Sie '%04lld-%02d-%02d %s'?", parsed.problem,
                      static_cast<long long>(today.year), today.month,
                      today.day, text);
        return argument;
    }
    // Fields are validated only when the form was read, since after a failed parse they may be
    // partly filled.
    const char *wrong =
        parsed.problem != nullptr ? parsed.problem : validate_date_time(parsed);
    if (wrong != nullptr) {
        std::snprintf(argument.problem, sizeof argument.problem, "%s", wrong);
        return argument;
    }
    const resolved_date_time resolved = resolve_date_time(parsed);
    if (!resolved.resolved) {
        argument.zone_unreadable = resolved.zone_unreadable;
        std::snprintf(argument.problem, sizeof argument.problem, "%s",
                      resolved.problem);
        argument.twice = resolved.twice;
        for (int i = 0; i < 2; ++i)
            argument.twice_seconds[i] = resolved.twice_seconds[i];
        return argument;
    }
    argument.read = true;
    argument.seconds = resolved.seconds;
    argument.local = !parsed.at_offset;
    argument.to_the_minute = parsed.to_the_minute;
    return argument;
}

const char *split_date_time(const char *date, const char *time,
                            char (&problem)[date_time_problem_capacity]) {
    date_time fields{};
    const char *at = date;
    // The date must end its argument, while read_time checks the end of the other itself. Only the
    // form counts here, so a day such as 2026-02-31 still gets the hint about quoting.
    if (!read_date(&at, &fields) || *at != '\0')
        return nullptr;
    parsed_date_time parsed{};
    at = time;
    if (!read_time(&at, &parsed))
        return nullptr;
    std::snprintf(problem, sizeof problem,
                  "Datum und Uhrzeit kamen als zwei Argumente; in "
                  "Anfuehrungszeichen werden sie eines: '%s %s'",
                  date, time);
    return problem;
}
