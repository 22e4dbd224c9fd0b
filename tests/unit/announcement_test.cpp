/*
 * Pins compose_announcement to known lines for given seeds and checks its handling of the buffer.
 * The text is cut to the size passed and ended by a zero byte, while the return value is the full
 * length whether or not it fitted.
 */
#include "announcement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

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

TEST(compose_announcement, reseeds_on_every_call) {
    char first[announcement_capacity];
    char again[announcement_capacity];
    compose_announcement(42, first, sizeof first);
    compose_announcement(42, again, sizeof again);
    EXPECT_STREQ(first, again);
}

TEST(compose_announcement, cuts_to_the_buffer_and_still_counts_all) {
    const std::string full = "Spieler Hesk spielt auf Rasen";
    // The full line has 29 characters, so 30 is the first size that holds it with its zero byte;
    // 29 loses the last letter and 1 leaves an empty string.
    for (std::size_t size : {1u, 9u, 29u, 30u, 31u}) {
        char line[announcement_capacity];
        // The filling makes a write at or past the size passed show up below.
        std::memset(line, '#', sizeof line);
        EXPECT_EQ(compose_announcement(42, line, size), full.size());
        EXPECT_EQ(std::string(line), full.substr(0, size - 1)) << size;
        EXPECT_EQ(line[size], '#') << "wrote past size " << size;
    }
    EXPECT_EQ(compose_announcement(42, nullptr, 0), full.size());
}

} // namespace
