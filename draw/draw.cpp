/*
 * Keeps one generator word that each draw advances, so a seed and the order of calls after it
 * settle the results.
 */
#include "draw.hpp"

#include "seed_draw.hpp"

namespace {

std::uint32_t state = 1;

} // namespace

void rng_seed(std::uint32_t seed) {
    state = seed;
}

std::int32_t rng_next() {
    state = state * generator_multiplier + generator_increment;
    return static_cast<std::int32_t>(output_of(state));
}

std::int32_t draw_index(std::int32_t limit) {
    const std::int32_t a = rng_next();
    const std::int32_t b = rng_next();
    // At most 32767 * 32767 + 32767 + 59 = 1073709115, which a signed 32-bit integer holds.
    const std::int32_t n = (a * a + b + 59) % 1000;
    std::int32_t last = 0;
    for (std::int32_t i = 0; i <= n; ++i)
        last = rng_next();
    return last % limit;
}
