#include "announcement.hpp"
#include "console.hpp"
#include "date_time.hpp"
#include "date_time_text.hpp"
#include "digit.hpp"
#include "help_texts.hpp"
#include "list.hpp"
#include "output_lines.hpp"
#include "pairing_texts.hpp"
#include "quoted.hpp"
#include "refusals.hpp"
#include "seconds.hpp"
#include "seed_counts.hpp"
#include "system.hpp"
#include "tally.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes what waits for stdout and closes it; returns the status.
int finish() {
    flush_lines();
    return close_output(program_name);
}

// An argument read as a moment.
struct point {
    std::uint64_t seconds;
    bool local;         // a date-time read in the local time zone
    bool to_the_minute; // a date-time without ":SS"
};

// Reads text as seconds or as a date-time into *read and returns 0, or
// refuses it and returns the status for bad usage. next, the argument after
// text if any, tells a date and a time that the shell split apart.
int read_point(const char *text, const char *next, point *read) {
    *read = point{};
    if (!looks_like_date_time(text)) {
        if (const char *problem = read_seconds(text, &read->seconds))
            return refuse_argument("ungueltige Sekundenzahl ", text, problem);
        return 0;
    }
    const date_time_argument argument = read_date_time_argument(text);
    if (argument.read) {
        *read = {argument.seconds, argument.local, argument.to_the_minute};
        return 0;
    }
    char advice[date_time_problem_capacity];
    if (const char *split =
            next != nullptr ? split_date_time(text, next, advice) : nullptr)
        return refuse_argument("ungueltige Zeitangabe ", text, split);
    return refuse_argument(argument.zone_unreadable ? "keine Ortszeit fuer "
                                                    : "ungueltige Zeitangabe ",
                           text, argument.problem);
}

// On a terminal, writes to stderr which moment a local date-time became,
// "quimo-cup-replay: \"TEXT\" ist Ortszeit 2026-12-20T20:15:00+01:00,
// Sekunde 1797794100", so that a zone taken wrongly is in sight; stdout
// stays as scripts read it.
void show_moment(const char *text, const point &read) {
    if (!read.local || !error_is_terminal())
        return;
    char when[date_time_text_capacity];
    format_local_date_time(read.seconds, when);
    char number[24];
    std::snprintf(number, sizeof number, "%llu",
                  static_cast<unsigned long long>(read.seconds));
    char line[message_bytes + 1];
    message_text message{line, sizeof line, 0};
    append_text(message, program_name);
    append_text(message, ": ");
    append_quoted(message, text, arguments_in_utf8, message_bytes);
    const char *const pieces[] = {" ist Ortszeit ", when, ", Sekunde ", number,
                                  "\n"};
    for (const char *piece : pieces)
        append_text(message, piece);
    write_error(line, message.length);
}

// Reads the two bounds after option into range, or refuses them and
// returns the status for bad usage.
int read_range(const char *option, int count, char **bounds,
               std::uint64_t (&range)[2]) {
    if (count != 2) {
        char complaint[96];
        std::snprintf(complaint, sizeof complaint,
                      "%s braucht zwei Zeiten, VON und BIS", option);
        return refuse(complaint);
    }
    point read[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (const int status =
                read_point(bounds[i], i == 0 ? bounds[1] : nullptr, &read[i]))
            return status;
        range[i] = read[i].seconds;
    }
    if (range[0] > range[1])
        return refuse_range(bounds[0], bounds[1], "VON ist groesser als BIS");
    for (int i = 0; i < 2; ++i)
        show_moment(bounds[i], read[i]);
    return 0;
}

// Counts the draws of the seconds from bounds[0] to bounds[1].
int tally(int count, char **bounds) {
    std::uint64_t range[2] = {0, 0};
    if (const int status = read_range("--tally", count, bounds, range))
        return status;
    static tally_counts counts;
    tally_seconds(range[0], range[1], counts);
    print_tally(counts, range[1] - range[0] + 1);
    return finish();
}

// Lists the seconds of the minute bounds[0], or from bounds[0] to
// bounds[1], with their draws.
int list(int count, char **bounds) {
    const char both_forms[] = "eine Minute wie 2026-12-20T20:15 oder zwei "
                              "Zeiten, VON und BIS";
    std::uint64_t range[2] = {0, 0};
    if (count == 1) {
        point minute{};
        if (const int status = read_point(bounds[0], nullptr, &minute))
            return status;
        if (!minute.to_the_minute) {
            char complaint[96];
            std::snprintf(complaint, sizeof complaint, "erwartet ist %s",
                          both_forms);
            return refuse_argument("--list mit ", bounds[0], complaint);
        }
        show_moment(bounds[0], minute);
        range[0] = minute.seconds;
        range[1] = minute.seconds + 59;
    } else if (count != 2) {
        char complaint[96];
        std::snprintf(complaint, sizeof complaint, "--list braucht %s",
                      both_forms);
        return refuse(complaint);
    } else if (const int status = read_range("--list", count, bounds, range)) {
        return status;
    }
    list_seconds(range[0], range[1]);
    return finish();
}

// Arguments whose pairings a replay keeps on the stack; more take the heap.
constexpr int codes_on_stack = 4096;

// Replays each argument's second. Every argument is read, and a bad one
// refused, before the first line goes out; each is read once, its pairing
// kept, as a day through xargs hands over thousands (read again only where
// there is no memory to keep them).
int replay_seconds(int count, char **arguments) {
    std::uint8_t stack_codes[codes_on_stack];
    auto *codes = count <= codes_on_stack
                      ? stack_codes
                      : static_cast<std::uint8_t *>(
                            std::malloc(static_cast<std::size_t>(count)));
    bool any_local = false;
    for (int i = 0; i < count; ++i) {
        point read{};
        // The argument after the last is the null pointer that ends them.
        if (const int status =
                read_point(arguments[i], arguments[i + 1], &read)) {
            if (codes != stack_codes)
                std::free(codes);
            return status;
        }
        any_local = any_local || read.local;
        if (codes != nullptr)
            codes[i] = static_cast<std::uint8_t>(
                pairing_code_from(static_cast<std::uint32_t>(read.seconds)));
    }
    // The moments of the local date-times come before the lines.
    for (int i = 0; any_local && i < count; ++i) {
        point read{};
        if (looks_like_date_time(arguments[i]) &&
            read_point(arguments[i], nullptr, &read) == 0)
            show_moment(arguments[i], read);
    }
    for (int i = 0; i < count; ++i) {
        point read{};
        if (codes == nullptr)
            (void)read_point(arguments[i], nullptr, &read);
        const std::uint8_t code =
            codes != nullptr ? codes[i]
                             : static_cast<std::uint8_t>(pairing_code_from(
                                   static_cast<std::uint32_t>(read.seconds)));
        std::size_t length = 0;
        const char *text = pairing_text(code, &length);
        queue_line(text, length);
    }
    if (codes != stack_codes)
        std::free(codes);
    return finish();
}

// Whether argument is an option the replay takes beside the help and the
// version, at the start.
bool is_option(const char *argument) {
    return std::strcmp(argument, "--list") == 0 ||
           std::strcmp(argument, "--tally") == 0;
}

} // namespace

int main(int argc, char **argv) {
    take_command_line(&argc, &argv);
    const char *unknown = nullptr;
    for (int i = 1; i < argc; ++i) {
        // Most arguments are seconds: only "-..." can be an option, as no
        // seconds or date-time starts so. A negative number is refused as
        // the time it was meant to be.
        const char *argument = argv[i];
        if (argument[0] != '-' || is_digit(argument[1]))
            continue;
        if (std::strcmp(argument, "--help") == 0 ||
            std::strcmp(argument, "-h") == 0) {
            queue_help();
            return finish();
        }
        if (std::strcmp(argument, "--version") == 0) {
            queue_line(version_text);
            return finish();
        }
        if (unknown == nullptr && !is_option(argument))
            unknown = argument;
    }
    if (argc < 2 && alone_in_console()) {
        // Started by a double-click: the window would close before anyone
        // could read a line.
        queue_console_window_text();
        flush_lines();
        skip_line();
        return finish();
    }
    if (argc < 2)
        return refuse("keine Sekundenzahl angegeben");
    if (unknown != nullptr)
        return refuse_option(unknown);
    if (std::strcmp(argv[1], "--tally") == 0)
        return tally(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "--list") == 0)
        return list(argc - 2, argv + 2);

    return replay_seconds(argc - 1, argv + 1);
}
