/*
 * Checks for each row of every_entry that its second draws the court and player noted there and is
 * announced by the line noted there.
 */
#include "announcement.hpp"
#include "draw.hpp"
#include "every_entry.hpp"

#include <gtest/gtest.h>

namespace {

TEST(every_entry, is_announced_as_written) {
    unsigned players = 0, courts = 0;
    for (const auto &row : every_entry) {
        SCOPED_TRACE(row.second);
        rng_seed(row.second);
        EXPECT_EQ(draw_index(3), row.court);
        EXPECT_EQ(draw_index(16), row.player);
        // One bit for each index seen: 16 players fill 0xffff, 3 courts 0x7.
        players |= 1u << row.player;
        courts |= 1u << row.court;

        char line[announcement_capacity];
        compose_announcement(row.second, line, sizeof line);
        EXPECT_STREQ(line, row.line);
    }
    EXPECT_EQ(players, 0xffffu) << "a player entry is missing from the table";
    EXPECT_EQ(courts, 0x7u) << "a court is missing from the table";
}

} // namespace
