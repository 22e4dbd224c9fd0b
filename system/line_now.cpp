#include "console.hpp"

// A file of its own, so that the replay, which writes its lines otherwise,
// does not link it.
void write_line_now(const char *text) {
    char line[128];
    std::size_t length = 0;
    for (; *text != '\0'; ++text) {
        if (length + 1 == sizeof line) {
            (void)write_output(line, length);
            length = 0;
        }
        line[length++] = *text;
    }
    line[length++] = '\n';
    (void)write_output(line, length);
}
