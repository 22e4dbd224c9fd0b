// tally_bench [ROUNDS]: times tally_seconds in-process, as the build it is
// part of compiled it, over the census and over the ranges that draw the
// most seeds, and prints the least and the median of ROUNDS calls (101
// unless given) of each in milliseconds.

#include "tally.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint64_t block = std::uint64_t{1} << 20;
constexpr std::uint64_t lap = std::uint64_t{1} << 31;

struct timed_range {
    const char *what;
    std::uint64_t first, last;
};

// Half a block at each end, drawn seed by seed, is the most any range
// draws; a block just over half full is drawn as the block less the rest.
const timed_range ranges[] = {
    {"census 0 2147483647", 0, lap - 1},
    {"every second 0 9223372036854775807", 0, 9223372036854775807u},
    {"half a block at each end", 3 * block + block / 2,
     1000 * block + block / 2 - 1},
    {"half a block at each end, over 2^31", lap - block / 2,
     lap + 5 * block + block / 2 - 1},
    {"half a block and one inside a block", 7 * block + block / 4,
     7 * block + 3 * block / 4},
    {"one day", 1797724800, 1797724800 + 86399},
};

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 101;
    if (rounds < 1) {
        std::fputs("usage: tally_bench [ROUNDS]\n", stderr);
        return 2;
    }
    static tally_counts counts;
    std::uint64_t check = 0;
    for (const timed_range &range : ranges) {
        std::vector<double> ms;
        for (int round = 0; round < rounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            tally_seconds(range.first, range.last, counts);
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(
                std::chrono::duration<double, std::milli>(end - start).count());
            check += counts[0][0];
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-40s least %8.3f ms  median %8.3f ms\n", range.what,
                    ms.front(), ms[ms.size() / 2]);
    }
    // Keeps the counts from being optimised away.
    return check == 0 ? 1 : 0;
}
