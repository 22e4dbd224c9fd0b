#include "seed_block.hpp"

void draw_seed_block(std::uint32_t first, std::uint8_t *codes) {
    draw_seed_block_loop(first, codes);
}
