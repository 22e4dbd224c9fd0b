/*
 * Builds the text a run in a given second is expected to print, with announcement_of as the common
 * source of the announcement and line_end as the system's line end.
 */
#include "run_output.hpp"

#include "announcement.hpp"
#include "system_cases.hpp"

#include <cstdint>

std::string with_line_ends(const std::string &text) {
    std::string ended;
    for (const char letter : text) {
        if (letter == '\n')
            ended += line_end;
        else
            ended += letter;
    }
    return ended;
}

std::string announcement_of(std::uint64_t second) {
    char line[announcement_capacity];
    // The cast keeps the low 32 bits of second, so 4294967296 gives the announcement of 0.
    compose_announcement(static_cast<std::uint32_t>(second), line, sizeof line);
    return line;
}

std::string announcement_line(std::time_t second) {
    return announcement_of(static_cast<std::uint64_t>(second)) + line_end;
}

std::string run_output(std::time_t second, const std::string &end) {
    return "Grendac Zufallsgenerator fuer den Quimo-Cup" + end + end +
           announcement_of(static_cast<std::uint64_t>(second)) + end;
}

std::string run_output(std::time_t second) {
    return run_output(second, line_end);
}
