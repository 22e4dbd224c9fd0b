#include "announcement.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
void end_line() {
    std::putchar('\n');
    std::fflush(stdout);
}

void write_line(const char *text) {
    std::fputs(text, stdout);
    end_line();
}

// A line lost to a full disk or a closed stdout must not end in success.
bool output_lost() {
    const bool lost = std::ferror(stdout) != 0;
    return std::fclose(stdout) != 0 || lost;
}
} // namespace

int main() {
    // Our own buffers spare stdio from allocating them and probing both
    // streams at start, which is much of the cost of so short a run.
    static char out_buffer[256];
    static char in_buffer[256];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    std::setvbuf(stdin, in_buffer, _IOFBF, sizeof in_buffer);

    write_line(banner_text);
    end_line();

    char line[announcement_capacity];
    compose_announcement(static_cast<std::uint32_t>(std::time(nullptr)), line,
                         sizeof line);
    write_line(line);

    (void)std::getchar();

    if (output_lost()) {
        std::fputs("quimo-cup: Ausgabe konnte nicht geschrieben werden\n",
                   stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
