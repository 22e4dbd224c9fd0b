#include "date_time.hpp"

#include <cstdio>
#include <utility>

namespace {

constexpr std::int64_t seconds_per_day = 86400;

const char years_problem[] = "erlaubt sind die Jahre 1970 bis 9999";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads count digits at *at into *value and moves past them.
bool read_digits(const char **at, int count, int *value) {
    *value = 0;
    for (int i = 0; i < count; ++i, ++*at) {
        if (!is_digit(**at))
            return false;
        *value = *value * 10 + (**at - '0');
    }
    return true;
}

bool read_char(const char **at, char expected) {
    if (**at != expected)
        return false;
    ++*at;
    return true;
}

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

resolved_date_time unresolved(const char *problem) {
    resolved_date_time result{};
    std::snprintf(result.problem, sizeof result.problem, "%s", problem);
    return result;
}

} // namespace

bool looks_like_date_time(const char *text) {
    const char *at = text;
    while (is_digit(*at))
        ++at;
    return at - text >= 4 && *at == '-';
}

parsed_date_time parse_date_time(const char *text) {
    parsed_date_time parsed{};
    parsed.offset_sign = 1;
    const char *at = text;
    while (is_digit(*at))
        ++at;
    if (at - text > 4) {
        parsed.problem = years_problem;
        return parsed;
    }
    at = text;
    date_time &fields = parsed.fields;
    int year = 0;
    bool formed = read_digits(&at, 4, &year) && read_char(&at, '-') &&
                  read_digits(&at, 2, &fields.month) && read_char(&at, '-') &&
                  read_digits(&at, 2, &fields.day) &&
                  (read_char(&at, 'T') || read_char(&at, ' ')) &&
                  read_digits(&at, 2, &fields.hour) && read_char(&at, ':') &&
                  read_digits(&at, 2, &fields.minute) &&
                  (*at != ':' || (read_char(&at, ':') &&
                                  read_digits(&at, 2, &fields.second)));
    if (formed && (*at == '+' || *at == '-')) {
        parsed.offset_sign = *at == '-' ? -1 : 1;
        ++at;
        // Seconds too, as the offset of a zone may have them.
        formed = read_digits(&at, 2, &parsed.offset_hours) &&
                 read_char(&at, ':') &&
                 read_digits(&at, 2, &parsed.offset_minutes) &&
                 (*at != ':' || (read_char(&at, ':') &&
                                 read_digits(&at, 2, &parsed.offset_seconds)));
        parsed.at_offset = formed;
    } else if (formed && *at == 'Z') {
        ++at;
        parsed.at_offset = true;
    }
    fields.year = year;
    if (!formed || *at != '\0')
        parsed.problem = "erwartet ist JJJJ-MM-TT HH:MM:SS, auch mit T statt "
                         "des Leerzeichens, :SS nach Wahl, am Ende nach Wahl "
                         "Z, +HH:MM oder -HH:MM";
    return parsed;
}

const char *validate_date_time(const parsed_date_time &parsed) {
    const date_time &fields = parsed.fields;
    if (fields.year < 1970)
        return years_problem;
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
        seconds = utc_seconds(parsed.fields) -
                  parsed.offset_sign *
                      (parsed.offset_hours * 3600 + parsed.offset_minutes * 60 +
                       parsed.offset_seconds);
    } else {
        const local_matches matches = find_local_matches(parsed.fields);
        if (!matches.known)
            return unresolved("die Ortszeit ist hier nicht bekannt; Z oder "
                              "+HH:MM am Ende helfen");
        char first[offset_text_capacity];
        char second[offset_text_capacity];
        resolved_date_time result{};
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
            result.twice = matches.seconds[0] >= 0;
            for (int i = 0; i < 2 && result.twice; ++i)
                result.twice_seconds[i] =
                    static_cast<std::uint64_t>(matches.seconds[i]);
            return result;
        }
        seconds = matches.seconds[0];
    }
    if (seconds < 0)
        return unresolved("sie liegt vor 1970-01-01 00:00:00 UTC");
    resolved_date_time result{};
    result.resolved = true;
    result.seconds = static_cast<std::uint64_t>(seconds);
    return result;
}

bool read_date_time(const char *text, std::uint64_t *seconds,
                    char (&problem)[date_time_problem_capacity]) {
    const parsed_date_time parsed = parse_date_time(text);
    const char *wrong =
        parsed.problem != nullptr ? parsed.problem : validate_date_time(parsed);
    if (wrong != nullptr) {
        std::snprintf(problem, sizeof problem, "%s", wrong);
        return false;
    }
    const resolved_date_time resolved = resolve_date_time(parsed);
    if (!resolved.resolved) {
        std::snprintf(problem, sizeof problem, "%s", resolved.problem);
        return false;
    }
    *seconds = resolved.seconds;
    return true;
}
