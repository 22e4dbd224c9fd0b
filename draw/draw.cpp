#include "draw.hpp"

namespace {

constexpr std::uint32_t multiplier = 214013u;
constexpr std::uint32_t increment = 2531011u;

thread_local std::uint32_t state = 1;

// The map state -> times * state + plus (mod 2^32) of some number of steps.
struct affine_step {
    std::uint32_t times;
    std::uint32_t plus;
};

// Applies first, then second.
constexpr affine_step compose(affine_step first, affine_step second) {
    return {second.times * first.times,
            second.times * first.plus + second.plus};
}

constexpr std::uint32_t table_size = 1024;

struct step_table {
    affine_step steps[table_size];
};

// steps[k] is the map of k steps; a draw skips at most 999 of them.
constexpr step_table make_step_table() {
    step_table table{};
    table.steps[0] = {1u, 0u};
    for (std::uint32_t k = 1; k < table_size; ++k)
        table.steps[k] = compose(table.steps[k - 1], {multiplier, increment});
    return table;
}

constexpr step_table step_table_value = make_step_table();

} // namespace

void rng_seed(std::uint32_t seed) {
    state = seed;
}

std::int32_t rng_next() {
    state = state * multiplier + increment;
    return static_cast<std::int32_t>((state >> 16) & 0x7fffu);
}

void rng_advance(std::uint64_t steps) {
    affine_step total{1u, 0u};
    if (steps < table_size) {
        total = step_table_value.steps[steps];
    } else {
        // The state has period 2^32, so only the low 32 bits of the count
        // matter; compose the maps of 1, 2, 4, ... steps by squaring.
        affine_step power{multiplier, increment};
        for (auto rest = static_cast<std::uint32_t>(steps); rest != 0;
             rest >>= 1) {
            if ((rest & 1u) != 0)
                total = compose(total, power);
            power = compose(power, power);
        }
    }
    state = total.times * state + total.plus;
}

std::int32_t draw_index(std::int32_t limit) {
    const std::int32_t a = rng_next();
    const std::int32_t b = rng_next();
    const std::int32_t n = (a * a + b + 59) % 1000;
    // The last of the n + 1 outputs this draw steps through is its result.
    rng_advance(static_cast<std::uint64_t>(n));
    return rng_next() % limit;
}
