#include "announcement.hpp"
#include "console.hpp"
#include "draw.hpp"
#include "names.hpp"

#include <cstdio>

int main() {
    // Our own buffer spares stdio from allocating it and probing the stream
    // at start, which is much of the cost of so short a run; stdout goes to
    // the system directly.
    static char in_buffer[256];
    std::setvbuf(stdin, in_buffer, _IOFBF, sizeof in_buffer);

    write_line_now(banner_text);
    write_line_now("");

    rng_seed(static_cast<std::uint32_t>(clock_seconds()));
    const std::int32_t court =
        draw_index(static_cast<std::int32_t>(court_count));
    const std::int32_t player =
        draw_index(static_cast<std::int32_t>(player_count));
    char line[announcement_capacity];
    compose_pairing(court, player, line, sizeof line);
    write_line_now(line);

    skip_line();

    return close_output("quimo-cup");
}
