/*
 * Sends every draw through the shared loop; the path argument is ignored, as only portable is
 * reported to run.
 */
#include "seed_block.hpp"

void draw_seed_block(std::uint32_t first, std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}

bool seed_block_path_runs(seed_block_path path) {
    return path == seed_block_path::portable;
}

void draw_seed_block_by(seed_block_path, std::uint32_t first,
                        std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}
