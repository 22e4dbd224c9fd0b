#include "console.hpp"
#include "console_internals.hpp"

#include <cerrno>
#include <cstdio>

namespace {

bool output_lost = false;

} // namespace

bool write_output(const char *data, std::size_t size) {
    if (!output_lost && size != 0 && !write_whole(1, data, size))
        output_lost = true;
    return !output_lost;
}

bool output_failed() {
    return output_lost;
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
    // Nothing is left to say if this write fails.
    (void)write_whole(2, message, size);
}

int close_output(const char *program) {
    // stdout goes to the system directly; stdio only closes it.
    const bool lost = output_lost;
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
