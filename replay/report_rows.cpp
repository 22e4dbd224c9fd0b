/*
 * Turns counts into the cells and row order of a report, using integers and fixed buffers alone.
 * The share comes from long division, one decimal digit per round, the names from a sort of
 * indices.
 */
#include "report_rows.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

std::size_t format_share(std::uint64_t count, std::uint64_t total,
                         char (&text)[share_capacity]) {
    // Digit by digit, since count * 10^6 may not fit 64 bits, and dividing
    // 128-bit numbers would take __udivti3 from libgcc_s, a library the
    // program does without.
    std::uint64_t share = count / total;
    std::uint64_t rest = count % total;
    for (int digit = 0; digit < 6; ++digit) {
        // rest * 10 = tens * total + next, summed without passing 2^64.
        std::uint64_t tens = 0;
        std::uint64_t next = 0;
        for (int i = 0; i < 10; ++i) {
            // Asks whether next + rest reaches total without forming the sum; rest stays below
            // total, so the difference is never 0. For 1 of 16 the first digit is 0 with 10 left,
            // the second 6 with 4 left.
            if (next >= total - rest) {
                next -= total - rest;
                ++tens;
            } else {
                next += rest;
            }
        }
        share = share * 10 + tens;
        rest = next;
    }
    // Half or more of total left over rounds up: 2 of 3 gives 666666 with rest 2, so 66.6667.
    if (rest >= total - rest)
        ++share;
    const int length =
        std::snprintf(text, sizeof text, "%" PRIu64 ".%04" PRIu64,
                      share / 10000, share % 10000);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

std::size_t sorted_names(const char *const *names, std::size_t size,
                         std::size_t *order) {
    for (std::size_t index = 0; index < size; ++index)
        order[index] = index;
    std::sort(order, order + size, [names](std::size_t a, std::size_t b) {
        const int by_name = std::strcmp(names[a], names[b]);
        // Equal names fall back on the index, so that std::unique, keeping the first of a run,
        // keeps the lowest: B, A, B sorts to 1, 0, 2 and ends as 1, 0.
        return by_name != 0 ? by_name < 0 : a < b;
    });
    const std::size_t *end =
        std::unique(order, order + size, [names](std::size_t a, std::size_t b) {
            return std::strcmp(names[a], names[b]) == 0;
        });
    return static_cast<std::size_t>(end - order);
}
