/*
 * Checks the random generator and the draws built on it, all within the test process. The calls
 * share one generator state: rng_seed sets it, while rng_next, rng_advance and draw_index move it
 * on. Comparisons therefore seed again before each sequence, and read further outputs to see where
 * the state has ended up.
 */
#include "draw.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The expected results for one seed: the index drawn with limit 3, then the one with limit 16. A
// draw takes its _n value plus 3 steps, so seed 0 uses 222 + 3 = 225 steps for the court and 149 +
// 3 = 152 for the player.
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

TEST(rng_advance, equals_stepping_one_by_one) {
    const std::uint64_t counts[] = {0,    1,    2,     999,      1000,     1001,
                                    1023, 1024, 65536, 10000019, 123456789};
    // The plain stepping dominates the running time: about 134 million steps for each seed, 668
    // million in all.
    for (std::uint32_t seed : {0u, 1u, 42u, 0x80000000u, 0xffffffffu}) {
        for (std::uint64_t steps : counts) {
            SCOPED_TRACE(testing::Message() << seed << " + " << steps);
            rng_seed(seed);
            for (std::uint64_t i = 0; i < steps; ++i)
                rng_next();
            const std::vector<std::int32_t> stepped = next_outputs();
            rng_seed(seed);
            rng_advance(steps);
            EXPECT_EQ(next_outputs(), stepped);
        }
    }
}

TEST(rng_advance, wraps_with_the_period_of_2_to_the_32) {
    // The 1 has to be 64 bits wide before the shift, as shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t period = std::uint64_t{1} << 32;
    // same_as is steps modulo 2^32; for the largest 64-bit count that is 2^32 - 1. The expected
    // state comes from rng_advance as well, since stepping through a whole period would take too
    // long.
    const struct {
        std::uint64_t steps, same_as;
    } table[] = {
        {period, 0},
        {period + 1000, 1000},
        {period + 70000, 70000},
        {5 * period + 123456789, 123456789},
        {~std::uint64_t{0}, period - 1},
    };
    for (std::uint32_t seed : {0u, 42u, 0xffffffffu}) {
        for (const auto &row : table) {
            SCOPED_TRACE(testing::Message() << seed << " + " << row.steps);
            rng_seed(seed);
            rng_advance(row.same_as);
            const std::vector<std::int32_t> expected = next_outputs();
            rng_seed(seed);
            rng_advance(row.steps);
            EXPECT_EQ(next_outputs(), expected);
        }
        // One step short of the period leaves the state just before seed.
        rng_seed(seed);
        rng_advance(period - 1);
        rng_next();
        const std::vector<std::int32_t> after_a_lap = next_outputs();
        rng_seed(seed);
        EXPECT_EQ(after_a_lap, next_outputs()) << seed;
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
        // The rng_next above took a step of its own, so the player draw has to start over from the
        // seed and repeat the court draw.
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
            // An output has 15 bits, so with the limit 40000 an index still ends at 32767.
            ASSERT_LT(index, limit < 32768 ? limit : 32768);
        }
    }
}

TEST(rng, seeding_with_one_gives_41_first) {
    rng_seed(1);
    EXPECT_EQ(rng_next(), 41);
}

TEST(rng, reseeding_repeats_the_sequence) {
    for (std::uint32_t seed : {0u, 42u, 0xffffffffu}) {
        rng_seed(seed);
        std::vector<std::int32_t> first;
        for (int i = 0; i < 5; ++i)
            first.push_back(draw_index(16));
        // One more raw output shows that both rounds also used the same number of steps.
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
    // The output starts at bit 16 of the state. With bit 31 kept it would be 0x8001, which is
    // 32769.
    EXPECT_EQ(rng_next(), 1);
}

} // namespace
