#include "announcement.hpp"
#include "clock.hpp"
#include "console.hpp"
#include "draw.hpp"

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
    std::int32_t court = 0;
    std::int32_t player = 0;
    draw_next_pairing(&court, &player);
    char line[announcement_capacity];
    compose_pairing(court, player, line, sizeof line);
    write_line_now(line);

    skip_line();

    return close_output("quimo-cup");
}
