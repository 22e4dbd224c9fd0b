#include "announcement.hpp"

#include "names.hpp"
#include "seed_draw.hpp"

namespace {

// Sets *court and *player to the table indices that a run seeded with seed
// draws.
void draw_pairing(std::uint32_t seed, std::int32_t *court,
                  std::int32_t *player) {
    // Both draws work on this one state, so the court must come first, as in draw_next_pairing.
    std::uint32_t state = seed;
    *court = static_cast<std::int32_t>(
        draw_index_from(&state, static_cast<std::uint32_t>(court_count)));
    *player = static_cast<std::int32_t>(
        draw_index_from(&state, static_cast<std::uint32_t>(player_count)));
}

} // namespace

std::size_t compose_announcement(std::uint32_t seed, char *line,
                                 std::size_t size) {
    std::int32_t court = 0;
    std::int32_t player = 0;
    draw_pairing(seed, &court, &player);
    return compose_pairing(court, player, line, size);
}
