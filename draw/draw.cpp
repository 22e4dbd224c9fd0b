#include "draw.hpp"

namespace {
std::uint32_t state = 1;
}

void rng_seed(std::uint32_t seed) {
    state = seed;
}

std::int32_t rng_next() {
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7fffu);
}

std::int32_t draw_index(std::int32_t limit) {
    const std::int32_t a = rng_next();
    const std::int32_t b = rng_next();
    const std::int32_t n = (a * a + b + 59) % 1000;
    std::int32_t r = 0;
    for (std::int32_t i = 0; i <= n; ++i)
        r = rng_next();
    return r % limit;
}
