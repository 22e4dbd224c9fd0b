/*
 * Builds the table of census_20.inc in at compile time and lets add_table_blocks work on its rows.
 */
#include "census.hpp"

namespace {

struct census_table {
    unsigned block_bits;
    std::uint16_t counts[2048][pairing_codes];
};

constexpr census_table table = {
#include "census_20.inc"
};
// The .inc gives its block bits first, here 20, so 2048 rows must cover census_seeds exactly.
static_assert(std::uint64_t{1} << table.block_bits == census_seeds / 2048,
              "the file holds the blocks this table has room for");

} // namespace

const unsigned census_block_bits = table.block_bits;

void add_census_blocks(std::uint32_t first, std::uint32_t end,
                       std::uint64_t weight, pairing_counts &drawn) {
    add_table_blocks(table.counts, first, end, weight, drawn);
}
