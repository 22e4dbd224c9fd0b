#ifndef QUIMO_TALLY_HPP
#define QUIMO_TALLY_HPP

#include "names.hpp"

#include <cstdint>

// How often each pair of table entries was drawn: [court][player].
using tally_counts = std::uint64_t[court_count][player_count];

// Sets counts to how often the seconds from first to last inclusive (first
// not above last) draw each pair, from the census and the draws of the
// range's partial blocks.
void tally_seconds(std::uint64_t first, std::uint64_t last,
                   tally_counts &counts);

// Puts out (output_lines.hpp) the count and share of each pairing, name and
// court that occurs in counts, then the number of seconds, total.
void print_tally(const tally_counts &counts, std::uint64_t total);

#endif
