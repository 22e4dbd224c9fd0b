/*
 * Checks the generator and the two ways to draw an index from it. draw_index works on one hidden
 * state shared by the whole program, so each test here seeds it before reading; draw_index_from
 * works on a state the caller holds. The court is drawn first and the player second, and swapping
 * them would change both results.
 */
#include "draw.hpp"
#include "seed_draw.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// court_n and player_n give the steps of each draw less 3. For seed 0 the court takes 222 + 3
// steps and the player 149 + 3, so 377 in all.
struct known_draw {
    std::uint32_t seed;
    std::int32_t court, court_n;
    std::int32_t player, player_n;
};

// The next output after a draw tells how many steps the draw consumed.
std::int32_t output_after_steps(std::uint32_t seed, std::int32_t steps) {
    rng_seed(seed);
    for (std::int32_t i = 0; i < steps; ++i)
        rng_next();
    return rng_next();
}

// The next four outputs, which between them show the whole state.
std::vector<std::int32_t> next_outputs() {
    std::vector<std::int32_t> outputs;
    for (int i = 0; i < 4; ++i)
        outputs.push_back(rng_next());
    return outputs;
}

// The pure draw must give what a run seeded with the same seed draws, and
// leave the state where the run's generator is after its two draws.
TEST(draw_index_from, agrees_with_the_generator_of_a_run) {
    std::vector<std::uint32_t> seeds = {
        0, 1, 2, 42, 100, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
    for (std::uint32_t seed = 12345; seed < 0xffff0000u; seed += 9999991u)
        seeds.push_back(seed);
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        rng_seed(seed);
        const std::int32_t court = draw_index(3);
        const std::int32_t player = draw_index(16);
        const std::vector<std::int32_t> after = next_outputs();

        std::uint32_t state = seed;
        EXPECT_EQ(draw_index_from(&state, 3),
                  static_cast<std::uint32_t>(court));
        EXPECT_EQ(draw_index_from(&state, 16),
                  static_cast<std::uint32_t>(player));
        // Seeding with the state left by the pure draws must put the generator where the run above
        // left it.
        rng_seed(state);
        EXPECT_EQ(next_outputs(), after);
    }
}

TEST(draw_index, known_answers_for_court_then_player) {
    const known_draw table[] = {
        {0, 0, 222, 14, 149}, {1, 0, 207, 14, 243},  {2, 0, 300, 12, 863},
        {42, 2, 84, 14, 51},  {100, 0, 500, 9, 228},
    };
    for (const known_draw &row : table) {
        SCOPED_TRACE(row.seed);
        rng_seed(row.seed);
        EXPECT_EQ(draw_index(3), row.court);
        const std::int32_t after_court = rng_next();
        // Reading after_court moved the generator on by one step, so the seed is set again and the
        // court redrawn before the player.
        rng_seed(row.seed);
        draw_index(3);
        EXPECT_EQ(draw_index(16), row.player);
        const std::int32_t after_player = rng_next();
        EXPECT_EQ(after_court, output_after_steps(row.seed, row.court_n + 3));
        EXPECT_EQ(
            after_player,
            output_after_steps(row.seed, row.court_n + 3 + row.player_n + 3));
    }
}

TEST(draw_index, stays_within_the_limit) {
    rng_seed(7);
    for (std::int32_t limit : {1, 2, 3, 16, 32768, 40000}) {
        for (int i = 0; i < 200; ++i) {
            const std::int32_t index = draw_index(limit);
            ASSERT_GE(index, 0);
            // A limit of 40000 still gives indexes below 32768 only.
            ASSERT_LT(index, limit < 32768 ? limit : 32768);
        }
    }
}

TEST(rng, seeding_with_one_gives_41_first) {
    // The same first output as in a program that never seeds.
    rng_seed(1);
    EXPECT_EQ(rng_next(), 41);
}

TEST(rng, reseeding_repeats_the_sequence) {
    for (std::uint32_t seed : {0u, 42u, 0xffffffffu}) {
        rng_seed(seed);
        std::vector<std::int32_t> first;
        for (int i = 0; i < 5; ++i)
            first.push_back(draw_index(16));
        // One raw output after the draws shows that both runs also used the same number of steps.
        first.push_back(rng_next());
        rng_seed(seed);
        std::vector<std::int32_t> again;
        for (int i = 0; i < 5; ++i)
            again.push_back(draw_index(16));
        again.push_back(rng_next());
        EXPECT_EQ(first, again) << "seed " << seed;
    }
}

TEST(rng, output_drops_bit_31_of_the_state) {
    // This seed steps to the state 0x80010000.
    rng_seed(1388705345u);
    // The upper half of that state is 0x8001; without its top bit it is 1, with it the output
    // would be 32769.
    EXPECT_EQ(rng_next(), 1);
}

} // namespace
