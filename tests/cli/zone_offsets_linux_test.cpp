#include "child_process.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

// The offsets that zones show. Each child here runs in a zone of its own,
// which only Linux lets a test give it.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";

// A zone without its data would silently read as UTC.
void require_zone(const std::string &zone) {
    struct stat data {};
    ASSERT_EQ(stat(("/usr/share/zoneinfo/" + zone).c_str(), &data), 0)
        << "no time zone data for " << zone
        << ": install the Debian package tzdata";
}

// Zones whose offset is not a whole number of minutes, as a POSIX TZ may
// give and Monrovia had until 1972: a listed time shows its offset whole,
// a message names the offsets that way, and each reads back as given.
TEST(offset_seconds, are_shown_and_read_whole) {
    const std::string bad = "quimo-cup-replay: ungueltige Zeitangabe \"";
    const std::string seconds_zone = "AAA-0:30:30BBB-1:30:30,M3.5.0,M10.5.0/3";
    require_zone("Africa/Monrovia");
    const struct {
        std::string zone;
        const char *given;
        const char *listed; // seconds, tab, local date-time
    } readable[] = {
        {seconds_zone, "2026-10-25T02:30:00+01:30:30",
         "1792889970\t2026-10-25T02:30:00+01:30:30"},
        {seconds_zone, "2026-10-25T02:30:00+00:30:30",
         "1792893570\t2026-10-25T02:30:00+00:30:30"},
        {seconds_zone, "2026-10-25T00:59:30Z",
         "1792889970\t2026-10-25T02:30:00+01:30:30"},
        {"Africa/Monrovia", "1971-06-01T12:00:00",
         "44628270\t1971-06-01T12:00:00-00:44:30"},
        {"Africa/Monrovia", "1971-06-01T12:00:00-00:44:30",
         "44628270\t1971-06-01T12:00:00-00:44:30"},
        {"UTC", "1971-06-01T12:00:00-00:44:30",
         "44628270\t1971-06-01T12:44:30+00:00"},
        {"UTC", "2026-01-01T10:00:00+23:59:59",
         "1767175201\t2025-12-31T10:00:01+00:00"},
    };
    for (const auto &row : readable) {
        SCOPED_TRACE(row.zone + " " + row.given);
        const child_result result =
            run_in_zone(replay, row.zone, {"--list", row.given, row.given});
        const std::string seconds(row.listed,
                                  std::string(row.listed).find('\t'));
        EXPECT_EQ(result.out, std::string(row.listed) + "\t" +
                                  announcement_of(std::stoull(seconds)) + "\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
    const struct {
        std::string zone;
        const char *given;
        std::string line;
    } refused[] = {
        {seconds_zone, "2026-10-25 02:30:00",
         bad + "2026-10-25 02:30:00\": diese Ortszeit gibt es zweimal, die "
               "Uhr wurde hier zurueckgestellt: zuerst mit +01:30:30, dann "
               "mit +00:30:30; haengen Sie den gemeinten Abstand an"},
        {"Africa/Monrovia", "1972-01-07T00:20",
         bad + "1972-01-07T00:20\": diese Ortszeit gibt es nicht, die Uhr "
               "wurde hier von -00:44:30 auf +00:00 vorgestellt"},
        {"UTC", "2026-01-01T10:00+01:30:60",
         bad + "2026-01-01T10:00+01:30:60\": diesen Abstand zu UTC gibt es "
               "nicht, erlaubt sind -23:59:59 bis +23:59:59"},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.zone + " " + row.given);
        const child_result result = run_in_zone(replay, row.zone, {row.given});
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, row.line + "\n" + usage_line);
    }
}

// A listing shows each second at the offset that holds then, where the
// offset changes between two seconds and where it does not, as a replay of
// each second alone would.
TEST(offset_changes, are_shown_from_the_second_they_hold) {
    require_zone("Europe/Berlin");
    require_zone("Africa/Monrovia");
    const struct {
        std::string zone;
        std::uint64_t first;
        const char *shown[4]; // the date-times of first to first + 3
    } table[] = {
        {"Europe/Berlin",
         1774745998,
         {"2026-03-29T01:59:58+01:00", "2026-03-29T01:59:59+01:00",
          "2026-03-29T03:00:00+02:00", "2026-03-29T03:00:01+02:00"}},
        {"Europe/Berlin",
         1792889998,
         {"2026-10-25T02:59:58+02:00", "2026-10-25T02:59:59+02:00",
          "2026-10-25T02:00:00+01:00", "2026-10-25T02:00:01+01:00"}},
        {"Africa/Monrovia",
         63593068,
         {"1972-01-06T23:59:58-00:44:30", "1972-01-06T23:59:59-00:44:30",
          "1972-01-07T00:44:30+00:00", "1972-01-07T00:44:31+00:00"}},
        {"AAA-0:30:30BBB-1:30:30,M3.5.0,M10.5.0/3",
         1792891768,
         {"2026-10-25T02:59:58+01:30:30", "2026-10-25T02:59:59+01:30:30",
          "2026-10-25T02:00:00+00:30:30", "2026-10-25T02:00:01+00:30:30"}},
        // Changes in the middle of a minute: one that moves the clock on by
        // an hour and a second, and one by 31 seconds within the minute.
        {"CET-1CEST,M3.5.0/2:00:30,M10.5.0/3",
         1774746028,
         {"2026-03-29T02:00:28+01:00", "2026-03-29T02:00:29+01:00",
          "2026-03-29T03:00:30+02:00", "2026-03-29T03:00:31+02:00"}},
        {"AAA0BBB-0:00:30,M3.5.0/2:00:10,M10.5.0/3",
         1774749608,
         {"2026-03-29T02:00:08+00:00", "2026-03-29T02:00:09+00:00",
          "2026-03-29T02:00:40+00:00:30", "2026-03-29T02:00:41+00:00:30"}},
        {"UTC",
         1798761598,
         {"2026-12-31T23:59:58+00:00", "2026-12-31T23:59:59+00:00",
          "2027-01-01T00:00:00+00:00", "2027-01-01T00:00:01+00:00"}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.zone + " from " + std::to_string(row.first));
        std::string expected;
        for (std::uint64_t i = 0; i < 4; ++i)
            expected += std::to_string(row.first + i) + "\t" + row.shown[i] +
                        "\t" + announcement_of(row.first + i) + "\n";
        const child_result result =
            run_in_zone(replay, row.zone,
                        {"--list", std::to_string(row.first),
                         std::to_string(row.first + 3)});
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

} // namespace
