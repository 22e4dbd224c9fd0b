/*
 * Compares the calendar, the date-time reader and the local date-time writer with GNU date on many
 * generated cases. Each test first collects its inputs in one list, has gnu_date answer them in a
 * single run, and then compares line by line, so the lists of inputs and expectations must stay
 * parallel. The second test also depends on the process's TZ, which set_zone changes before local
 * offsets are asked for. The random generators have fixed seeds, so that a failure can be met
 * again.
 */
#include "calendar.hpp"
#include "date_time.hpp"
#include "date_time_text.hpp"
#include "gnu_date.hpp"
#include "local_moments.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t last_second = 253402300799; // 9999-12-31 23:59:59 UTC

// Padded as date's "%Y-%m-%d %H:%M:%S" is, since the strings are compared as they stand. %04 is a
// least width: the year 10000 gets its five digits.
std::string text_of(const date_time &fields) {
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(fields.year), fields.month, fields.day,
                  fields.hour, fields.minute, fields.second);
    return text;
}

// The setting holds for the whole process until the next call. tzset makes the C library take up
// the new TZ at once, as not every conversion function has to look at it again.
void set_zone(const char *zone) {
    setenv("TZ", zone, 1);
    tzset();
}

// Every month's end from 1970 to 9999, a few thousand random moments and
// as many date-times at random offsets, against GNU date.
TEST(date_oracle, calendar_and_reader_agree_with_gnu_date) {
    std::mt19937_64 random(20261220);
    std::vector<std::string> inputs;
    std::vector<std::string> expected;
    // Two inputs a month, its last second and the one after: a wrong month length or leap day
    // shows at this border.
    for (std::int64_t year = 1970; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const date_time end{year, month, days_in_month(year, month),
                                23,   59,    59};
            const std::int64_t seconds = utc_seconds(end);
            // Put together by hand rather than by utc_date_time, so that the expectation does not
            // rest on the code under test. December rolls over into January of the next year, at
            // the very end into 10000-01-01 00:00:00.
            const date_time next{month == 12 ? year + 1 : year,
                                 month == 12 ? 1 : month + 1,
                                 1,
                                 0,
                                 0,
                                 0};
            // date reads a number after "@" as seconds since 1970.
            inputs.push_back("@" + std::to_string(seconds));
            expected.push_back(text_of(end));
            inputs.push_back("@" + std::to_string(seconds + 1));
            expected.push_back(text_of(next));
        }
    }
    std::uniform_int_distribution<std::int64_t> moments(0, last_second);
    for (int i = 0; i < 4000; ++i) {
        const std::int64_t seconds = moments(random);
        // The way there and back only proves that the two functions fit each other; an error they
        // share shows in the comparison with date below.
        const date_time fields = utc_date_time(seconds);
        EXPECT_EQ(utc_seconds(fields), seconds) << text_of(fields);
        inputs.push_back("@" + std::to_string(seconds));
        expected.push_back(text_of(fields));
    }
    // gnu_date returns one string for each input, empty where date gave no line, so shown[i]
    // exists for every i.
    const std::vector<std::string> shown =
        gnu_date("UTC", inputs, "%Y-%m-%d %H:%M:%S");
    // Ten mismatches end the loop: one systematic error would otherwise print a message for nearly
    // 200000 inputs.
    int wrong = 0;
    for (std::size_t i = 0; i < inputs.size() && wrong < 10; ++i) {
        if (shown[i] != expected[i])
            ++wrong;
        EXPECT_EQ(shown[i], expected[i]) << inputs[i];
    }

    // Date-times at offsets of whole minutes, as date reads them too; those
    // before 1970 are refused.
    std::vector<std::string> texts;
    // From here on inputs[i] and texts[i] are the same moment, spelled for date and for the
    // reader.
    inputs.clear();
    std::uniform_int_distribution<std::int64_t> years(1970, 9999);
    std::uniform_int_distribution<int> months(1, 12);
    std::uniform_int_distribution<int> hours(0, 23);
    std::uniform_int_distribution<int> minutes(0, 59);
    for (int i = 0; i < 4000; ++i) {
        // The first and last days of the range, with the largest offsets.
        const std::int64_t year = i % 10 == 0   ? 1970
                                  : i % 10 == 1 ? 9999
                                                : years(random);
        const int month = i % 10 == 0 ? 1 : i % 10 == 1 ? 12 : months(random);
        // Made anew each time because its upper bound depends on the year and month just chosen.
        std::uniform_int_distribution<int> days(1, days_in_month(year, month));
        const int day = i % 10 == 0 ? 1 : i % 10 == 1 ? 31 : days(random);
        const char sign = random() % 2 == 0 ? '+' : '-';
        const int offset_hours = i % 5 == 2 ? 23 : hours(random);
        const int offset_minutes = i % 5 == 2 ? 59 : minutes(random);
        char date[32];
        char time[32];
        std::snprintf(date, sizeof date, "%04lld-%02d-%02d",
                      static_cast<long long>(year), month, day);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d%c%02d:%02d",
                      hours(random), minutes(random), minutes(random), sign,
                      offset_hours, offset_minutes);
        // The reader also takes the day first, as in 20.12.2026. date gets the year-first spelling
        // in every case.
        char day_first[32];
        std::snprintf(day_first, sizeof day_first, "%02d.%02d.%04lld", day,
                      month, static_cast<long long>(year));
        // Remainders by 2 and by 3 pair both spellings with both separators: i from 0 to 3 already
        // gives all four pairs.
        texts.push_back(std::string(i % 2 == 0 ? date : day_first) +
                        (i % 3 == 0 ? " " : "T") + time);
        inputs.push_back(std::string(date) + " " + time);
    }
    const std::vector<std::string> seconds = gnu_date("UTC", inputs, "%s");
    wrong = 0;
    for (std::size_t i = 0; i < texts.size() && wrong < 10; ++i) {
        const date_time_argument argument =
            read_date_time_argument(texts[i].c_str());
        // A zone east of UTC can push the first day below zero: 1970-01-01 00:30:00+01:00 is
        // -1800. An empty line has no '-' and then fails the comparison, as no number is written
        // as an empty string.
        const bool before_1970 = seconds[i][0] == '-';
        // Before 1970 the reader has to refuse with exactly this reason; otherwise it has to give
        // date's number, even past last_second: 9999-12-31 23:30:00-01:00 is 253402302600.
        const bool agrees =
            before_1970
                ? !argument.read && std::string(argument.problem) ==
                                        "sie liegt vor 1970-01-01 00:00:00 UTC"
                : argument.read &&
                      std::to_string(argument.seconds) == seconds[i];
        if (!agrees)
            ++wrong;
        EXPECT_TRUE(agrees) << texts[i] << ": read " << argument.seconds << " "
                            << argument.problem << ", date: " << seconds[i];
    }
}

// The local date-time with its offset as the replay writes it, in zones of
// offsets at their bounds, with seconds, and far from UTC, against GNU
// date's %::z with ":00" seconds left off.
TEST(date_oracle, local_date_times_agree_with_gnu_date) {
    std::vector<std::string> zones = {"Pacific/Chatham",
                                      "America/St_Johns",
                                      "Europe/Berlin",
                                      "Asia/Kolkata",
                                      "Africa/Monrovia",
                                      "Australia/Lord_Howe",
                                      "UTC"};
    for (const std::int64_t offset :
         {0, 1, -1, 59, -59, 60, -60, 3599, -3599, 3600, 45900, 49500, -34200,
          86340, -86340, 86399, -86399}) {
        // A POSIX rule counts west of Greenwich: its sign is the other way.
        const std::int64_t size = offset < 0 ? -offset : offset;
        // 45900 becomes "<XXX>-12:45:00" and -34200 becomes "<XXX>+9:30:00". The name in angle
        // brackets is only there because a rule needs one.
        char rule[32];
        std::snprintf(rule, sizeof rule, "<XXX>%c%lld:%02lld:%02lld",
                      offset > 0 ? '-' : '+',
                      static_cast<long long>(size / 3600),
                      static_cast<long long>(size / 60 % 60),
                      static_cast<long long>(size % 60));
        zones.push_back(rule);
    }
    std::mt19937_64 random(1797794100);
    // One day short of the end, so that even an offset of +23:59:59 leaves the local year at 9999.
    std::uniform_int_distribution<std::int64_t> moments(0, last_second - 86400);
    std::vector<std::uint64_t> seconds = {
        0,          1,
        59,         60,
        86399,      86400,
        951825600,  2147483647,
        2147483648, 4294967295,
        4294967296, static_cast<std::uint64_t>(last_second - 86400)};
    for (int i = 0; i < 300; ++i)
        seconds.push_back(static_cast<std::uint64_t>(moments(random)));
    for (const std::string &zone : zones) {
        SCOPED_TRACE(zone);
        std::vector<std::string> inputs;
        // The zone's changes of the clocks, a second either side, and the
        // random moments.
        std::vector<std::uint64_t> cases = seconds;
        set_zone(zone.c_str());
        const auto offset_at = [](std::uint64_t second) {
            std::int64_t offset = 0;
            EXPECT_TRUE(
                local_offset(static_cast<std::int64_t>(second), &offset));
            return offset;
        };
        // Up to 2100-01-01 UTC, the offsets at both ends of each day are compared. Days without a
        // difference are passed over, so two changes that cancel within one day would not be seen.
        for (std::uint64_t day = 0; day < 4102444800; day += 86400) {
            const std::int64_t before = offset_at(day);
            if (offset_at(day + 86400) == before)
                continue;
            // The offset at low is always the old one and at high a different one; halving the gap
            // keeps this until they are neighbours, and high is then the first second of the new
            // offset. For Berlin's change on 2026-03-29 that is 1774746000, which adds 1774745999,
            // 1774746000 and 1774746001 to the cases.
            std::uint64_t low = day;
            std::uint64_t high = day + 86400;
            while (high - low > 1) {
                const std::uint64_t middle = low + (high - low) / 2;
                (offset_at(middle) == before ? low : high) = middle;
            }
            cases.insert(cases.end(), {high - 1, high, high + 1});
        }
        for (const std::uint64_t second : cases)
            inputs.push_back("@" + std::to_string(second));
        const std::vector<std::string> shown =
            gnu_date(zone, inputs, "%Y-%m-%dT%H:%M:%S%::z");
        set_zone(zone.c_str());
        int wrong = 0;
        for (std::size_t i = 0; i < cases.size() && wrong < 10; ++i) {
            std::string expected = shown[i];
            // "+05:30:00" becomes "+05:30", while "-00:44:30" stays whole. The size test keeps
            // size() - 3 from wrapping round on an empty line.
            if (expected.size() > 3 &&
                expected.compare(expected.size() - 3, 3, ":00") == 0)
                expected.resize(expected.size() - 3);
            char text[date_time_text_capacity];
            // The returned length does not count the NUL.
            const std::size_t length = format_local_date_time(cases[i], text);
            if (std::string(text) != expected)
                ++wrong;
            EXPECT_EQ(text, expected) << cases[i];
            EXPECT_EQ(length, std::string(text).size());
        }
    }
}

} // namespace
