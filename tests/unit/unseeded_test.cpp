#include "draw.hpp"

#include <gtest/gtest.h>

// Its own program, so that nothing has seeded the generator before it.
TEST(rng, state_is_one_before_any_seeding) {
    EXPECT_EQ(rng_next(), 41);
}
