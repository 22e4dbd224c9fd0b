#include "announcement.hpp"
#include "console.hpp"
#include "date_time.hpp"
#include "date_time_text.hpp"
#include "list.hpp"
#include "output_lines.hpp"
#include "pairing_texts.hpp"
#include "seconds.hpp"
#include "seconds_hint.hpp"
#include "system.hpp"
#include "tally.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char program_name[] = "quimo-cup-replay";
const char usage_text[] = "Aufruf: quimo-cup-replay ZEIT... | "
                          "--list VON BIS | --tally VON BIS | --help | "
                          "--version";
const char version_text[] = "quimo-cup-replay " QUIMO_CUP_VERSION;

const char *const help_lines[] = {
    "Aufruf: quimo-cup-replay ZEIT...",
    "       quimo-cup-replay --list MINUTE",
    "       quimo-cup-replay --list VON BIS",
    "       quimo-cup-replay --tally VON BIS",
    "       quimo-cup-replay --version",
    "",
    "Zeigt fuer jede ZEIT die Ansage eines Laufs von quimo-cup, der in dieser",
    "Sekunde seine Titelzeile ausgab: meist die Sekunde, in der er begann,",
    "spaeter nur, wenn seine Ausgabe aufgehalten wurde (Strg-S am Terminal,",
    "ein langsamer Leser einer Pipe). Die Ansage haengt von dieser Sekunde",
    "ab: eine Uhrzeit auf die Minute genau passt zu 60 Sekunden und damit",
    "zu 60 moeglichen Ansagen, die --list alle zeigt.",
    "",
    "ZEIT ist ein Datum mit Uhrzeit in der Ortszeit dieses Rechners:",
    "  quimo-cup-replay '2026-12-20 20:15:00'",
    "  quimo-cup-replay '20.12.2026 20:15'",
    "  quimo-cup-replay --list 2026-12-20T20:15",
    "Statt des Leerzeichens darf ein T stehen, die Sekunden (:SS) duerfen",
    "fehlen. Mit Z (UTC) oder +HH:MM oder -HH:MM am Ende gilt dieser Abstand",
    "zu UTC, etwa fuer eine Uhrzeit, die es beim Zurueckstellen der Uhr",
    "zweimal gibt: 2026-10-25T02:30:00+02:00. Am Terminal nennt eine Zeile",
    "auf der Fehlerausgabe, welcher Augenblick aus einer Ortszeit wurde.",
    "",
    "ZEIT kann auch die Zahl der ganzen Sekunden seit 1970-01-01 00:00:00",
    "UTC sein, nur mit Ziffern geschrieben, von 0 bis 9223372036854775807.",
};

// After the lines of this system's way to the seconds.
const char *const help_option_lines[] = {
    "",
    "--list zeigt fuer jede Sekunde der MINUTE, einer ZEIT ohne :SS, oder von",
    "VON bis BIS (beide eingeschlossen) eine Zeile: die Sekundenzahl, die",
    "Ortszeit mit ihrem Abstand zu UTC und die Ansage, durch Tabulatoren",
    "getrennt.",
    "",
    "--tally zaehlt fuer jede Sekunde von VON bis BIS (beide eingeschlossen),",
    "welche Ansage sie ergibt, und zeigt Anzahl und Anteil in Prozent jeder",
    "Paarung, jedes Namens und jedes Platzes, dann die Zahl der Sekunden.",
    "Alle 2147483648 verschiedenen Startwerte zaehlt:",
    "  quimo-cup-replay --tally 0 2147483647",
    "",
    "--version zeigt die Version des Programms.",
};

// Shown when the program has a console window of its own, which closes as
// soon as it ends: whole in a window of 80 columns and 25 rows.
const char *const console_window_lines[] = {
    "quimo-cup-replay zeigt die Ansage, die quimo-cup in einer Sekunde "
    "gezogen hat,",
    "und zaehlt die Ansagen ganzer Zeitraeume. Es erwartet Datum und Uhrzeit "
    "in",
    "einer Eingabeaufforderung: im Explorer in die Adresszeile dieses Ordners "
    "cmd",
    "schreiben und die Eingabetaste druecken. Dort zeigt etwa",
    "",
    "  quimo-cup-replay \"20.12.2026 20:15\"",
    "",
    "die Ansage eines Laufs, der am 20.12.2026 um 20:15:00 Uhr Ortszeit "
    "begann,",
    "",
    "  quimo-cup-replay --list \"20.12.2026 20:15\"",
    "",
    "die 60 Ansagen dieser Minute und",
    "",
    "  quimo-cup-replay --help",
    "",
    "alles Weitere.",
    "",
    "Zum Schliessen des Fensters die Eingabetaste druecken.",
};

// A message this long, as written, still fits the smallest pipe buffer a
// system may have, and a write of it to a pipe can never be split by
// another's.
constexpr std::size_t message_bytes = 512;
// Of a longer argument, a message shows at most this many characters
// (bytes, unless the arguments are UTF-8) and its length.
constexpr std::size_t shown_characters = 64;

// Appends text to the message of *length bytes, as far as it fits.
void append(char *message, std::size_t *length, const char *text) {
    for (; *text != '\0' && *length < message_bytes; ++text)
        message[(*length)++] = *text;
}

// Reads the character at text into *code and returns where the next one
// starts: a byte, or where the arguments are UTF-8 a whole sequence.
const char *next_character(const char *text, unsigned long *code) {
    const auto lead = static_cast<unsigned char>(*text);
    *code = lead;
    if (!arguments_in_utf8 || lead < 0xc0)
        return text + 1;
    const int follow = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    unsigned long value = lead & (0x3fu >> follow);
    for (int i = 1; i <= follow; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80)
            return text + 1;
        value = value << 6 | (next & 0x3fu);
    }
    *code = value;
    return text + 1 + follow;
}

// Writes the character code into spelled as the message shows it, spelled
// out in 7-bit ASCII where it is not printable, and returns its length.
std::size_t spell(unsigned long code, char (&spelled)[16]) {
    if (code >= 0x10000)
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\U%08lx", code));
    if (code >= 0x80 && arguments_in_utf8)
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\u%04lx", code));
    if (code < 0x20 || code >= 0x7f || code == '"' || code == '\\')
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\x%02lx", code));
    spelled[0] = static_cast<char>(code);
    spelled[1] = '\0';
    return 1;
}

// Appends the argument quoted, so that the line shows exactly what was
// given, in at most room bytes, and returns how many it took; a null
// message only counts them. An argument of more than shown_characters
// characters, or one that would not fit, is cut: as many whole characters
// as fit beside the quotes and "... (<length> Bytes)".
std::size_t append_quoted(char *message, std::size_t *length,
                          const char *argument, std::size_t room) {
    std::size_t count = 0;
    std::size_t whole = 2;
    char spelled[16];
    for (const char *at = argument; *at != '\0'; ++count) {
        unsigned long code = 0;
        at = next_character(at, &code);
        whole += spell(code, spelled);
    }
    char cut[48] = "";
    std::size_t cut_size = 0;
    if (count > shown_characters || whole > room)
        cut_size = static_cast<std::size_t>(
            std::snprintf(cut, sizeof cut, "... (%zu %s)", count,
                          arguments_in_utf8 ? "Zeichen" : "Bytes"));
    const std::size_t budget = room > 2 + cut_size ? room - 2 - cut_size : 0;
    std::size_t used = 0;
    if (message != nullptr)
        append(message, length, "\"");
    const char *at = argument;
    for (std::size_t shown = 0; *at != '\0' && shown < shown_characters;
         ++shown) {
        unsigned long code = 0;
        at = next_character(at, &code);
        const std::size_t size = spell(code, spelled);
        if (cut_size != 0 && used + size > budget)
            break;
        used += size;
        if (message != nullptr)
            append(message, length, spelled);
    }
    if (message != nullptr) {
        append(message, length, "\"");
        append(message, length, cut);
    }
    return used + 2 + cut_size;
}

// Writes "quimo-cup-replay: ", what is wrong (the arguments quoted), a line
// end and the usage line to stderr in one write of at most message_bytes;
// returns the status for bad usage. With one argument the complaint is
// about a number of seconds, with two about a range.
int report_bad_usage(const char *complaint, const char *argument = nullptr,
                     const char *second = nullptr,
                     const char *subject = "ungueltige Sekundenzahl ") {
    const char range_text[] = "ungueltiger Bereich ";
    const char between_text[] = " bis ";
    // The message without its arguments always fits; they share the room
    // that is left, each half of it, or more when the other needs less.
    std::size_t fixed = std::strlen(program_name) + 2 + std::strlen(complaint) +
                        std::strlen(usage_text) + 2 * line_end_bytes;
    if (second != nullptr)
        fixed += std::strlen(range_text) + std::strlen(between_text) + 2;
    else if (argument != nullptr)
        fixed += std::strlen(subject) + 2;
    const std::size_t room = fixed < message_bytes ? message_bytes - fixed : 0;

    char message[message_bytes];
    std::size_t length = 0;
    append(message, &length, program_name);
    append(message, &length, ": ");
    if (second != nullptr) {
        const std::size_t second_needs =
            append_quoted(nullptr, nullptr, second, room);
        const std::size_t first_room =
            second_needs < room - room / 2 ? room - second_needs : room / 2;
        append(message, &length, range_text);
        const std::size_t first_took =
            append_quoted(message, &length, argument, first_room);
        append(message, &length, between_text);
        append_quoted(message, &length, second, room - first_took);
        append(message, &length, ": ");
    } else if (argument != nullptr) {
        append(message, &length, subject);
        append_quoted(message, &length, argument, room);
        append(message, &length, ": ");
    }
    append(message, &length, complaint);
    append(message, &length, "\n");
    append(message, &length, usage_text);
    append(message, &length, "\n");
    write_error(message, length);
    return 2;
}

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
            return report_bad_usage(problem, text);
        return 0;
    }
    const date_time_argument argument = read_date_time_argument(text);
    if (argument.read) {
        *read = {argument.seconds, argument.local, argument.to_the_minute};
        return 0;
    }
    char problem[date_time_problem_capacity];
    if (next != nullptr && split_date_time(text, next, problem))
        return report_bad_usage(problem, text, nullptr,
                                "ungueltige Zeitangabe ");
    return report_bad_usage(argument.problem, text, nullptr,
                            argument.zone_unreadable
                                ? "keine Ortszeit fuer "
                                : "ungueltige Zeitangabe ");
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
    char message[message_bytes];
    std::size_t length = 0;
    append(message, &length, program_name);
    append(message, &length, ": ");
    append_quoted(message, &length, text, message_bytes);
    const char *const pieces[] = {" ist Ortszeit ", when, ", Sekunde ", number,
                                  "\n"};
    for (const char *piece : pieces)
        append(message, &length, piece);
    write_error(message, length);
}

// Reads the two bounds after option into range, or refuses them and
// returns the status for bad usage.
int read_range(const char *option, int count, char **bounds,
               std::uint64_t (&range)[2]) {
    if (count != 2) {
        char complaint[96];
        std::snprintf(complaint, sizeof complaint,
                      "%s braucht genau zwei Sekundenzahlen, VON und BIS",
                      option);
        return report_bad_usage(complaint);
    }
    point read[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (const int status =
                read_point(bounds[i], i == 0 ? bounds[1] : nullptr, &read[i]))
            return status;
        range[i] = read[i].seconds;
    }
    if (range[0] > range[1])
        return report_bad_usage("VON ist groesser als BIS", bounds[0],
                                bounds[1]);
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
            return report_bad_usage(complaint, bounds[0], nullptr,
                                    "--list mit ");
        }
        show_moment(bounds[0], minute);
        range[0] = minute.seconds;
        range[1] = minute.seconds + 59;
    } else if (count != 2) {
        char complaint[96];
        std::snprintf(complaint, sizeof complaint, "--list braucht %s",
                      both_forms);
        return report_bad_usage(complaint);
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
            codes[i] =
                pairing_code_of(static_cast<std::uint32_t>(read.seconds));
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
            codes != nullptr
                ? codes[i]
                : pairing_code_of(static_cast<std::uint32_t>(read.seconds));
        std::size_t length = 0;
        const char *text = pairing_text(code, &length);
        queue_line(text, length);
    }
    if (codes != stack_codes)
        std::free(codes);
    return finish();
}

void write_help() {
    for (const char *line : help_lines)
        queue_line(line);
    for (const char *const *line = seconds_hint_lines; *line; ++line)
        queue_line(*line);
    for (const char *line : help_option_lines)
        queue_line(line);
}

} // namespace

int main(int argc, char **argv) {
    take_command_line(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        // Most arguments are seconds: only "--..." can be an option.
        if (argv[i][0] != '-' || argv[i][1] != '-')
            continue;
        if (std::strcmp(argv[i], "--help") == 0) {
            write_help();
            return finish();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            queue_line(version_text);
            return finish();
        }
    }
    if (argc < 2 && alone_in_console()) {
        // Started by a double-click: the window would close before anyone
        // could read a line.
        for (const char *line : console_window_lines)
            queue_line(line);
        flush_lines();
        skip_line();
        return finish();
    }
    if (argc < 2)
        return report_bad_usage("keine Sekundenzahl angegeben");
    if (std::strcmp(argv[1], "--tally") == 0)
        return tally(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "--list") == 0)
        return list(argc - 2, argv + 2);

    return replay_seconds(argc - 1, argv + 1);
}
