#ifndef QUIMO_SEED_BLOCK_HPP
#define QUIMO_SEED_BLOCK_HPP

#include "names.hpp"
#include "seed_draw.hpp"

#include <cstddef>
#include <cstdint>

// Seeds drawn at a time: enough for wide instructions to pay, few enough
// that a block's results stay in the first-level cache.
inline constexpr std::uint32_t block_seeds = 256;

// A pairing as one number, court * player_count + player.
inline constexpr std::size_t pairing_codes = court_count * player_count;
static_assert(pairing_codes <= 256, "a pairing code must fit a byte");

// Sets codes[i] to the pairing code that seed first + i draws, for every i
// below block_seeds, the seeds wrapping past 2^32 - 1 to 0; takes the
// fastest of the paths below that the processor runs.
void draw_seed_block(std::uint32_t first, std::uint8_t *codes);

// The ways of drawing a block, fastest first: each gives the same codes.
enum class seed_block_path { avx512, avx2, portable };

// Returns whether this build has path and the processor runs it.
bool seed_block_path_runs(seed_block_path path);

// Draws a block as draw_seed_block does, by path, which must run.
void draw_seed_block_by(seed_block_path path, std::uint32_t first,
                        std::uint8_t *codes);

// The AVX-512 path of x86-64 builds, for processors with AVX-512F and BW.
void draw_seed_block_avx512(std::uint32_t first, std::uint8_t *codes);

// The loop behind the other paths, written so that compilers vectorise it;
// the processor's file builds it for the instructions it may use.
[[gnu::always_inline]] static inline void
draw_seed_block_loop(std::uint32_t first, std::uint8_t *codes) {
    for (std::uint32_t i = 0; i < block_seeds; ++i) {
        std::uint32_t state = first + i;
        const std::uint32_t court =
            draw_index_from(&state, static_cast<std::uint32_t>(court_count));
        const std::uint32_t player =
            draw_index_from(&state, static_cast<std::uint32_t>(player_count));
        codes[i] = static_cast<std::uint8_t>(court * player_count + player);
    }
}

#endif
