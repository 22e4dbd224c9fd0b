/*
 * Checks the two helpers behind the rows of a report: format_share writes a count's percentage of
 * a total with four decimals, and sorted_names gives the indexes of names in alphabetical order,
 * without repeats.
 */
#include "names.hpp"
#include "report_rows.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(format_share, rounds_half_up_exactly_up_to_2_to_the_63) {
    // 5^6 * 2^49 seconds: one in 2 * 10^6 of them, 2^42, is exactly half of
    // the last decimal.
    const std::uint64_t big = std::uint64_t{15625} << 49;
    const std::uint64_t half = std::uint64_t{1} << 42;
    const std::uint64_t two_to_63 = std::uint64_t{1} << 63;
    // A share counts in steps of 0.0001 percent, count * 10^6 / total: 3 of 2000000 is 1.5 steps
    // and rounds up to 0.0002. Near 2^63 that product no longer fits 64 bits, and a double cannot
    // tell big - half from the count one below it.
    const struct {
        std::uint64_t count, total;
        const char *share;
    } table[] = {
        {0, 1, "0.0000"},
        {1, 1, "100.0000"},
        {1, 2000000, "0.0001"}, // an exact half
        {1, 2000001, "0.0000"}, // just below one
        {3, 2000000, "0.0002"},
        {134263938, std::uint64_t{1} << 31, "6.2522"},
        {half, big, "0.0001"},
        {half - 1, big, "0.0000"},
        {big - half, big, "100.0000"},
        {big - half - 1, big, "99.9999"},
        {two_to_63 / 2, two_to_63, "50.0000"},
        {two_to_63 - 1, two_to_63, "100.0000"},
        {1, two_to_63, "0.0000"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(testing::Message() << row.count << " of " << row.total);
        char text[share_capacity];
        EXPECT_EQ(format_share(row.count, row.total, text),
                  std::string(row.share).size());
        EXPECT_STREQ(text, row.share);
    }
}

std::vector<std::string> names_in_order(const char *const *names,
                                        std::size_t size) {
    std::vector<std::size_t> order(size);
    // sorted_names writes into order, which therefore needs room for all names first; the number
    // it returns then cuts off the unused rest.
    order.resize(sorted_names(names, size, order.data()));
    std::vector<std::string> sorted;
    for (const std::size_t index : order)
        sorted.push_back(std::to_string(index) + " " + names[index]);
    return sorted;
}

TEST(sorted_names, orders_by_name_and_keeps_the_first_of_two_alike) {
    // Index 10 is absent because its name repeats that of an earlier entry.
    EXPECT_EQ(names_in_order(player_names, player_count),
              (std::vector<std::string>{"11 Brisvak", "12 Dunfo", "6 Ferkan",
                                        "8 Gandrupe", "3 Halvin", "14 Hesk",
                                        "0 Kravo", "5 Mildox", "7 Orbun",
                                        "9 Pelkavy", "2 Pradek", "13 Quarnib",
                                        "4 Stavrolm", "1 Tornel", "15 Zimmo"}));
    EXPECT_EQ(names_in_order(court_names, court_count),
              (std::vector<std::string>{"1 Hard", "2 Rasen", "0 Sand"}));
    // The first b is at 0 and the first a at 1, so 2, 3 and 4 drop out.
    const char *const alike[] = {"b", "a", "b", "a", "a"};
    EXPECT_EQ(names_in_order(alike, 5),
              (std::vector<std::string>{"1 a", "0 b"}));
}

} // namespace
