#include "page_calls.hpp"

#include "announcement.hpp"
#include "calendar.hpp"
#include "clock.hpp"
#include "date_time.hpp"
#include "date_time_text.hpp"
#include "digit.hpp"
#include "draw.hpp"
#include "local_time.hpp"
#include "names.hpp"
#include "offset_text.hpp"
#include "quoted.hpp"
#include "report_rows.hpp"
#include "seconds.hpp"
#include "tally.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A link holds at most this many times and bytes: enough for any minute
// and table a club writes by hand, and small enough that no answer can
// exhaust the page's memory.
constexpr std::size_t link_most_times = 1000;
constexpr std::size_t link_most_bytes = 65536;

// The page's lines have no length limit: a value quoted in one is cut
// only after shown_characters characters.
constexpr std::size_t quoted_room = static_cast<std::size_t>(-1);

// A text that grows as needed; once a growth fails it stays lost until it
// starts anew.
struct growing_text {
    char *text = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
    bool lost = false;
};

growing_text answer;
growing_text given;

bool make_room(growing_text &buffer, std::size_t size) {
    if (size <= buffer.capacity)
        return true;
    std::size_t capacity = buffer.capacity < 256 ? 256 : buffer.capacity;
    while (capacity < size)
        capacity *= 2;
    void *grown = std::realloc(buffer.text, capacity);
    if (grown == nullptr)
        return false;
    buffer.text = static_cast<char *>(grown);
    buffer.capacity = capacity;
    return true;
}

void start_answer() {
    answer.length = 0;
    answer.lost = !make_room(answer, 1);
    if (!answer.lost)
        answer.text[0] = '\0';
}

void add(const char *text, std::size_t size) {
    if (answer.lost || !make_room(answer, answer.length + size + 1)) {
        answer.lost = true;
        return;
    }
    std::memcpy(answer.text + answer.length, text, size);
    answer.length += size;
    answer.text[answer.length] = '\0';
}

void add(const char *text) {
    add(text, std::strlen(text));
}

void add_number(std::uint64_t number) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu",
                  static_cast<unsigned long long>(number));
    add(text);
}

const char *finished_answer() {
    return answer.lost ? nullptr : answer.text;
}

// Adds seconds' local date-time in German with weekday and offset, a tab,
// and the offset alone ("" where the local time is unknown, shown as UTC).
void add_german_date_time(std::uint64_t seconds) {
    const auto moment = static_cast<std::int64_t>(seconds);
    date_time shown{};
    char offset[offset_text_capacity] = "";
    if (local_date_time(moment, &shown))
        format_offset(utc_seconds(shown) - moment, offset);
    else
        shown = utc_date_time(moment);
    // 1970-01-01 was a Thursday.
    static const char *const weekdays[] = {"Do.", "Fr.", "Sa.", "So.",
                                           "Mo.", "Di.", "Mi."};
    const std::int64_t local_seconds = utc_seconds(shown);
    const std::int64_t days =
        local_seconds / 86400 - (local_seconds % 86400 < 0 ? 1 : 0);
    char german[96];
    std::snprintf(german, sizeof german,
                  "%s, %02d.%02d.%04lld, %02d:%02d:%02d Uhr, UTC%s",
                  weekdays[(days % 7 + 7) % 7], shown.day, shown.month,
                  static_cast<long long>(shown.year), shown.hour, shown.minute,
                  shown.second, offset);
    add(german);
    add("\t");
    add(offset);
}

// Adds seconds' local date-time as a link holds it, a tab, and what
// add_german_date_time adds.
void add_date_times(std::uint64_t seconds) {
    char when[date_time_text_capacity];
    format_local_date_time(seconds, when);
    add(when);
    add("\t");
    add_german_date_time(seconds);
}

// Adds the line of kind ("A" or "B") for the moment seconds, whose
// announcement is line; local tells that it was read as a local time.
void add_moment(const char *kind, std::uint64_t seconds, const char *line,
                bool local = false) {
    add(kind);
    add("\t");
    add_number(seconds);
    add("\t");
    char when[date_time_text_capacity];
    format_local_date_time(seconds, when);
    add(when);
    add("\t");
    add(line);
    add("\t");
    add_german_date_time(seconds);
    add(local ? "\tL\n" : "\t\n");
}

// Adds the line of kind for the moment seconds with the announcement of a
// run in that second.
void add_replayed(const char *kind, std::uint64_t seconds, bool local = false) {
    char line[announcement_capacity];
    compose_announcement(static_cast<std::uint32_t>(seconds), line,
                         sizeof line);
    add_moment(kind, seconds, line, local);
}

// True when the size bytes of text hold a NUL, which would end the text
// early.
bool holds_nul(const char *text, std::size_t size) {
    return std::memchr(text, '\0', size) != nullptr;
}

// Adds the size bytes of text quoted as the command line quotes an argument
// given in UTF-8, into quoted_room; a NUL, which no argument can hold,
// shows as \x00 like any control character.
void add_quoted(const char *text, std::size_t size) {
    const std::size_t quoted_length =
        quoted_bytes_size(text, size, true, quoted_room);
    if (answer.lost || !make_room(answer, answer.length + quoted_length + 1)) {
        answer.lost = true;
        return;
    }
    message_text quoted{answer.text + answer.length, quoted_length + 1, 0};
    append_quoted_bytes(quoted, text, size, true, quoted_room);
    answer.length += quoted.length;
}

// Adds the "F" line: subject, the size bytes of text in quotes as
// add_quoted spells them, then problem.
void add_problem(const char *subject, const char *text, std::size_t size,
                 const char *problem) {
    add("F\t");
    add(subject);
    add_quoted(text, size);
    add(": ");
    add(problem);
    add("\n");
}

const char date_time_subject[] = "ungueltige Zeitangabe ";
const char control_problem[] =
    "Steuerzeichen wie NUL, Tabulator oder Zeilenende sind nicht erlaubt";

// Reads the size bytes of text as the replay reads a moment into *seconds
// and returns true (with *local when it was read as a local time); or
// adds why not, and for a local time that came twice its two moments when
// twice is set, and returns false.
bool read_moment(const char *text, std::size_t size, std::uint64_t *seconds,
                 bool *local, bool twice) {
    if (holds_nul(text, size)) {
        add_problem(date_time_subject, text, size, control_problem);
        return false;
    }
    if (!looks_like_date_time(text)) {
        if (const char *problem = read_seconds(text, seconds)) {
            add_problem("ungueltige Sekundenzahl ", text, size, problem);
            return false;
        }
        *local = false;
        return true;
    }
    const date_time_argument argument = read_date_time_argument(text);
    if (argument.read) {
        *seconds = argument.seconds;
        *local = argument.local;
        return true;
    }
    if (twice && argument.twice) {
        for (std::uint64_t moment : argument.twice_seconds)
            add_replayed("B", moment);
    } else {
        add_problem(argument.zone_unreadable ? "keine Ortszeit fuer "
                                             : date_time_subject,
                    text, size, argument.problem);
    }
    return false;
}

// Adds the lines page_replay gives for the size bytes of text.
void add_replay(const char *text, std::size_t size) {
    std::uint64_t seconds = 0;
    bool local = false;
    if (read_moment(text, size, &seconds, &local, true))
        add_replayed("A", seconds, local);
}

// Adds the lines for the minute of the date-time text, its seconds left
// off or dropped: its 60 seconds, the two moments of its first second when
// the clocks went through it twice, or what is wrong with it.
void add_minute(const char *text, std::size_t size) {
    if (holds_nul(text, size)) {
        add_problem(date_time_subject, text, size, control_problem);
        return;
    }
    parsed_date_time parsed = parse_date_time(text);
    parsed.fields.second = 0;
    const char *wrong =
        parsed.problem != nullptr ? parsed.problem : validate_date_time(parsed);
    if (wrong != nullptr) {
        add_problem(date_time_subject, text, size, wrong);
        return;
    }
    const resolved_date_time resolved = resolve_date_time(parsed);
    if (resolved.resolved) {
        for (std::uint64_t second = resolved.seconds;
             second < resolved.seconds + 60; ++second)
            add_replayed("A", second);
    } else if (resolved.twice) {
        for (std::uint64_t seconds : resolved.twice_seconds)
            add_replayed("B", seconds);
    } else {
        add_problem(date_time_subject, text, size, resolved.problem);
    }
}

int hex_value(char digit) {
    if (is_digit(digit))
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Decodes the %XX of the size bytes from at in place and returns the
// decoded length; a %00 stays as written, as a NUL would end the text.
std::size_t decode_in_place(char *at, std::size_t size) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const int high =
            at[i] == '%' && i + 2 < size ? hex_value(at[i + 1]) : -1;
        const int low = high >= 0 ? hex_value(at[i + 2]) : -1;
        if (low >= 0 && high + low > 0) {
            at[length++] = static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            at[length++] = at[i];
        }
    }
    at[length] = '\0';
    return length;
}

// Splits the size bytes of fragment at its commas, decodes each part in
// place and calls each_part(text, length) for it; refuses a fragment over
// the link's limits with one "F" line and returns false.
template <typename each_part_function>
bool for_each_part(char *fragment, std::size_t size,
                   each_part_function each_part) {
    std::size_t times = 1;
    for (std::size_t i = 0; i < size; ++i)
        times += fragment[i] == ',';
    char problem[160];
    if (times > link_most_times) {
        std::snprintf(
            problem, sizeof problem,
            "F\tder Link nennt %zu Zeiten; die Seite zeigt hoechstens "
            "%zu Zeiten auf einmal\n",
            times, link_most_times);
    } else if (size > link_most_bytes) {
        std::snprintf(problem, sizeof problem,
                      "F\tder Link ist %zu Bytes lang; die Seite liest "
                      "Links bis %zu Bytes\n",
                      size, link_most_bytes);
    } else {
        char *part = fragment;
        char *const end = fragment + size;
        for (;;) {
            char *comma = part;
            while (comma < end && *comma != ',')
                ++comma;
            const bool last = comma == end;
            const auto part_size = static_cast<std::size_t>(comma - part);
            each_part(part, decode_in_place(part, part_size));
            if (last)
                break;
            part = comma + 1;
        }
        return true;
    }
    add(problem);
    return false;
}

// The names of the players, each once, in the report's order, with how
// many entries bear each.
struct name_rows {
    std::size_t order[player_count];
    std::size_t count;
};

std::uint64_t sum_name(const tally_counts &counts, std::size_t player) {
    std::uint64_t sum = 0;
    for (std::size_t entry = 0; entry < player_count; ++entry) {
        if (std::strcmp(player_names[entry], player_names[player]) != 0)
            continue;
        for (std::size_t court = 0; court < court_count; ++court)
            sum += counts[court][entry];
    }
    return sum;
}

void add_share_row(const char *kind, std::uint64_t count, std::uint64_t total,
                   const char *name) {
    char share[share_capacity];
    format_share(count, total, share);
    add(kind);
    add("\t");
    add_number(count);
    add("\t");
    add(share);
    add("\t");
    add(name);
}

// Adds the answer of page_tally for the seconds from first to last.
void add_tally(std::uint64_t first, std::uint64_t last) {
    add("P\t");
    add_number(first);
    add("\t");
    add_number(last);
    const std::uint64_t bounds[] = {first, last};
    for (std::uint64_t bound : bounds) {
        add("\t");
        add_date_times(bound);
    }
    add("\t");
    const std::uint64_t total = last - first + 1;
    add_number(total);
    add("\n");
    if (answer.lost)
        return;
    static tally_counts counts;
    tally_seconds(first, last, counts);
    std::size_t players[player_count];
    const std::size_t names = sorted_names(player_names, player_count, players);
    for (std::size_t i = 0; i < names; ++i) {
        const char *name = player_names[players[i]];
        std::size_t entries = 0;
        for (const char *entry : player_names)
            entries += std::strcmp(entry, name) == 0;
        add_share_row("N", sum_name(counts, players[i]), total, name);
        add("\t");
        add_number(entries);
        add("\n");
    }
    std::size_t courts[court_count];
    const std::size_t surfaces = sorted_names(court_names, court_count, courts);
    for (std::size_t i = 0; i < surfaces; ++i) {
        std::uint64_t sum = 0;
        for (std::size_t player = 0; player < player_count; ++player)
            sum += counts[courts[i]][player];
        add_share_row("C", sum, total, court_names[courts[i]]);
        add("\n");
    }
}

} // namespace

char *page_text_space(std::size_t size) {
    if (size == static_cast<std::size_t>(-1) || !make_room(given, size + 1))
        return nullptr;
    return given.text;
}

const char *page_draw_now() {
    const auto seconds = static_cast<std::uint64_t>(clock_seconds());
    rng_seed(static_cast<std::uint32_t>(seconds));
    std::int32_t court = 0;
    std::int32_t player = 0;
    draw_next_pairing(&court, &player);
    char line[announcement_capacity];
    compose_pairing(court, player, line, sizeof line);
    start_answer();
    add_moment("A", seconds, line);
    return finished_answer();
}

const char *page_replay(const char *text, std::size_t size) {
    start_answer();
    add_replay(text, size);
    return finished_answer();
}

const char *page_list_minute(const char *text, std::size_t size) {
    start_answer();
    add_minute(text, size);
    return finished_answer();
}

const char *page_open_link(char *fragment, std::size_t size) {
    start_answer();
    for_each_part(fragment, size, [](const char *text, std::size_t length) {
        add_replay(text, length);
    });
    return finished_answer();
}

const char *page_open_minute(char *fragment, std::size_t size) {
    start_answer();
    add_minute(fragment, decode_in_place(fragment, size));
    return finished_answer();
}

const char *page_tally(char *fragment, std::size_t size) {
    start_answer();
    std::uint64_t bounds[2] = {};
    std::size_t parts = 0;
    bool read = true;
    const bool fits = for_each_part(
        fragment, size, [&](const char *text, std::size_t length) {
            bool local = false;
            if (parts < 2)
                read =
                    read_moment(text, length, &bounds[parts], &local, false) &&
                    read;
            ++parts;
        });
    if (!fits)
        return finished_answer();
    if (parts != 2)
        add("F\tein Zeitraum braucht genau zwei Zeiten, VON und BIS\n");
    else if (read && bounds[0] > bounds[1])
        add("F\tVON ist groesser als BIS\n");
    else if (read)
        add_tally(bounds[0], bounds[1]);
    return finished_answer();
}
