#include "console.hpp"

#include <cerrno>
#include <cstdio>

void write_line_now(const char *text) {
    std::fputs(text, stdout);
    std::putchar('\n');
    std::fflush(stdout);
}

void skip_line() {
    for (;;) {
        errno = 0;
        const int got = std::getchar();
        if (got == '\n')
            return;
        // "Would block" is no end of input: the rest of the line is still
        // to come.
        if (got == EOF && (std::feof(stdin) || !wait_when_input_would_block()))
            return;
        if (got == EOF)
            std::clearerr(stdin);
    }
}

void write_error(const char *message, std::size_t size) {
    // stderr is unbuffered, so the C library hands the block to the system
    // in one piece.
    (void)std::fwrite(message, 1, size, stderr);
}

int close_output(const char *program) {
    const bool lost = std::ferror(stdout) != 0;
    if (std::fclose(stdout) == 0 && !lost)
        return 0;
    const char *const pieces[] = {
        program, ": Ausgabe konnte nicht geschrieben werden\n"};
    char message[128];
    std::size_t length = 0;
    for (const char *piece : pieces) {
        for (; *piece != '\0' && length < sizeof message; ++piece)
            message[length++] = *piece;
    }
    write_error(message, length);
    return 1;
}
