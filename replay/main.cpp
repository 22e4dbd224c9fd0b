#include "announcement.hpp"
#include "console.hpp"
#include "seconds.hpp"
#include "seconds_hint.hpp"

#include <cstdio>
#include <cstring>

namespace {

const char usage_text[] = "Aufruf: quimo-cup-replay SEKUNDEN... | --help";

const char *const help_lines[] = {
    "Aufruf: quimo-cup-replay SEKUNDEN...",
    "",
    "Zeigt fuer jede Angabe die Ansage, die ein Lauf von quimo-cup ausgab,",
    "der in dieser Sekunde begann. SEKUNDEN zaehlt die ganzen Sekunden seit",
    "1970-01-01 00:00:00 UTC, nur mit Ziffern geschrieben, von 0 bis",
    "9223372036854775807.",
};

// Quotes the argument with its unprintable bytes spelled out, so that the
// line shows exactly what was given.
void write_quoted(const char *text) {
    std::fputc('"', stderr);
    for (const char *byte = text; *byte != '\0'; ++byte) {
        const auto code = static_cast<unsigned char>(*byte);
        if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\')
            std::fputc(code, stderr);
        else
            std::fprintf(stderr, "\\x%02x", code);
    }
    std::fputc('"', stderr);
}

// Writes "quimo-cup-replay: " and the complaint, then the usage line, to
// stderr; returns the status for bad usage.
int refuse(const char *complaint, const char *argument = nullptr) {
    std::fputs("quimo-cup-replay: ", stderr);
    if (argument != nullptr) {
        std::fputs("ungueltige Sekundenzahl ", stderr);
        write_quoted(argument);
        std::fputs(": ", stderr);
    }
    std::fputs(complaint, stderr);
    std::fputc('\n', stderr);
    std::fputs(usage_text, stderr);
    std::fputc('\n', stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            for (const char *line : help_lines)
                write_line(line);
            for (const char *const *line = seconds_hint_lines; *line; ++line)
                write_line(*line);
            return close_output();
        }
    }
    if (argc < 2)
        return refuse("keine Sekundenzahl angegeben");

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
        write_line(line);
    }
    return close_output();
}
