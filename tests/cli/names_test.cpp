/*
 * Holds a table of seconds with the court, player and line each must give, and checks it at two
 * levels. The first test seeds the generator and compares the draws and the composed line in
 * process; the second hands all the seconds to one replay process and compares its whole output.
 */
#include "announcement.hpp"
#include "child_process.hpp"
#include "draw.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The first seconds from 2026-12-20 10:00:00 UTC on that draw each player
// entry, "Tornel" under both of his; between them they draw every court.
// The lines are written out so that a misspelled name cannot hide behind
// the tables it came from.
const struct {
    std::uint32_t second;
    // Indexes as draw_index returns them: court from 0 to 2, player from 0 to 15.
    std::int32_t court, player;
    const char *line;
} every_entry[] = {
    {1797760801, 2, 0, "Spieler Kravo spielt auf Rasen"},
    {1797760818, 1, 1, "Spieler Tornel spielt auf Hard"},
    {1797760802, 0, 2, "Spieler Pradek spielt auf Sand"},
    {1797760806, 0, 3, "Spieler Halvin spielt auf Sand"},
    {1797760805, 0, 4, "Spieler Stavrolm spielt auf Sand"},
    {1797760817, 0, 5, "Spieler Mildox spielt auf Sand"},
    {1797760807, 0, 6, "Spieler Ferkan spielt auf Sand"},
    {1797760815, 0, 7, "Spieler Orbun spielt auf Sand"},
    {1797760808, 1, 8, "Spieler Gandrupe spielt auf Hard"},
    {1797760800, 2, 9, "Spieler Pelkavy spielt auf Rasen"},
    {1797760816, 0, 10, "Spieler Tornel spielt auf Sand"},
    {1797760803, 0, 11, "Spieler Brisvak spielt auf Sand"},
    {1797760845, 0, 12, "Spieler Dunfo spielt auf Sand"},
    {1797760814, 2, 13, "Spieler Quarnib spielt auf Rasen"},
    {1797760834, 0, 14, "Spieler Hesk spielt auf Sand"},
    {1797760819, 0, 15, "Spieler Zimmo spielt auf Sand"},
};

TEST(every_entry, is_announced_as_written) {
    unsigned players = 0, courts = 0;
    for (const auto &row : every_entry) {
        SCOPED_TRACE(row.second);
        rng_seed(row.second);
        // The court has to be drawn before the player, since each draw depends on those made since
        // the seeding. Second 1797760818 gives 1 and then 1, which is Tornel on Hard.
        EXPECT_EQ(draw_index(3), row.court);
        EXPECT_EQ(draw_index(16), row.player);
        // One bit for each index seen: player 10 sets 0x400 and player 1 sets 0x2, so the two
        // Tornel entries count separately although their names read alike.
        players |= 1u << row.player;
        courts |= 1u << row.court;

        char line[announcement_capacity];
        compose_announcement(row.second, line, sizeof line);
        EXPECT_STREQ(line, row.line);
    }
    // All sixteen player bits make 0xffff and all three court bits 0x7; a row lost from the table
    // leaves a gap.
    EXPECT_EQ(players, 0xffffu) << "a player entry is missing from the table";
    EXPECT_EQ(courts, 0x7u) << "a court is missing from the table";
}

TEST(every_entry, is_replayed_as_written) {
    child_setup setup;
    std::string expected;
    // Arguments and expected lines grow in step, so the comparison also checks the order of the
    // output.
    for (const auto &row : every_entry) {
        setup.args.push_back(std::to_string(row.second));
        expected += row.line + std::string(line_end);
    }
    const child_result result = run_child(QUIMO_CUP_REPLAY_PATH, setup);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

} // namespace
