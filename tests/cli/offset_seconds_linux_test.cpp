#include "child_process.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

// Each child here runs in a zone of its own, which only Linux lets a test
// give it.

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

child_result run_in_zone(const std::string &zone,
                         const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = {"TZ=" + zone};
    return run_child(replay, setup);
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
            run_in_zone(row.zone, {"--list", row.given, row.given});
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
        const child_result result = run_in_zone(row.zone, {row.given});
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, row.line + "\n" + usage_line);
    }
}

} // namespace
