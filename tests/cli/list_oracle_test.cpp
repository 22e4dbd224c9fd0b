#include "child_process.hpp"
#include "gnu_date.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;

// Past the year 2147485547 (2147483647 after 1900) the local year no longer
// fits the C library's int, and the listing shows UTC with "Z"; GNU date
// shows no date at all. No range here comes near it.
constexpr std::uint64_t latest_local = 67768036191676799;
// The Gregorian calendar repeats itself every 400 years.
constexpr std::uint64_t four_centuries = 12622780800;

// Splits text into its lines, without their newlines.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Each second's line as GNU date and the replay of the second alone show
// it: "SECONDS<TAB>LOCAL DATE-TIME<TAB>ANNOUNCEMENT".
std::vector<std::string> expected_lines(const std::string &zone,
                                        const std::vector<std::uint64_t> &all) {
    std::vector<std::string> args;
    std::vector<std::string> local;
    std::vector<std::string> far;
    for (const std::uint64_t second : all) {
        args.push_back(std::to_string(second));
        if (second <= latest_local)
            local.push_back("@" + std::to_string(second));
        else
            far.push_back(
                "@" + std::to_string(second % four_centuries + four_centuries));
    }
    const child_result announced = run_with_args(replay, args);
    EXPECT_EQ(exit_code(announced), 0);
    const std::vector<std::string> announcements = lines_of(announced.out);
    EXPECT_EQ(announcements.size(), all.size());
    const std::vector<std::string> local_times =
        gnu_date(zone, local, "%Y-%m-%dT%H:%M:%S%::z");
    // The year of the same day four centuries on and on: date shows the
    // rest, of a year from 2370 to 2769.
    const std::vector<std::string> far_times =
        gnu_date("UTC", far, "%Y %m-%dT%H:%M:%S");
    std::vector<std::string> lines;
    std::size_t next_local = 0;
    std::size_t next_far = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string time;
        if (all[i] <= latest_local) {
            time = local_times[next_local++];
            if (time.size() > 3 && time.compare(time.size() - 3, 3, ":00") == 0)
                time.resize(time.size() - 3);
        } else {
            const std::string &shown = far_times[next_far++];
            const auto space = shown.find(' ');
            const std::uint64_t cycles = all[i] / four_centuries - 1;
            time = std::to_string(std::stoull(shown.substr(0, space)) +
                                  cycles * 400) +
                   "-" + shown.substr(space + 1) + "Z";
        }
        lines.push_back(std::to_string(all[i]) + "\t" + time + "\t" +
                        (i < announcements.size() ? announcements[i] : ""));
    }
    return lines;
}

// --list of ranges that cross the counting digits' carries, the 32-bit
// bounds, a minute, a day and the changes of the clocks, and of random
// ranges, against each of their seconds replayed and the local time as GNU
// date shows it, in four zones.
TEST(list_oracle, lists_each_second_as_replayed_and_dated) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges = {
        {0, 3},
        {9, 10},
        {2147483646, 2147483649},
        {4294967294, 4294967297},
        {1797794158, 1797794161},     // 2026-12-20 19:15:59Z, a minute
        {1797811198, 1797811201},     // 2026-12-20 23:59:59Z, a day
        {1774745998, 1774746001},     // Berlin's clocks go forward
        {1792889998, 1792890001},     // and back, 2026
        {1775311198, 1775311201},     // Chatham's go back
        {1790431198, 1790431201},     // and forward, 2026
        {1774746028, 1774746031},     // the rule goes forward at :30
        {1792890028, 1792890031},     // and back
        {946684798, 946684801},       // 2000-01-01 00:00:00Z
        {253402300798, 253402300801}, // 10000-01-01 00:00:00Z
        {9223372036854775804u, 9223372036854775807u},
    };
    std::uint64_t power = 10;
    for (int digits = 2; digits <= 19; ++digits, power *= 10)
        ranges.push_back({power - 3, power + 2});
    std::mt19937_64 random(20261220);
    for (int i = 0; i < 120; ++i) {
        std::uint64_t scale = 10;
        for (auto digits = random() % 19; digits > 0; --digits)
            scale *= 10;
        const std::uint64_t first =
            random() % std::min<std::uint64_t>(scale, 9223372036854775767u);
        ranges.push_back({first, first + random() % 40});
    }
    // The rule changes the clocks half a minute into a minute, where a
    // line's seconds go on by one but its minute does not stay.
    for (const char *zone : {"Europe/Berlin", "Pacific/Chatham", "UTC",
                             "AAA0BBB,M3.5.0/1:00:30,M10.5.0/2:00:30"}) {
        SCOPED_TRACE(zone);
        std::vector<std::uint64_t> all;
        for (const auto &range : ranges)
            for (std::uint64_t second = range.first;; ++second) {
                all.push_back(second);
                if (second == range.second)
                    break;
            }
        const std::vector<std::string> expected = expected_lines(zone, all);
        std::size_t at = 0;
        int wrong = 0;
        for (const auto &range : ranges) {
            const child_result result =
                run_in_zone(replay, zone,
                            {"--list", std::to_string(range.first),
                             std::to_string(range.second)});
            EXPECT_EQ(exit_code(result), 0);
            std::string lines;
            for (std::uint64_t second = range.first;; ++second) {
                lines += (at < expected.size() ? expected[at] : "") + "\n";
                ++at;
                if (second == range.second)
                    break;
            }
            if (result.out != lines && ++wrong > 5)
                continue;
            EXPECT_EQ(result.out, lines)
                << "--list " << range.first << " " << range.second;
        }
    }
}

} // namespace
