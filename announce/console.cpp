/*
 * Reads and writes the console a line at a time through stdio and reports lost output at the end.
 */
#include "console.hpp"

#include <cstdio>

void write_line(const char *text) {
    std::fputs(text, stdout);
    std::putchar('\n');
    std::fflush(stdout);
}

void skip_line() {
    int got = 0;
    do
        got = std::getchar();
    while (got != '\n' && got != EOF);
}

int close_output() {
    // Asked before fclose, after which stdout may not be used.
    const bool lost = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || lost) {
        std::fputs("quimo-cup: Ausgabe konnte nicht geschrieben werden\n",
                   stderr);
        return 1;
    }
    return 0;
}
