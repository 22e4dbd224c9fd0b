/*
 * Builds the table of census_25.inc in at compile time and passes it to add_table_blocks with the
 * caller's block range, weight and counts.
 */
#include "census.hpp"

namespace {

constexpr census_table<std::uint32_t, 64> table = {
#include "census_25.inc"
};
static_assert(table.covers_the_census(),
              "the file holds the blocks this table has room for");

} // namespace

const unsigned census_block_bits = table.block_bits;

void add_census_blocks(std::uint32_t first, std::uint32_t end,
                       std::uint64_t weight, pairing_counts &drawn) {
    add_table_blocks(table, first, end, weight, drawn);
}
