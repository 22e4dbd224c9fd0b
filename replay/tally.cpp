#include "tally.hpp"

#include "census.hpp"
#include "seed_counts.hpp"

namespace {

// A state bit of the generator depends only on the state bits below it, as
// multiplying and adding carry upwards only, and a draw sees only bits 16
// to 30 of its outputs. Bit 31 of the seed thus never changes a pairing, and
// seconds 2^31 apart draw the same: a range counts every seed below 2^31 a
// number of whole laps, and those of its remainder once more.
constexpr std::uint64_t lap = census_seeds;
static_assert(lap == std::uint64_t{1} << 31, "the census is one lap");

// Adds weight times the count of the seeds from to end - 1, at most one
// block: drawn seed by seed, or, where they are more than half the block,
// the block's count less the others, which are fewer.
void add_in_block(std::uint64_t from, std::uint64_t end, std::uint64_t weight,
                  pairing_counts &drawn) {
    const std::uint64_t block_seeds = std::uint64_t{1} << census_block_bits;
    if (end - from <= block_seeds / 2) {
        pairing_counts counted = {};
        count_seeds(from, end, counted);
        for (std::size_t code = 0; code < pairing_codes; ++code)
            drawn[code] += weight * counted[code];
        return;
    }
    const std::uint64_t start = from >> census_block_bits << census_block_bits;
    add_census_blocks(static_cast<std::uint32_t>(start >> census_block_bits),
                      static_cast<std::uint32_t>(start >> census_block_bits) +
                          1,
                      weight, drawn);
    add_in_block(start, from, 0 - weight, drawn);
    add_in_block(end, start + block_seeds, 0 - weight, drawn);
}

// Adds weight times the count of the seeds from to end - 1, below 2^31:
// the whole blocks from the census, the partial ones at either end apart.
void add_seeds(std::uint64_t from, std::uint64_t end, std::uint64_t weight,
               pairing_counts &drawn) {
    if (end <= from || weight == 0)
        return;
    const std::uint64_t block_seeds = std::uint64_t{1} << census_block_bits;
    const std::uint64_t first_whole =
        (from + block_seeds - 1) >> census_block_bits;
    const std::uint64_t end_whole = end >> census_block_bits;
    if (first_whole >= end_whole) {
        // Within one block, or across one edge between two.
        const std::uint64_t edge = first_whole << census_block_bits;
        if (edge <= from || edge >= end) {
            add_in_block(from, end, weight, drawn);
        } else {
            add_in_block(from, edge, weight, drawn);
            add_in_block(edge, end, weight, drawn);
        }
        return;
    }
    add_census_blocks(static_cast<std::uint32_t>(first_whole),
                      static_cast<std::uint32_t>(end_whole), weight, drawn);
    add_in_block(from, first_whole << census_block_bits, weight, drawn);
    add_in_block(end_whole << census_block_bits, end, weight, drawn);
}

} // namespace

void tally_seconds(std::uint64_t first, std::uint64_t last,
                   tally_counts &counts) {
    const std::uint64_t seconds = last - first + 1;
    const std::uint64_t laps = seconds / lap;
    const std::uint64_t start = first % lap;
    const std::uint64_t end = start + seconds % lap;
    pairing_counts drawn = {};
    add_census_blocks(0, static_cast<std::uint32_t>(lap >> census_block_bits),
                      laps, drawn);
    if (end <= lap) {
        add_seeds(start, end, 1, drawn);
    } else {
        add_seeds(start, lap, 1, drawn);
        add_seeds(0, end - lap, 1, drawn);
    }
    for (std::uint32_t court = 0; court < court_count; ++court) {
        for (std::uint32_t player = 0; player < player_count; ++player)
            counts[court][player] = drawn[pairing_code(court, player)];
    }
}
