/*
 * Checks that compose_announcement derives its line from the seed alone, returns that line's
 * length and respects the buffer size.
 */
#include "announcement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Seeds 0 and 1 share a line, so different seeds need not give different text.
TEST(compose_announcement, known_seeds) {
    const struct {
        std::uint32_t seed;
        const char *line;
    } table[] = {
        {0, "Spieler Hesk spielt auf Sand"},
        {1, "Spieler Hesk spielt auf Sand"},
        {2, "Spieler Dunfo spielt auf Sand"},
        {42, "Spieler Hesk spielt auf Rasen"},
        {100, "Spieler Pelkavy spielt auf Sand"},
    };
    for (const auto &row : table) {
        char line[announcement_capacity];
        const std::size_t length =
            compose_announcement(row.seed, line, sizeof line);
        EXPECT_STREQ(line, row.line) << "seed " << row.seed;
        EXPECT_EQ(length, std::strlen(row.line)) << "seed " << row.seed;
    }
}

// State carried over from the first call would make the second line differ.
TEST(compose_announcement, reseeds_on_every_call) {
    char first[announcement_capacity];
    char again[announcement_capacity];
    compose_announcement(42, first, sizeof first);
    compose_announcement(42, again, sizeof again);
    EXPECT_STREQ(first, again);
}

TEST(compose_announcement, cuts_to_a_small_buffer) {
    char line[9];
    // The result is the full 29 characters, not the 8 stored, so a result of at least the buffer
    // size reveals a cut.
    EXPECT_EQ(compose_announcement(42, line, sizeof line),
              std::strlen("Spieler Hesk spielt auf Rasen"));
    // Nine bytes hold eight characters, the trailing space included, and the terminating NUL.
    EXPECT_STREQ(line, "Spieler ");
}

} // namespace
