/*
 * Runs the replay program's --tally in a child process and checks the table it prints in two ways.
 * Over a short range, the test composes the announcement of each second itself and compares its
 * own counts with the pairing rows that pairings_of reads back. Over a longer range, it checks the
 * sum of the pairing rows and then the whole output against a stored table. Both tests pass the
 * range as first and last second, with the last one included.
 */
#include "announcement.hpp"
#include "child_process_windows.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

// The tally of the Windows build, as the POSIX builds count.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;

// Rows are "COUNT<tab>PERCENT<tab>WHAT"; the pairings' WHAT is the line.
std::map<std::string, std::uint64_t> pairings_of(const std::string &table) {
    std::map<std::string, std::uint64_t> pairings;
    // Rows are cut at "\r\n", so a table with bare "\n" ends would yield no pairings, and text
    // after the last line end is ignored.
    std::string::size_type start = 0;
    for (std::string::size_type end;
         (end = table.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string row = table.substr(start, end - start);
        const std::string::size_type what = row.rfind('\t');
        // Only pairing rows have " spielt auf " after their last tab. This skips the heading, the
        // name rows ("Spieler Hesk"), the court rows ("auf Hard") and the total, which would
        // otherwise count the same seconds again. stoull stops at the first tab, so
        // "349716\t2.0845\t..." gives 349716.
        if (what != std::string::npos &&
            row.find(" spielt auf ", what) != std::string::npos)
            pairings[row.substr(what + 1)] = std::stoull(row);
    }
    return pairings;
}

TEST(windows_replay, tally_counts_each_second_of_a_day_once) {
    const std::uint32_t first = 1797760800, count = 100000;
    std::map<std::string, std::uint64_t> expected;
    // Comparing the distance from first makes the loop run exactly count times, for the seconds
    // 1797760800 to 1797860799.
    for (std::uint32_t second = first; second - first < count; ++second) {
        char line[announcement_capacity];
        compose_announcement(second, line, sizeof line);
        // The composed line is the key as it stands, so it must match the third column of a row
        // byte for byte, without a line end.
        ++expected[line];
    }

    child_setup setup;
    // The last second is part of the range, hence the - 1: without it the tally would cover 100001
    // seconds.
    setup.args = {"--tally", std::to_string(first),
                  std::to_string(first + count - 1)};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(exit_code(result), 0) << result.err;
    EXPECT_EQ(result.out.rfind("Anzahl\tProzent\tAuslosung\r\n", 0), 0u);
    // The leading line end ties the number to the start of a row; without it a total of 1100000
    // would match too.
    EXPECT_NE(result.out.find("\r\n100000\t100.0000\tSekunden insgesamt\r\n"),
              std::string::npos)
        << result.out;

    // Comparing whole maps also catches a pairing that is on one side only, even one printed with
    // a count of 0.
    EXPECT_EQ(pairings_of(result.out), expected);
}

// The tally of the first 2^24 seconds, as the POSIX builds count it.
const char first_2_to_the_24_seconds[] =
    "Anzahl\tProzent\tAuslosung\n"
    "349716\t2.0845\tSpieler Brisvak spielt auf Hard\n"
    "349657\t2.0841\tSpieler Brisvak spielt auf Rasen\n"
    "349560\t2.0835\tSpieler Brisvak spielt auf Sand\n"
    "349801\t2.0850\tSpieler Dunfo spielt auf Hard\n"
    "350081\t2.0866\tSpieler Dunfo spielt auf Rasen\n"
    "349300\t2.0820\tSpieler Dunfo spielt auf Sand\n"
    "350255\t2.0877\tSpieler Ferkan spielt auf Hard\n"
    "349788\t2.0849\tSpieler Ferkan spielt auf Rasen\n"
    "348835\t2.0792\tSpieler Ferkan spielt auf Sand\n"
    "349374\t2.0824\tSpieler Gandrupe spielt auf Hard\n"
    "349116\t2.0809\tSpieler Gandrupe spielt auf Rasen\n"
    "349302\t2.0820\tSpieler Gandrupe spielt auf Sand\n"
    "349397\t2.0826\tSpieler Halvin spielt auf Hard\n"
    "349728\t2.0845\tSpieler Halvin spielt auf Rasen\n"
    "349466\t2.0830\tSpieler Halvin spielt auf Sand\n"
    "350658\t2.0901\tSpieler Hesk spielt auf Hard\n"
    "348761\t2.0788\tSpieler Hesk spielt auf Rasen\n"
    "349338\t2.0822\tSpieler Hesk spielt auf Sand\n"
    "350136\t2.0870\tSpieler Kravo spielt auf Hard\n"
    "349173\t2.0812\tSpieler Kravo spielt auf Rasen\n"
    "349101\t2.0808\tSpieler Kravo spielt auf Sand\n"
    "350582\t2.0896\tSpieler Mildox spielt auf Hard\n"
    "348903\t2.0796\tSpieler Mildox spielt auf Rasen\n"
    "348506\t2.0773\tSpieler Mildox spielt auf Sand\n"
    "349394\t2.0826\tSpieler Orbun spielt auf Hard\n"
    "349742\t2.0846\tSpieler Orbun spielt auf Rasen\n"
    "349415\t2.0827\tSpieler Orbun spielt auf Sand\n"
    "349713\t2.0845\tSpieler Pelkavy spielt auf Hard\n"
    "349763\t2.0847\tSpieler Pelkavy spielt auf Rasen\n"
    "350192\t2.0873\tSpieler Pelkavy spielt auf Sand\n"
    "349608\t2.0838\tSpieler Pradek spielt auf Hard\n"
    "349322\t2.0821\tSpieler Pradek spielt auf Rasen\n"
    "350287\t2.0879\tSpieler Pradek spielt auf Sand\n"
    "349050\t2.0805\tSpieler Quarnib spielt auf Hard\n"
    "350351\t2.0883\tSpieler Quarnib spielt auf Rasen\n"
    "349154\t2.0811\tSpieler Quarnib spielt auf Sand\n"
    "349153\t2.0811\tSpieler Stavrolm spielt auf Hard\n"
    "349877\t2.0854\tSpieler Stavrolm spielt auf Rasen\n"
    "348909\t2.0797\tSpieler Stavrolm spielt auf Sand\n"
    "700229\t4.1737\tSpieler Tornel spielt auf Hard\n"
    "698022\t4.1605\tSpieler Tornel spielt auf Rasen\n"
    "697768\t4.1590\tSpieler Tornel spielt auf Sand\n"
    "350161\t2.0871\tSpieler Zimmo spielt auf Hard\n"
    "348905\t2.0796\tSpieler Zimmo spielt auf Rasen\n"
    "349667\t2.0842\tSpieler Zimmo spielt auf Sand\n"
    "1048933\t6.2521\tSpieler Brisvak\n"
    "1049182\t6.2536\tSpieler Dunfo\n"
    "1048878\t6.2518\tSpieler Ferkan\n"
    "1047792\t6.2453\tSpieler Gandrupe\n"
    "1048591\t6.2501\tSpieler Halvin\n"
    "1048757\t6.2511\tSpieler Hesk\n"
    "1048410\t6.2490\tSpieler Kravo\n"
    "1047991\t6.2465\tSpieler Mildox\n"
    "1048551\t6.2499\tSpieler Orbun\n"
    "1049668\t6.2565\tSpieler Pelkavy\n"
    "1049217\t6.2538\tSpieler Pradek\n"
    "1048555\t6.2499\tSpieler Quarnib\n"
    "1047939\t6.2462\tSpieler Stavrolm\n"
    "2096019\t12.4932\tSpieler Tornel\n"
    "1048733\t6.2509\tSpieler Zimmo\n"
    "5597227\t33.3621\tauf Hard\n"
    "5591189\t33.3261\tauf Rasen\n"
    "5588800\t33.3118\tauf Sand\n"
    "16777216\t100.0000\tSekunden insgesamt\n";

// The first 2^24 seconds are 16 whole blocks of the census.
TEST(windows_replay, tally_of_whole_blocks_counts_every_second_once) {
    child_setup setup;
    // 16777215 is 2^24 - 1, so with second 0 included the range holds 2^24 seconds.
    setup.args = {"--tally", "0", "16777215"};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(exit_code(result), 0) << result.err;
    std::uint64_t sum = 0;
    for (const auto &pairing : pairings_of(result.out))
        sum += pairing.second;
    // Each second belongs to one pairing, so the pairing counts alone must add up to the length of
    // the range.
    EXPECT_EQ(sum, std::uint64_t{1} << 24);
    // This covers what the sum can't show: seconds credited to the wrong pairing, the shares, the
    // order of the rows, and the name, court and total rows. The stored table has "\n" ends, so it
    // goes through with_line_ends before it is compared with the program's raw output.
    EXPECT_EQ(result.out, with_line_ends(first_2_to_the_24_seconds));
}

} // namespace
