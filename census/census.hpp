#ifndef QUIMO_CENSUS_HPP
#define QUIMO_CENSUS_HPP

#include "seed_counts.hpp"

#include <cstddef>
#include <cstdint>

// The census, written ahead by census_writer: how often each pairing comes
// up among the seeds of each block of 2^census_block_bits seeds below 2^31.
// The programs carry fine blocks, the page coarse ones; a build links one.

// Seeds below 2^31, the seeds that draw differently (tally.cpp says why).
inline constexpr std::uint64_t census_seeds = std::uint64_t{1} << 31;

// Each block holds 2^census_block_bits seeds.
extern const unsigned census_block_bits;

// Adds to drawn the counts of the blocks from first to end - 1, each
// weight times (modulo 2^64, so that a weight of -1 takes them away).
void add_census_blocks(std::uint32_t first, std::uint32_t end,
                       std::uint64_t weight, pairing_counts &drawn);

// A table as census_writer writes it: the block size, then the counts of
// each pairing code in each block.
template <typename count, std::size_t blocks> struct census_table {
    unsigned block_bits;
    count counts[blocks][pairing_codes];

    // True when the blocks of the table's size cover the census exactly.
    constexpr bool covers_the_census() const {
        return (std::uint64_t{1} << block_bits) * blocks == census_seeds;
    }
};

// add_census_blocks for table.
template <typename count, std::size_t blocks>
void add_table_blocks(const census_table<count, blocks> &table,
                      std::uint32_t first, std::uint32_t end,
                      std::uint64_t weight, pairing_counts &drawn) {
    for (std::uint32_t block = first; block < end && block < blocks; ++block) {
        for (std::size_t code = 0; code < pairing_codes; ++code)
            drawn[code] += weight * table.counts[block][code];
    }
}

#endif
