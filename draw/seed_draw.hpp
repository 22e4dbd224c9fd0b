#ifndef QUIMO_SEED_DRAW_HPP
#define QUIMO_SEED_DRAW_HPP

#include <cstdint>

// The draw of draw.hpp as pure functions of a state value, for counting
// many seeds side by side: nothing here touches the process's generator.

inline constexpr std::uint32_t generator_multiplier = 214013u;
inline constexpr std::uint32_t generator_increment = 2531011u;

// A draw steps through at most 1000 outputs after its first two.
inline constexpr std::uint32_t most_steps = 1000;

// times[k] and plus[k] make the map state -> times * state + plus (mod 2^32)
// of k generator steps, k from 0 to most_steps.
struct generator_steps {
    std::uint32_t times[most_steps + 1];
    std::uint32_t plus[most_steps + 1];
};

constexpr generator_steps make_generator_steps() {
    generator_steps steps{};
    steps.times[0] = 1u;
    steps.plus[0] = 0u;
    for (std::uint32_t k = 1; k <= most_steps; ++k) {
        steps.times[k] = steps.times[k - 1] * generator_multiplier;
        steps.plus[k] =
            steps.plus[k - 1] * generator_multiplier + generator_increment;
    }
    return steps;
}

inline constexpr generator_steps generator_step_table = make_generator_steps();

// Returns the state steps (0 to most_steps) generator steps after state.
constexpr std::uint32_t state_after(std::uint32_t state, std::uint32_t steps) {
    return generator_step_table.times[steps] * state +
           generator_step_table.plus[steps];
}

// Returns the output the generator gives on reaching state (0 to 32767).
constexpr std::uint32_t output_of(std::uint32_t state) {
    return (state >> 16) & 0x7fffu;
}

// Returns what draw_index(limit) gives when the generator holds *state, and
// sets *state to what the generator holds after that draw.
constexpr std::uint32_t draw_index_from(std::uint32_t *state,
                                        std::uint32_t limit) {
    const std::uint32_t a = output_of(state_after(*state, 1));
    const std::uint32_t b = output_of(state_after(*state, 2));
    // Below 2^31, as in draw_index's signed arithmetic.
    const std::uint32_t n = (a * a + b + 59) % 1000;
    *state = state_after(state_after(*state, 2), n + 1);
    return output_of(*state) % limit;
}

#endif
