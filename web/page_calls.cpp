#include "page_calls.hpp"

#include "announcement.hpp"
#include "console.hpp"
#include "date_time.hpp"
#include "date_time_text.hpp"
#include "draw.hpp"
#include "seconds.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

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
    for (std::size_t i = 0; i < size; ++i)
        answer.text[answer.length + i] = text[i];
    answer.length += size;
    answer.text[answer.length] = '\0';
}

void add(const char *text) {
    std::size_t size = 0;
    while (text[size] != '\0')
        ++size;
    add(text, size);
}

const char *finished_answer() {
    return answer.lost ? nullptr : answer.text;
}

// Adds the line of kind ("A" or "B") for the moment seconds, whose
// announcement is line.
void add_moment(const char *kind, std::uint64_t seconds, const char *line) {
    char when[date_time_text_capacity];
    format_local_date_time(seconds, when);
    char number[24];
    std::snprintf(number, sizeof number, "%llu",
                  static_cast<unsigned long long>(seconds));
    const char *const fields[] = {kind, "\t", number, "\t",
                                  when, "\t", line,   "\n"};
    for (const char *field : fields)
        add(field);
}

// Adds the line of kind for the moment seconds with the announcement of a
// run in that second.
void add_replayed(const char *kind, std::uint64_t seconds) {
    char line[announcement_capacity];
    compose_announcement(static_cast<std::uint32_t>(seconds), line,
                         sizeof line);
    add_moment(kind, seconds, line);
}

// Adds the "F" line: subject, text in quotes, with the characters that
// would break the line or the quotes spelled out as \xNN, then problem.
void add_problem(const char *subject, const char *text, const char *problem) {
    add("F\t");
    add(subject);
    add("\"");
    for (const char *at = text; *at != '\0'; ++at) {
        const auto code = static_cast<unsigned char>(*at);
        if (code < 0x20 || code == 0x7f || code == '"' || code == '\\') {
            char spelled[8];
            std::snprintf(spelled, sizeof spelled, "\\x%02x", code);
            add(spelled);
        } else {
            add(at, 1);
        }
    }
    add("\": ");
    add(problem);
    add("\n");
}

const char date_time_subject[] = "ungueltige Zeitangabe ";

// Adds the lines for the date-time text: its moment, the two moments of a
// local time that came twice, or what is wrong with it, as the replay
// reads it.
void add_date_time(const char *text) {
    const date_time_argument argument = read_date_time_argument(text);
    if (argument.read) {
        add_replayed("A", argument.seconds);
    } else if (argument.twice) {
        for (std::uint64_t seconds : argument.twice_seconds)
            add_replayed("B", seconds);
    } else {
        add_problem(date_time_subject, text, argument.problem);
    }
}

// Adds the lines for the minute of the date-time text, its seconds left
// off or dropped: its 60 seconds, the two moments of its first second when
// the clocks went through it twice, or what is wrong with it.
void add_minute(const char *text) {
    parsed_date_time parsed = parse_date_time(text);
    parsed.fields.second = 0;
    const char *wrong =
        parsed.problem != nullptr ? parsed.problem : validate_date_time(parsed);
    if (wrong != nullptr) {
        add_problem(date_time_subject, text, wrong);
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
        add_problem(date_time_subject, text, resolved.problem);
    }
}

// Adds the lines page_replay gives for text.
void add_replay(const char *text) {
    if (looks_like_date_time(text)) {
        add_date_time(text);
        return;
    }
    std::uint64_t seconds = 0;
    if (const char *problem = read_seconds(text, &seconds))
        add_problem("ungueltige Sekundenzahl ", text, problem);
    else
        add_replayed("A", seconds);
}

int hex_value(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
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

const char *page_replay(const char *text) {
    start_answer();
    add_replay(text);
    return finished_answer();
}

const char *page_list_minute(const char *text) {
    start_answer();
    add_minute(text);
    return finished_answer();
}

const char *page_open_link(const char *fragment) {
    start_answer();
    // Decoding only ever shortens a ZEIT, so the fragment's size is room
    // enough for each.
    growing_text zeit;
    std::size_t size = 0;
    while (fragment[size] != '\0')
        ++size;
    if (!make_room(zeit, size + 1))
        return nullptr;
    const char *at = fragment;
    for (;;) {
        std::size_t length = 0;
        for (; *at != '\0' && *at != ','; ++at) {
            const int high = at[0] == '%' ? hex_value(at[1]) : -1;
            const int low = high >= 0 ? hex_value(at[2]) : -1;
            // A %00 stays as written: a NUL would end the ZEIT early.
            if (low >= 0 && high + low > 0) {
                zeit.text[length++] = static_cast<char>(high * 16 + low);
                at += 2;
            } else {
                zeit.text[length++] = *at;
            }
        }
        zeit.text[length] = '\0';
        add_replay(zeit.text);
        if (*at == '\0')
            break;
        ++at;
    }
    std::free(zeit.text);
    return finished_answer();
}
