#include "child_process_linux.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
constexpr std::uint64_t two_to_31 = std::uint64_t{1} << 31;
constexpr std::uint64_t two_to_32 = std::uint64_t{1} << 32;

using line_counts = std::map<std::string, std::uint64_t>;

child_result run_tally(std::uint64_t first, std::uint64_t last) {
    return run_with_args(
        replay, {"--tally", std::to_string(first), std::to_string(last)});
}

// Replays every second from first to last, one line each, and counts the
// announcements, the names ("Spieler X") and the courts ("auf Y").
line_counts replayed_and_counted(std::uint64_t first, std::uint64_t last) {
    line_counts counts;
    for (std::uint64_t from = first; from <= last; from += 20000) {
        std::vector<std::string> seconds;
        for (std::uint64_t second = from;
             second <= last && second < from + 20000; ++second)
            seconds.push_back(std::to_string(second));
        const child_result result = run_with_args(replay, seconds);
        EXPECT_EQ(exit_code(result), 0) << result.err;
        std::string::size_type start = 0;
        for (std::string::size_type end;
             (end = result.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = result.out.substr(start, end - start);
            const std::string::size_type plays = line.find(" spielt ");
            EXPECT_NE(plays, std::string::npos) << line;
            ++counts[line];
            ++counts[line.substr(0, plays)];
            ++counts[line.substr(plays + 8)];
        }
    }
    return counts;
}

// The share of count in total, in percent with four decimals, rounded half
// up; count * 2 * 10^6 must fit 64 bits.
std::string share_of(std::uint64_t count, std::uint64_t total) {
    const std::uint64_t share = (count * 2000000 + total) / (2 * total);
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 ".%04" PRIu64, share / 10000,
                  share % 10000);
    return text;
}

// The table the tally prints for these counts of total seconds: the
// announcements by name and court, then the names, the courts, the total;
// without the shares unless shares.
std::string table_of(const line_counts &counts, std::uint64_t total,
                     bool shares = true) {
    const auto share = [&](std::uint64_t count) {
        return shares ? "\t" + share_of(count, total) : std::string();
    };
    std::string pairings, names, courts;
    for (const auto &[text, count] : counts) {
        const std::string row =
            std::to_string(count) + share(count) + "\t" + text + "\n";
        if (text.find(" spielt ") != std::string::npos)
            pairings += row;
        else if (text.rfind("Spieler ", 0) == 0)
            names += row;
        else
            courts += row;
    }
    return std::string("Anzahl") + (shares ? "\tProzent" : "") +
           "\tAuslosung\n" + pairings + names + courts + std::to_string(total) +
           (shares ? "\t100.0000" : "") + "\tSekunden insgesamt\n";
}

struct table_row {
    std::uint64_t count;
    std::string share;
};

// Reads the rows of a tally's table back, by their text.
std::map<std::string, table_row> read_table(const std::string &table) {
    std::map<std::string, table_row> rows;
    std::string::size_type start = table.find('\n') + 1;
    for (std::string::size_type end;
         (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string row = table.substr(start, end - start);
        const std::string::size_type tab = row.find('\t');
        const std::string::size_type next = row.find('\t', tab + 1);
        rows[row.substr(next + 1)] = {std::stoull(row.substr(0, tab)),
                                      row.substr(tab + 1, next - tab - 1)};
    }
    return rows;
}

// The tally's census, every seed below 2^31 once; its figures are checked
// against known answers below, its table seed by seed by census_table.
const line_counts &census() {
    static const line_counts counts = [] {
        line_counts read;
        const child_result result = run_tally(0, two_to_31 - 1);
        EXPECT_EQ(exit_code(result), 0) << result.err;
        for (const auto &[text, row] : read_table(result.out)) {
            if (text != "Sekunden insgesamt")
                read[text] = row.count;
        }
        return read;
    }();
    return counts;
}

// Seconds a row's direct count replays at most.
constexpr std::uint64_t most_replayed = 1100000;

// The counts of the seconds from first to last, counted without the tally:
// each second replayed, where they are few; else whole laps of the census
// and the seconds of the remainder replayed, or laps less the seconds that
// the remainder lacks to a lap. Seconds 2^31 apart draw alike, so the
// remainder's seconds are replayed below 2^32.
line_counts counted_directly(std::uint64_t first, std::uint64_t last) {
    const std::uint64_t seconds = last - first + 1;
    std::uint64_t laps = seconds / two_to_31;
    const std::uint64_t rest = seconds % two_to_31;
    line_counts counts;
    std::uint64_t sign = 1;
    std::uint64_t from = first % two_to_31;
    std::uint64_t size = rest;
    if (rest > most_replayed) {
        ++laps;
        sign = 0 - sign;
        from = (last + 1) % two_to_31;
        size = two_to_31 - rest;
    }
    EXPECT_LE(size, most_replayed) << "a row too costly to count directly";
    if (laps != 0) {
        for (const auto &[text, count] : census())
            counts[text] = laps * count;
    }
    if (size != 0) {
        for (const auto &[text, count] :
             replayed_and_counted(from, from + size - 1))
            counts[text] += sign * count;
    }
    for (auto at = counts.begin(); at != counts.end();)
        at = at->second == 0 ? counts.erase(at) : std::next(at);
    return counts;
}

struct tally_range {
    std::string what;
    std::uint64_t first, last;
};

// Ranges at the edges of what the tally reads, at and across the edges of
// the census's blocks of 2^20 seeds, of 2^31 and 2^32, and random ones.
std::vector<tally_range> ranges() {
    constexpr std::uint64_t block = std::uint64_t{1} << 20;
    constexpr std::uint64_t most = 9223372036854775807u;
    std::vector<tally_range> table = {
        {"a day", 1797724800, 1797724800 + 86399},
        {"across 2^32", two_to_32 - 43200, two_to_32 + 43199},
        {"across 2^31", two_to_31 - 500, two_to_31 + 499},
        {"an odd number, off a block's start", 1797724801, 1797724801 + 86400},
        {"one second", 1797760800, 1797760800},
        {"the first second", 0, 0},
        {"the last second", most, most},
        {"the last second of a block and the next", block - 1, block},
        {"two seconds either side of a block edge", 3 * block - 2,
         3 * block + 1},
        {"a block and a second either side", block - 1, 2 * block},
        {"the last block of the census and one second more", 2047 * block,
         two_to_31},
        {"inside one block", 5 * block + 3, 5 * block + 1000},
        {"most of one block", 7 * block + 100,
         7 * block + 100 + block / 2 + 50},
        {"a lap less ten seconds", 5, two_to_31 - 6},
        {"three laps and 2000 seconds", 1000, 1000 + 3 * two_to_31 + 1999},
        {"a lap less 100 across 2^32", two_to_32 - 7,
         two_to_32 - 7 + two_to_31 - 101},
        {"every second", 0, most},
        {"the last seconds but one lap", two_to_31 + 7, most},
    };
    std::mt19937_64 random(20261220);
    for (int i = 0; i < 6; ++i) {
        const std::uint64_t first = random() % (most - 5000);
        table.push_back({"random, short", first, first + random() % 5000});
        // Whole laps and a little more or less.
        const std::uint64_t laps = 1 + random() % (std::uint64_t{1} << 31);
        const std::uint64_t off = random() % 3000;
        const std::uint64_t seconds =
            i % 2 == 0 ? laps * two_to_31 + off : laps * two_to_31 - off;
        const std::uint64_t start = random() % (most - seconds + 1);
        table.push_back({"random, long", start, start + seconds - 1});
    }
    return table;
}

// The rows of a tally's table with their shares left out.
std::string without_shares(const std::string &table) {
    std::string rows;
    std::string::size_type start = 0;
    for (std::string::size_type end;
         (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string row = table.substr(start, end - start);
        const std::string::size_type tab = row.find('\t');
        const std::string::size_type next = row.find('\t', tab + 1);
        rows += tab == std::string::npos || next == std::string::npos
                    ? row + "\n"
                    : row.substr(0, tab) + row.substr(next) + "\n";
    }
    return rows;
}

TEST(tally, equals_the_seconds_counted_directly) {
    for (const tally_range &row : ranges()) {
        SCOPED_TRACE(row.what + ": " + std::to_string(row.first) + " " +
                     std::to_string(row.last));
        const child_result result = run_tally(row.first, row.last);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.err, "");
        const line_counts counts = counted_directly(row.first, row.last);
        const std::uint64_t total = row.last - row.first + 1;
        // share_of's arithmetic holds up to a few hundred laps; the shares
        // of wider ranges are the census's (below).
        const bool shares = total <= 100 * two_to_31;
        EXPECT_EQ(shares ? result.out : without_shares(result.out),
                  table_of(counts, total, shares));
    }
}

// Every seed below 2^31 counts once per lap of 2^31 seconds in the range.
TEST(tally, ranges_past_2_to_the_31_seconds_count_whole_laps) {
    const child_result census = run_tally(0, two_to_31 - 1);
    ASSERT_EQ(exit_code(census), 0);
    EXPECT_EQ(census.err, "") << "progress shown where stderr is no terminal";
    const std::map<std::string, table_row> all = read_table(census.out);
    line_counts census_counts;
    for (const auto &[text, row] : all) {
        if (text != "Sekunden insgesamt")
            census_counts[text] = row.count;
    }
    // Known answers, counted once by other means.
    EXPECT_EQ(census_counts["auf Sand"], 715820052u);
    EXPECT_EQ(census_counts["auf Hard"], 715874343u);
    EXPECT_EQ(census_counts["auf Rasen"], 715789253u);
    EXPECT_EQ(census_counts["Spieler Quarnib"], 134263938u);
    EXPECT_EQ(census.out, table_of(census_counts, two_to_31));

    // One lap and ten seconds more, whose seeds lie inside the lap, or wrap
    // from 2^31 - 1 to 0.
    for (const std::uint64_t first : {std::uint64_t{100}, two_to_31 - 5}) {
        SCOPED_TRACE(first);
        line_counts expected = census_counts;
        for (const auto &[text, count] : replayed_and_counted(first, first + 9))
            expected[text] += count;
        const child_result result = run_tally(first, first + two_to_31 + 9);
        EXPECT_EQ(result.out, table_of(expected, two_to_31 + 10));
    }

    // A hundred laps, where every pairing counts past 2^32.
    line_counts hundred_laps;
    for (const auto &[text, count] : census_counts)
        hundred_laps[text] = 100 * count;
    EXPECT_EQ(run_tally(0, 100 * two_to_31 - 1).out,
              table_of(hundred_laps, 100 * two_to_31));

    // All seconds there are: 2^32 laps, the same shares.
    const child_result every = run_tally(0, 9223372036854775807u);
    std::map<std::string, table_row> expected;
    for (const auto &[text, row] : all)
        expected[text] = {row.count << 32, row.share};
    for (const auto &[text, row] : read_table(every.out)) {
        SCOPED_TRACE(text);
        ASSERT_EQ(expected.count(text), 1u);
        EXPECT_EQ(row.count, expected[text].count);
        EXPECT_EQ(row.share, expected[text].share);
    }
    EXPECT_EQ(read_table(every.out).size(), expected.size());
    EXPECT_NE(every.out.find("\n9223372036854775808\t100.0000\tSekunden"),
              std::string::npos);
}

} // namespace
