/*
 * Takes two draws in a fixed order, bounded by the table sizes.
 */
#include "announcement.hpp"

#include "draw.hpp"
#include "names.hpp"

void draw_next_pairing(std::int32_t *court, std::int32_t *player) {
    *court = draw_index(static_cast<std::int32_t>(court_count));
    *player = draw_index(static_cast<std::int32_t>(player_count));
}
