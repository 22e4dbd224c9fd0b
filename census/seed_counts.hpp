#ifndef QUIMO_SEED_COUNTS_HPP
#define QUIMO_SEED_COUNTS_HPP

#include "names.hpp"
#include "seed_draw.hpp"

#include <cstddef>
#include <cstdint>

// A pairing as one number, its code: court * player_count + player.
inline constexpr std::size_t pairing_codes = court_count * player_count;

// How often each pairing code came up.
using pairing_counts = std::uint64_t[pairing_codes];

// Returns the pairing code of the table indices court and player.
constexpr std::uint32_t pairing_code(std::uint32_t court,
                                     std::uint32_t player) {
    return court * static_cast<std::uint32_t>(player_count) + player;
}

// Returns the court's table index of a pairing code.
constexpr std::uint32_t court_of(std::uint32_t code) {
    return code / static_cast<std::uint32_t>(player_count);
}

// Returns the player's table index of a pairing code.
constexpr std::uint32_t player_of(std::uint32_t code) {
    return code % static_cast<std::uint32_t>(player_count);
}

// Returns the pairing code a run seeded with seed draws.
constexpr std::uint32_t pairing_code_from(std::uint32_t seed) {
    std::uint32_t state = seed;
    const std::uint32_t court =
        draw_index_from(&state, static_cast<std::uint32_t>(court_count));
    const std::uint32_t player =
        draw_index_from(&state, static_cast<std::uint32_t>(player_count));
    return pairing_code(court, player);
}

// Adds to drawn[code] how often each pairing code comes up among the seeds
// from to end - 1 (end at most 2^32), drawing each seed.
void count_seeds(std::uint64_t from, std::uint64_t end, pairing_counts &drawn);

#endif
