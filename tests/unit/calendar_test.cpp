/*
 * Checks the conversions between date-time fields and seconds since 1970, and the writers of
 * offsets and decimals, against tables with the expected values written out. A walk over each day
 * from 1970 to 9999 then ties the two directions of the conversion together: utc_seconds has to
 * run on without a gap, and utc_date_time has to give the same fields back. Fields are compared as
 * the strings text_of makes, so that a failure shows both dates.
 */
#include "calendar.hpp"
#include "decimal.hpp"
#include "offset_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Nothing is padded, 2000-02-29 12:00:00 becoming "2000-2-29 12:0:0"; the separators keep
// different fields apart.
std::string text_of(const date_time &fields) {
    return std::to_string(fields.year) + "-" + std::to_string(fields.month) +
           "-" + std::to_string(fields.day) + " " +
           std::to_string(fields.hour) + ":" + std::to_string(fields.minute) +
           ":" + std::to_string(fields.second);
}

TEST(calendar, knows_the_leap_years_and_every_months_last_day) {
    // 1700, 1900 and 2100 are centuries not divisible by 400 and so no leap years, unlike 1600,
    // 2000 and 2400.
    const struct {
        std::int64_t year;
        bool leap;
    } years[] = {{1970, false}, {1972, true},  {1900, false}, {2000, true},
                 {2024, true},  {2026, false}, {2100, false}, {2400, true},
                 {9996, true},  {9999, false}, {1600, true},  {1700, false}};
    for (const auto &row : years) {
        SCOPED_TRACE(row.year);
        EXPECT_EQ(is_leap_year(row.year), row.leap);
        EXPECT_EQ(days_in_month(row.year, 2), row.leap ? 29 : 28);
    }
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(days_in_month(2026, month), days[month - 1]);
    }
}

TEST(calendar, counts_seconds_from_1970_to_9999_and_back) {
    // 2147483648 and 4294967296 are the first values past signed and unsigned 32 bits, where a
    // narrower type on the way would show.
    const struct {
        date_time fields;
        std::int64_t seconds;
    } table[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 1}, 1},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2100, 3, 1, 0, 0, 0}, 4107542400},
        {{2400, 2, 29, 0, 0, 0}, 13574563200},
        {{2038, 1, 19, 3, 14, 8}, 2147483648},
        {{2106, 2, 7, 6, 28, 16}, 4294967296},
        {{2026, 12, 20, 19, 15, 0}, 1797794100},
        {{9999, 12, 31, 23, 59, 59}, 253402300799},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(text_of(row.fields));
        EXPECT_EQ(utc_seconds(row.fields), row.seconds);
        // The moment before 1970, -1, is checked from fields to seconds only.
        if (row.seconds >= 0) {
            EXPECT_EQ(text_of(utc_date_time(row.seconds)), text_of(row.fields));
        }
    }
    // Every day from 1970 to 9999: its first and last second come back as
    // its fields, and each day starts one second after the day before ends.
    std::int64_t day_end = -1;
    // With day_end at -1 the first day has to start at 0. ASSERT stops at the first bad day, where
    // EXPECT could report millions.
    for (std::int64_t year = 1970; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days_in_month(year, month); ++day) {
                const date_time first{year, month, day, 0, 0, 0};
                const date_time last{year, month, day, 23, 59, 59};
                const std::int64_t start = utc_seconds(first);
                ASSERT_EQ(start, day_end + 1) << text_of(first);
                day_end = utc_seconds(last);
                ASSERT_EQ(text_of(utc_date_time(start)), text_of(first));
                ASSERT_EQ(text_of(utc_date_time(day_end)), text_of(last));
            }
        }
    }
    // 2932897 days of 86400 seconds, less one because the count starts at 0.
    EXPECT_EQ(day_end, 253402300799);
}

TEST(calendar, writes_offsets_and_decimals_at_their_edges) {
    // Seconds are written only when they are not zero: 60 gives "+00:01", 59 gives "+00:00:59".
    // The sign has to come from the whole offset: -3599 has zero hours and still reads
    // "-00:59:59".
    const struct {
        std::int64_t offset;
        const char *text;
    } offsets[] = {
        {0, "+00:00"},        {1, "+00:00:01"},      {-1, "-00:00:01"},
        {59, "+00:00:59"},    {60, "+00:01"},        {-3599, "-00:59:59"},
        {3600, "+01:00"},     {-3600, "-01:00"},     {45900, "+12:45"},
        {49500, "+13:45"},    {-34200, "-09:30"},    {86340, "+23:59"},
        {86399, "+23:59:59"}, {-86399, "-23:59:59"}, {-86340, "-23:59"},
        {50400, "+14:00"},    {-43200, "-12:00"},    {3661, "+01:01:01"},
    };
    for (const auto &row : offsets) {
        SCOPED_TRACE(row.offset);
        char text[offset_text_capacity];
        format_offset(row.offset, text);
        EXPECT_STREQ(text, row.text);
    }
    // least is a minimum number of digits, reached with zeros in front; it cuts nothing: 42 with 3
    // gives "042", 10000 with 4 keeps its five digits.
    const struct {
        std::uint64_t value;
        int least;
        const char *text;
    } decimals[] = {
        {0, 1, "0"},
        {0, 2, "00"},
        {9, 1, "9"},
        {9, 2, "09"},
        {10, 1, "10"},
        {99, 2, "99"},
        {100, 1, "100"},
        {100, 2, "100"},
        {0, 4, "0000"},
        {999, 4, "0999"},
        {9999, 4, "9999"},
        {10000, 4, "10000"},
        {42, 3, "042"},
        {5, 20, "00000000000000000005"},
        {999999999999999999u, 1, "999999999999999999"},
        {1000000000000000000u, 1, "1000000000000000000"},
        {9223372036854775807u, 1, "9223372036854775807"},
        {18446744073709551615u, 1, "18446744073709551615"},
    };
    for (const auto &row : decimals) {
        SCOPED_TRACE(row.text);
        // Room for the 20 digits of the largest 64-bit value and the NUL, which goes where
        // put_decimal's result points, just past the last digit.
        char text[24];
        *put_decimal(text, row.value, row.least) = '\0';
        EXPECT_STREQ(text, row.text);
    }
}

} // namespace
