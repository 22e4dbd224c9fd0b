#include "announcement.hpp"
#include "console.hpp"
#include "output_lines.hpp"
#include "seconds.hpp"
#include "system.hpp"
#include "tally.hpp"

#include <cstdio>
#include <cstring>

namespace {

const char program_name[] = "quimo-cup-replay";
const char usage_text[] = "Aufruf: quimo-cup-replay SEKUNDEN... | "
                          "--tally VON BIS | --help | --version";
const char version_text[] = "quimo-cup-replay " QUIMO_CUP_VERSION;

const char *const help_lines[] = {
    "Aufruf: quimo-cup-replay SEKUNDEN...",
    "       quimo-cup-replay --tally VON BIS",
    "       quimo-cup-replay --version",
    "",
    "Zeigt fuer jede Angabe die Ansage eines Laufs von quimo-cup, der in",
    "dieser Sekunde seine Titelzeile ausgab: meist die Sekunde, in der er",
    "begann, spaeter nur, wenn seine Ausgabe aufgehalten wurde (Strg-S am",
    "Terminal, ein langsamer Leser einer Pipe). SEKUNDEN zaehlt die ganzen",
    "Sekunden seit 1970-01-01 00:00:00 UTC, nur mit Ziffern geschrieben,",
    "von 0 bis 9223372036854775807.",
};

// After the lines of this system's way to the seconds.
const char *const help_option_lines[] = {
    "",
    "--tally zaehlt fuer jede Sekunde von VON bis BIS (beide eingeschlossen),",
    "welche Ansage sie ergibt, und zeigt Anzahl und Anteil in Prozent jeder",
    "Paarung, jedes Namens und jedes Platzes, dann die Zahl der Sekunden.",
    "Alle 2147483648 verschiedenen Startwerte zaehlt:",
    "  quimo-cup-replay --tally 0 2147483647",
    "",
    "--version zeigt die Version des Programms.",
};

// A message this long still fits the smallest pipe buffer a system may
// have, and a write of it to a pipe can never be split by another's.
constexpr std::size_t message_capacity = 512;
// Of a longer argument, a message shows this many bytes and its length.
constexpr std::size_t shown_bytes = 64;

// Appends text to the message of *length bytes, as far as it fits.
void append(char *message, std::size_t *length, const char *text) {
    for (; *text != '\0' && *length < message_capacity; ++text)
        message[(*length)++] = *text;
}

// Appends the argument quoted, with its unprintable bytes spelled out, so
// that the line shows exactly what was given; a long one is cut.
void append_quoted(char *message, std::size_t *length, const char *argument) {
    append(message, length, "\"");
    const std::size_t size = std::strlen(argument);
    for (std::size_t i = 0; i < size && i < shown_bytes; ++i) {
        const auto code = static_cast<unsigned char>(argument[i]);
        char spelled[8] = {static_cast<char>(code), '\0'};
        if (code < 0x20 || code >= 0x7f || code == '"' || code == '\\')
            std::snprintf(spelled, sizeof spelled, "\\x%02x", code);
        append(message, length, spelled);
    }
    append(message, length, "\"");
    if (size > shown_bytes) {
        char cut[48];
        std::snprintf(cut, sizeof cut, "... (%zu Bytes)", size);
        append(message, length, cut);
    }
}

// Writes "quimo-cup-replay: ", what is wrong (the arguments quoted), a line
// end and the usage line to stderr in one write; returns the status for bad
// usage. With one argument the complaint is about a number of seconds, with
// two about a range.
int refuse(const char *complaint, const char *argument = nullptr,
           const char *second = nullptr) {
    char message[message_capacity];
    std::size_t length = 0;
    append(message, &length, program_name);
    append(message, &length, ": ");
    if (second != nullptr) {
        append(message, &length, "ungueltiger Bereich ");
        append_quoted(message, &length, argument);
        append(message, &length, " bis ");
        append_quoted(message, &length, second);
        append(message, &length, ": ");
    } else if (argument != nullptr) {
        append(message, &length, "ungueltige Sekundenzahl ");
        append_quoted(message, &length, argument);
        append(message, &length, ": ");
    }
    append(message, &length, complaint);
    append(message, &length, "\n");
    append(message, &length, usage_text);
    append(message, &length, "\n");
    message[length - 1] = '\n'; // also when the usage line had to be cut
    write_error(message, length);
    return 2;
}

// Writes what waits for stdout and closes it; returns the status.
int finish() {
    flush_lines();
    return close_output(program_name);
}

// Counts the draws of the seconds from bounds[0] to bounds[1].
int tally(int count, char **bounds) {
    if (count != 2)
        return refuse("--tally braucht genau zwei Sekundenzahlen, VON und BIS");
    std::uint64_t range[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (const char *problem = read_seconds(bounds[i], &range[i]))
            return refuse(problem, bounds[i]);
    }
    if (range[0] > range[1])
        return refuse("VON ist groesser als BIS", bounds[0], bounds[1]);

    static tally_counts counts;
    tally_seconds(range[0], range[1], counts);
    print_tally(counts, range[1] - range[0] + 1);
    return finish();
}

} // namespace

int main(int argc, char **argv) {
    // Output goes out in batches of whole lines, each in one write.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            for (const char *line : help_lines)
                put_line(line);
            for (const char *const *line = seconds_hint_lines; *line; ++line)
                put_line(*line);
            for (const char *line : help_option_lines)
                put_line(line);
            return finish();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            put_line(version_text);
            return finish();
        }
    }
    if (argc < 2)
        return refuse("keine Sekundenzahl angegeben");
    if (std::strcmp(argv[1], "--tally") == 0)
        return tally(argc - 2, argv + 2);

    // Every argument is checked before the first line goes out.
    for (int i = 1; i < argc; ++i) {
        std::uint64_t seconds = 0;
        if (const char *problem = read_seconds(argv[i], &seconds))
            return refuse(problem, argv[i]);
    }
    for (int i = 1; i < argc; ++i) {
        std::uint64_t seconds = 0;
        (void)read_seconds(argv[i], &seconds);
        char line[announcement_capacity];
        compose_announcement(static_cast<std::uint32_t>(seconds), line,
                             sizeof line);
        put_line(line);
    }
    return finish();
}
