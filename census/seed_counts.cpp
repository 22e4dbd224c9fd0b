/*
 * Counts seeds by drawing each; the 64-bit counter lets end reach 2^32.
 */
#include "seed_counts.hpp"

void count_seeds(std::uint64_t from, std::uint64_t end, pairing_counts &drawn) {
    for (std::uint64_t seed = from; seed < end; ++seed)
        ++drawn[pairing_code_from(static_cast<std::uint32_t>(seed))];
}
