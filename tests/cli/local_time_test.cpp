/*
 * Checks how the replay reads date-times in the zone of the current run: what it lists for good
 * ones, how it refuses bad ones, and that listing a minute equals replaying its 60 seconds. Each
 * test first has require_zone look for the zone's data, then takes from its table the rows of that
 * zone and fails if there are none. run_in_zone starts the program, and its output, error text and
 * exit code are compared with what is due.
 */
#include "child_process.hpp"
#include "run_output.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

// The tests run once in each zone of their tables, which ctest sets as TZ
// (tests/CMakeLists.txt): under Wine a program takes its zone from the TZ
// Wine was started with, so that a test cannot choose one for each child.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";

// The zone of this run of the tests.
const std::string zone = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";

// A zone without its data would silently read as UTC.
void require_zone() {
    // An ASSERT needs a function that returns nothing, hence void. An empty zone stops here,
    // before the folder itself could be opened as if it were the data.
    ASSERT_NE(zone, "") << "TZ names no zone";
    // The name is put straight after zone_folder, which must therefore end in its separator. Only
    // that the file opens matters; nothing is read from it.
    std::FILE *const data = std::fopen((zone_folder + zone).c_str(), "rb");
    ASSERT_NE(data, nullptr) << "no time zone data for " << zone
                             << ": install the Debian package tzdata";
    std::fclose(data);
}

// Takes no zone, as the whole run has just one; the tests leave out the rows of other zones
// instead.
child_result run_in_zone(const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = zone_env;
    return run_child(replay, setup);
}

// Each date-time, listed as one second, gives its seconds and the local
// date-time with the offset that holds there.
TEST(local_time, reads_date_times_in_the_zone_or_at_their_offset) {
    // The preprocessor puts the rows of local_times.inc in here, so its entries must follow the
    // order of these fields. range_end may be left out and is then false.
    const struct {
        const char *zone;
        const char *given;
        const char *listed; // seconds, tab, local date-time
        bool range_end = false;
    } table[] = {
#include "local_times.inc"
    };
    require_zone();
    int rows = 0;
    for (const auto &row : table) {
        // zone is a std::string, so this compares the text and not two pointers. Rows marked
        // range_end run only where local_times_at_range_ends is set.
        if (row.zone != zone || (row.range_end && !local_times_at_range_ends))
            continue;
        ++rows;
        SCOPED_TRACE(row.given);
        const child_result result =
            run_in_zone({"--list", row.given, row.given});
        // Copies what stands before the first tab: "1797794100\t2026-12-20T20:15:00+01:00" gives
        // 1797794100, the second whose announcement is due. listed must contain a tab, or find
        // returns npos and that is no usable length.
        const std::string seconds(row.listed,
                                  std::string(row.listed).find('\t'));
        EXPECT_EQ(result.out,
                  with_line_ends(std::string(row.listed) + "\t" +
                                 announcement_of(std::stoull(seconds)) + "\n"));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
    // Without this a zone that has no rows would pass with nothing tried.
    EXPECT_GT(rows, 0) << "no date-times in " << zone;
}

TEST(local_time, refuses_skipped_repeated_and_malformed_date_times) {
    const std::string bad = "quimo-cup-replay: ungueltige Zeitangabe \"";
    const std::string form =
        "\": erwartet ist eine Sekundenzahl aus Ziffern oder Datum und Uhrzeit "
        "als JJJJ-MM-TT HH:MM:SS oder TT.MM.JJJJ HH:MM:SS, auch mit T statt "
        "des Leerzeichens, :SS nach Wahl, am Ende nach Wahl Z, +HH:MM oder "
        "-HH:MM";
    const std::string no_day = "\": diesen Tag gibt es nicht";
    const std::string no_time = "\": diese Uhrzeit gibt es nicht, erlaubt "
                                "sind 00:00:00 bis 23:59:59";
    // line is the whole message before the usage line. Some rows sit on edges: New York skips
    // 02:00 to 02:59 and repeats 01:00 to 01:59, and the first minute of each is tried; Lord Howe
    // moves by half an hour, so 02:15 is skipped and 01:30 repeated. 00:59:59 in Berlin on
    // 1970-01-01 is 23:59:59 UTC the day before, one second too early although its year is
    // allowed. A newline in the input is due back as \x0a.
    const struct {
        const char *zone;
        const char *given;
        std::string line;
        bool range_end = false;
    } table[] = {
        {"Europe/Berlin", "2026-03-29T02:30",
         bad + "2026-03-29T02:30\": diese Ortszeit gibt es nicht, die Uhr "
               "wurde hier von +01:00 auf +02:00 vorgestellt"},
        {"Europe/Berlin", "2026-10-25 02:30:00",
         bad + "2026-10-25 02:30:00\": diese Ortszeit gibt es zweimal, die "
               "Uhr wurde hier zurueckgestellt: zuerst mit +02:00, dann mit "
               "+01:00; haengen Sie den gemeinten Abstand an"},
        {"America/New_York", "2026-03-08T02:00",
         bad + "2026-03-08T02:00\": diese Ortszeit gibt es nicht, die Uhr "
               "wurde hier von -05:00 auf -04:00 vorgestellt"},
        {"America/New_York", "2026-11-01T01:00",
         bad + "2026-11-01T01:00\": diese Ortszeit gibt es zweimal, die Uhr "
               "wurde hier zurueckgestellt: zuerst mit -04:00, dann mit "
               "-05:00; haengen Sie den gemeinten Abstand an"},
        {"Australia/Lord_Howe", "2026-10-04T02:15",
         bad + "2026-10-04T02:15\": diese Ortszeit gibt es nicht, die Uhr "
               "wurde hier von +10:30 auf +11:00 vorgestellt"},
        {"Australia/Lord_Howe", "2026-04-05T01:30",
         bad + "2026-04-05T01:30\": diese Ortszeit gibt es zweimal, die Uhr "
               "wurde hier zurueckgestellt: zuerst mit +11:00, dann mit "
               "+10:30; haengen Sie den gemeinten Abstand an"},
        {"UTC", "2026-02-30T10:00", bad + "2026-02-30T10:00" + no_day},
        {"UTC", "2025-02-29T10:00", bad + "2025-02-29T10:00" + no_day},
        {"UTC", "2026-13-01T10:00", bad + "2026-13-01T10:00" + no_day},
        {"UTC", "2026-00-10T10:00", bad + "2026-00-10T10:00" + no_day},
        {"UTC", "2026-04-31T10:00", bad + "2026-04-31T10:00" + no_day},
        {"UTC", "2026-01-01T24:00", bad + "2026-01-01T24:00" + no_time},
        {"UTC", "2026-01-01T10:60", bad + "2026-01-01T10:60" + no_time},
        {"UTC", "2026-01-01T23:59:60", bad + "2026-01-01T23:59:60" + no_time},
        {"UTC", "1969-12-31T23:59:59",
         bad + "1969-12-31T23:59:59\": erlaubt sind die Jahre 1970 bis 9999"},
        {"Europe/Berlin", "1970-01-01T00:59:59",
         bad + "1970-01-01T00:59:59\": sie liegt vor 1970-01-01 00:00:00 UTC",
         true},
        {"UTC", "1970-01-01T00:00+00:01",
         bad + "1970-01-01T00:00+00:01\": sie liegt vor 1970-01-01 00:00:00 "
               "UTC"},
        {"UTC", "2026-01-01T10:00+24:00",
         bad + "2026-01-01T10:00+24:00\": diesen Abstand zu UTC gibt es "
               "nicht, erlaubt sind -23:59:59 bis +23:59:59"},
        {"UTC", "10000-01-01T00:00",
         bad + "10000-01-01T00:00\": erlaubt sind die Jahre 1970 bis 9999"},
        {"UTC", "2026-1-01T10:00", bad + "2026-1-01T10:00" + form},
        {"UTC", "2026-01-01", bad + "2026-01-01" + form},
        {"UTC", "2026-01-01T10", bad + "2026-01-01T10" + form},
        {"UTC", "2026-01-01T10:00:0", bad + "2026-01-01T10:00:0" + form},
        {"UTC", "2026-01-01t10:00", bad + "2026-01-01t10:00" + form},
        {"UTC", "2026-01-01  10:00", bad + "2026-01-01  10:00" + form},
        {"UTC", "2026-01-01T10:00z", bad + "2026-01-01T10:00z" + form},
        {"UTC", "2026-01-01T10:00+1", bad + "2026-01-01T10:00+1" + form},
        {"UTC", "2026-01-01T10:00+0100", bad + "2026-01-01T10:00+0100" + form},
        {"UTC", "2026-01-01T10:00Z ", bad + "2026-01-01T10:00Z " + form},
        {"UTC", "2026-01-01T10:00\n", bad + "2026-01-01T10:00\\x0a" + form},
    };
    require_zone();
    int rows = 0;
    for (const auto &row : table) {
        if (row.zone != zone || (row.range_end && !local_times_at_range_ends))
            continue;
        ++rows;
        SCOPED_TRACE(row.given);
        // The same bad time is tried alone, as VON of --list and as BIS of --tally, since the
        // message must not depend on where it stands. The other bound is 0, a valid time.
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{row.given},
              std::vector<std::string>{"--list", row.given, "0"},
              std::vector<std::string>{"--tally", "0", row.given}}) {
            const child_result result = run_in_zone(args);
            EXPECT_EQ(exit_code(result), 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, with_line_ends(row.line + "\n" + usage_line));
        }
    }
    EXPECT_GT(rows, 0) << "no refused date-times in " << zone;
}

// The list of a minute is the plain replay of its 60 seconds, in order,
// with the local time of each.
TEST(local_time, lists_a_minute_as_the_replay_of_its_seconds) {
    // first is the UTC row's value less the offset: 1797797700 - 3600 = 1797794100 for Berlin,
    // 1797797700 + 18000 = 1797815700 for New York. Each is a multiple of 60, which lets second %
    // 60 below serve as the seconds of the time.
    const struct {
        const char *zone;
        std::uint64_t first; // of 2026-12-20T20:15 there
        const char *offset;
    } minutes[] = {
        {"UTC", 1797797700, "+00:00"},
        {"Europe/Berlin", 1797794100, "+01:00"},
        {"America/New_York", 1797815700, "-05:00"},
        {"Australia/Lord_Howe", 1797758100, "+11:00"},
    };
    require_zone();
    const auto minute =
        std::find_if(std::begin(minutes), std::end(minutes),
                     [](const auto &row) { return row.zone == zone; });
    // Must end the test here, as minute is dereferenced below.
    ASSERT_NE(minute, std::end(minutes)) << "no minute in " << zone;
    const child_result listed =
        run_in_zone({"--list", "2026-12-20T20:15", "2026-12-20T20:15:59"});
    std::vector<std::string> seconds;
    std::string times;
    // seconds becomes the arguments of the plain replay, while times gathers in one string what
    // --list puts before each announcement, so that the two can be joined line by line.
    for (std::uint64_t second = minute->first; second < minute->first + 60;
         ++second) {
        seconds.push_back(std::to_string(second));
        times += std::to_string(second) +
                 "\t2026-12-20T20:15:" + (second % 60 < 10 ? "0" : "") +
                 std::to_string(second % 60) + minute->offset + "\t";
    }
    const child_result replayed = run_in_zone(seconds);
    ASSERT_EQ(exit_code(replayed), 0);
    ASSERT_EQ(exit_code(listed), 0);

    // Each listed line is its seconds and time, then the replayed line.
    const std::string end = with_line_ends("\n");
    std::string expected;
    std::string::size_type start = 0;
    std::string::size_type time_start = 0;
    for (int i = 0; i < 60; ++i) {
        const auto line_end = replayed.out.find(end, start);
        // The inner find gives the tab after the seconds, the outer one the tab after the time, so
        // each piece looks like "1797797700\t2026-12-20T20:15:00+00:00\t", with both tabs.
        const auto time_end =
            times.find('\t', times.find('\t', time_start) + 1);
        // A replay with fewer than 60 lines stops here, before npos is used as a position.
        ASSERT_NE(line_end, std::string::npos);
        expected += times.substr(time_start, time_end + 1 - time_start) +
                    replayed.out.substr(start, line_end + end.size() - start);
        start = line_end + end.size();
        time_start = time_end + 1;
    }
    // Whole texts are compared, so a 61st listed line or a wrong order fails too.
    EXPECT_EQ(listed.out, expected);
    EXPECT_EQ(listed.err, "");

    // The README's example: 20:15 in Berlin, not 20:15 UTC.
    if (zone == "Europe/Berlin") {
        // The input has no offset and must be read as Berlin time, which makes it second
        // 1797794100.
        const child_result at = run_in_zone({"2026-12-20 20:15:00"});
        EXPECT_EQ(at.out, with_line_ends("Spieler Brisvak spielt auf Rasen\n"));
    }
    // Both bounds count, :00 and :59, which makes 60. The line end at the front of the searched
    // text ties 60 to the start of a line, so 160 would not match.
    const child_result range =
        run_in_zone({"--tally", "2026-12-20T20:15", "2026-12-20T20:15:59"});
    EXPECT_NE(
        range.out.find(with_line_ends("\n60\t100.0000\tSekunden insgesamt\n")),
        std::string::npos)
        << range.out;
}

} // namespace
