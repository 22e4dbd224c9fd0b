/*
 * Runs the replay program under chosen TZ and TZDIR values and checks how it turns local times
 * into seconds. One test expects a refusal for zones that cannot be read, one expects the right
 * pairing for zones and times that can, and one compares many zones with GNU date. The first two
 * share a temporary folder of damaged and intact zone files, made from the system's Europe/Berlin
 * data and removed when the fixture goes out of scope. Each test first calls require_zone, because
 * without the system's zone data its expectations mean nothing.
 */
#include "child_process.hpp"
#include "run_output.hpp"
#include "zone_fixtures.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Spells out the row of 70 tabs below, where 28 copies of the four bytes \x09 make 112 bytes. With
// two quotes and the 14 bytes of "... (70 Bytes)" that comes to exactly the 128 bytes a zone may
// take.
std::string repeated(const std::string &text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

// The whole stderr text of a refused run. shown_zone brings its own quotes, because a shortened
// zone has its byte count after the closing quote.
std::string refusal(const std::string &given, const std::string &shown_zone) {
    return "quimo-cup-replay: keine Ortszeit fuer \"" + given +
           "\": TZ=" + shown_zone +
           " nennt keine Zeitzone, die sich hier lesen laesst; es helfen das "
           "Paket tzdata, eine Regel wie TZ='CET-1CEST,M3.5.0,M10.5.0/3' oder "
           "ein Abstand am Ende wie +01:00\n" +
           usage_line;
}

// Files that are no zone, beside an empty folder and a copy of a real zone.
struct zone_files {
    // Members are initialised in the order they are declared, so folder must stay first: the paths
    // below are built from it.
    std::string folder = make_temp_folder();
    std::string empty = folder + "/empty";
    std::string copy = folder + "/copy";
    std::string truncated = folder + "/truncated";
    std::string corrupt = folder + "/corrupt";
    std::string magic_only = folder + "/magic_only";
    std::string type_past = folder + "/type_past";
    std::string letter_past = folder + "/letter_past";
    std::string dst_2 = folder + "/dst_2";
    std::string footer_cut = folder + "/footer_cut";
    std::string footer_rule = folder + "/footer_rule";
    zone_files() {
        mkdir(empty.c_str(), 0700);
        mkdir(copy.c_str(), 0700);
        mkdir((copy + "/Europe").c_str(), 0700);
        // The source of the damaged files, so a test must call require_zone for Europe/Berlin
        // before it creates this fixture.
        const std::string berlin = read_file(zone_folder + "/Europe/Berlin");
        write_file(copy + "/Europe/Berlin", berlin);
        write_file(truncated, berlin.substr(0, berlin.size() / 2));
        // Flips bits in every third byte from the first on. This also breaks the magic: its 'T',
        // 0x54, becomes 0x0e.
        std::string scrambled = berlin;
        for (std::size_t i = 0; i < scrambled.size(); i += 3)
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
        write_file(corrupt, scrambled);
        write_file(magic_only, "TZif");
        write_file(type_past,
                   damaged_berlin(berlin, [](std::string &b, const auto &at) {
                       // Type indices count from 0, so type_count itself is the first value that
                       // names no type. The sixth transition gets it.
                       b[at.type_indices + 5] =
                           static_cast<char>(at.type_count);
                   }));
        write_file(letter_past,
                   damaged_berlin(berlin, [](std::string &b, const auto &at) {
                       // A type record has six bytes: four of offset, one of isdst and one that
                       // indexes the abbreviation letters. This is the last byte of the second
                       // record.
                       b[at.types + 6 + 5] = 100;
                   }));
        write_file(dst_2,
                   damaged_berlin(berlin, [](std::string &b, const auto &at) {
                       // The isdst byte of the first type record, for which the format allows only
                       // 0 or 1.
                       b[at.types + 4] = 2;
                   }));
        write_file(footer_cut,
                   damaged_berlin(berlin, [](std::string &b, const auto &at) {
                       // Keeps the footer's opening newline and four more characters, "CET-", so
                       // the rule breaks off and the closing newline is gone.
                       b.resize(at.footer + 5);
                   }));
        write_file(footer_rule,
                   damaged_berlin(berlin, [](std::string &b, const auto &at) {
                       // Both newlines stay in place, so only the rule itself is wrong: its
                       // weekday 8 lies outside 0 to 6.
                       b.replace(at.footer, std::string::npos,
                                 "\nCET-1CEST,M3.5.0,M10.5.8/3\n");
                   }));
    }
    // Works from the innermost folder outwards and names the files written into each one. A file
    // added to the constructor needs its name here too.
    ~zone_files() {
        remove_temp_folder(copy + "/Europe", {"Berlin"});
        remove_temp_folder(copy, {});
        remove_temp_folder(empty, {});
        remove_temp_folder(folder, {"truncated", "corrupt", "magic_only",
                                    "type_past", "letter_past", "dst_2",
                                    "footer_cut", "footer_rule"});
    }
};

// The C library takes any zone it cannot load as UTC without a word: the
// replay refuses those instead of answering with the UTC reading.
TEST(zones, refuses_a_zone_that_cannot_be_read) {
    // Must come before files, whose constructor reads this zone.
    require_zone("Europe/Berlin");
    const zone_files files;
    const std::string long_zone(10000, 'A');
    // Several rules miss their limit by just one: J0 where Julian days start at 1, 366 where
    // zero-based days end at 365, a month 13, and 25 hours where POSIX stops at 24.
    const struct {
        const char *what;
        std::vector<std::string> env;
        // The zone as the message spells it, quotes included: unprintable bytes as \x and two
        // digits, long values cut and followed by their full length.
        std::string shown;
    } table[] = {
        {"misspelt", {"TZ=Europe/Berln"}, "\"Europe/Berln\""},
        {"misspelt after a colon", {"TZ=:Europe/Berln"}, "\":Europe/Berln\""},
        {"a city without its area", {"TZ=Berlin"}, "\"Berlin\""},
        {"a folder of zones", {"TZ=Europe"}, "\"Europe\""},
        {"no zone file", {"TZ=/etc/passwd"}, "\"/etc/passwd\""},
        {"set but empty", {"TZ="}, "\"\""},
        {"a colon alone", {"TZ=:"}, "\":\""},
        {"10000 letters",
         {"TZ=" + long_zone},
         "\"" + long_zone.substr(0, 64) + "\"... (10000 Bytes)"},
        {"a zone file cut short",
         {"TZ=" + files.truncated},
         "\"" + files.truncated + "\""},
        {"a corrupt zone file",
         {"TZ=" + files.corrupt},
         "\"" + files.corrupt + "\""},
        {"the magic alone",
         {"TZ=" + files.magic_only},
         "\"" + files.magic_only + "\""},
        {"a system without zone files",
         {"TZ=Europe/Berlin", "TZDIR=" + files.empty},
         "\"Europe/Berlin\""},
        {"an unprintable zone", {"TZ=Europe/\x01"}, "\"Europe/\\x01\""},
        // Spelled out, a zone takes at most 128 bytes of the message, which
        // keeps its whole usage line.
        {"70 tabs",
         {"TZ=" + std::string(70, '\t')},
         "\"" + repeated("\\x09", 28) + "\"... (70 Bytes)"},
        {"a transition's type past the types",
         {"TZ=" + files.type_past},
         "\"" + files.type_past + "\""},
        {"an abbreviation past the letters",
         {"TZ=" + files.letter_past},
         "\"" + files.letter_past + "\""},
        {"isdst 2", {"TZ=" + files.dst_2}, "\"" + files.dst_2 + "\""},
        {"a footer cut short",
         {"TZ=" + files.footer_cut},
         "\"" + files.footer_cut + "\""},
        {"a footer's rule out of range",
         {"TZ=" + files.footer_rule},
         "\"" + files.footer_rule + "\""},
        {"a table of the zone folder", {"TZ=iso3166.tab"}, "\"iso3166.tab\""},
        {"another table", {"TZ=zone1970.tab"}, "\"zone1970.tab\""},
        {"a rule cut after a colon", {"TZ=ABC5:"}, "\"ABC5:\""},
        {"a rule cut after a comma", {"TZ=CET-1,"}, "\"CET-1,\""},
        {"a month 13",
         {"TZ=CET-1CEST,M13.5.0,M10.5.0/3"},
         "\"CET-1CEST,M13.5.0,M10.5.0/3\""},
        {"a Julian day 0", {"TZ=EST5EDT,J0,J300"}, "\"EST5EDT,J0,J300\""},
        {"a day 366", {"TZ=EST5EDT,366,300"}, "\"EST5EDT,366,300\""},
        {"an offset of 25 hours", {"TZ=EST25"}, "\"EST25\""},
        {"an offset of 99 hours", {"TZ=ABC99"}, "\"ABC99\""},
        {"a quoted name of one letter", {"TZ=<A>1"}, "\"<A>1\""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        // Each way a local time can reach the program. given is the argument the message must
        // quote, even when a valid 42 stands before it or the end of the --list range is missing.
        const struct {
            std::vector<std::string> args;
            std::string given;
        } uses[] = {
            {{"2026-12-20 20:15:00"}, "2026-12-20 20:15:00"},
            {{"20.12.2026 20:15"}, "20.12.2026 20:15"},
            {{"42", "2026-12-20T20:15"}, "2026-12-20T20:15"},
            {{"--list", "2026-12-20T20:15", "0"}, "2026-12-20T20:15"},
            {{"--list", "2026-12-20T20:15"}, "2026-12-20T20:15"},
            {{"--tally", "0", "2026-12-20T20:15"}, "2026-12-20T20:15"},
        };
        for (const auto &use : uses) {
            const child_result result = run_with_env(row.env, use.args);
            EXPECT_EQ(exit_code(result), 2);
            // For the row that starts with 42 this also shows that no pairing is printed before a
            // later argument is refused.
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, refusal(use.given, row.shown));
        }
    }
}

// What the C library reads without a zone file, a zone file given by path
// or found under TZDIR, and times that need no zone at all.
TEST(zones, reads_rules_paths_and_times_that_need_no_zone) {
    require_zone("Europe/Berlin");
    const zone_files files;
    // Points the zone lookup at an empty folder, so a row that succeeds with it did not take its
    // zone from the system's folder by name. The absolute path to Berlin still works there.
    const std::string no_files = "TZDIR=" + files.empty;
    const struct {
        std::vector<std::string> env;
        std::string given;
        // Tells the two readings apart: 20:15 at +01:00 is second 1797794100, while 20:15 in UTC
        // is 1797797700, 3600 later. The rows with the misspelt zone give a second, a Z or an
        // offset, so the zone is not needed to find the second.
        std::string pairing;
    } table[] = {
        {{"TZ=UTC", no_files}, "2026-12-20 20:15:00", utc_pairing},
        {{"TZ=GMT", no_files}, "2026-12-20 20:15:00", utc_pairing},
        {{"TZ=:UTC", no_files}, "2026-12-20 20:15:00", utc_pairing},
        {{"TZ=CET-1CEST,M3.5.0,M10.5.0/3", no_files},
         "2026-12-20 20:15:00",
         berlin_pairing},
        {{"TZ=<+01>-1", no_files}, "2026-12-20 20:15:00", berlin_pairing},
        {{"TZ=UTC0", no_files}, "2026-12-20 20:15:00", utc_pairing},
        {{"TZ=:Europe/Berlin"}, "2026-12-20 20:15:00", berlin_pairing},
        {{"TZ=" + zone_folder + "/Europe/Berlin", no_files},
         "2026-12-20 20:15:00",
         berlin_pairing},
        {{"TZ=Europe/Berlin", "TZDIR=" + files.copy},
         "2026-12-20 20:15:00",
         berlin_pairing},
        {{"TZ=Europe/Berlin", "TZDIR="}, "2026-12-20 20:15:00", berlin_pairing},
        {{"TZ=Europe/Berln"}, "1797794100", berlin_pairing},
        {{"TZ=Europe/Berln"}, "2026-12-20T19:15:00Z", berlin_pairing},
        {{"TZ=Europe/Berln"}, "2026-12-20 20:15:00+01:00", berlin_pairing},
        {{"TZ=", no_files}, "20.12.2026 20:15+01:00", berlin_pairing},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.env[0] + " " + row.given);
        const child_result result = run_with_env(row.env, {row.given});
        EXPECT_EQ(result.out, row.pairing);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
    // Seconds listed in a zone that cannot be read show their UTC reading,
    // with its offset in sight.
    const child_result listed = run_with_env(
        {"TZ=Europe/Berln"}, {"--list", "1797794100", "1797794100"});
    // Here the zone matters only for display, so the run ends with 0, where a local time given in
    // the same zone ends with 2.
    EXPECT_EQ(listed.out,
              "1797794100\t2026-12-20T19:15:00+00:00\t" +
                  std::string("Spieler Brisvak spielt auf Rasen\n"));
    EXPECT_EQ(exit_code(listed), 0);
}

// The seconds GNU date gives each of the local times in zone, one a line,
// or an empty list where it gives none.
std::vector<std::int64_t> seconds_by_date(const std::string &zone,
                                          const std::vector<std::string> &times,
                                          const std::string &folder) {
    // date -f reads one time from each line of this file. Each call writes it anew, and the caller
    // removes it.
    const std::string list = folder + "/times";
    std::string lines;
    for (const std::string &time : times)
        lines += time + "\n";
    write_file(list, lines);
    // popen hands this to a shell, so the quotes keep the < and > of zones such as <+01>-1 from
    // being taken as redirections. A zone must not contain a single quote itself.
    const std::string command =
        "TZ='" + zone + "' LC_ALL=C date -f " + list + " +%s";
    FILE *date = popen(command.c_str(), "r");
    std::vector<std::int64_t> seconds;
    if (date == nullptr)
        return seconds;
    char line[64];
    while (std::fgets(line, sizeof line, date) != nullptr)
        seconds.push_back(std::stoll(line));
    // date goes on after a line it cannot read and fails at the end, which would leave fewer
    // seconds than times, no longer matched up. An empty list makes the caller's size check fail
    // instead.
    if (pclose(date) != 0)
        seconds.clear();
    return seconds;
}

// The zones the checks take are read as GNU date reads them: a sample of
// the system's zone files, those with leap seconds among them, and rules
// with times of change outside the day, each at times before, within and
// after its zone's table of changes.
TEST(zones, accepted_zones_give_the_seconds_of_date) {
    require_zone("right/Europe/Berlin");
    // Hours beyond the day move a change to another date: M3.2.0/26 means 02:00 on the Monday
    // after March's second Sunday, and M11.1.0/-1 means 23:00 on the Saturday before November's
    // first Sunday.
    std::vector<std::string> zones = {
        "UTC0",
        "PST8PDT",
        "CET-1CEST",
        "<+01>-1",
        "CET-1CEST,M3.5.0,M10.5.0/3",
        "CET-1CEST,M3.5.0/2:00:30,M10.5.0/3",
        "AAA-0:30:30BBB-1:30:30,M3.5.0,M10.5.0/3",
        "AAA0BBB-0:00:30,M3.5.0/2:00:10,M10.5.0/3",
        "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
        "EST5EDT,M3.2.0/26,M11.1.0/-1",
        "right/Europe/Berlin",
        "posix/Australia/Lord_Howe",
        ":Europe/Berlin",
    };
    // Every 23rd zone file, in the order of their names.
    std::vector<std::string> files;
    // Collects zone files at any depth as paths relative to zone_folder, the form TZ takes. It is
    // a std::function because the lambda calls itself by name.
    const std::function<void(const std::string &)> find =
        [&](const std::string &under) {
            DIR *listing = opendir((zone_folder + "/" + under).c_str());
            // A failed ASSERT returns from the lambda alone, which therefore has to return void.
            ASSERT_NE(listing, nullptr) << under;
            while (const dirent *entry = readdir(listing)) {
                const std::string name = entry->d_name;
                const std::string path =
                    under.empty() ? name : under + "/" + name;
                struct stat data {};
                // Skipping names with a leading dot leaves out "." and "..", which would make the
                // walk recurse without end. stat follows links, so a link counts as what it points
                // to, and one that leads nowhere is skipped.
                if (name[0] == '.' ||
                    stat((zone_folder + "/" + path).c_str(), &data) != 0)
                    continue;
                // Files are told by their magic rather than their name, which keeps out tables
                // such as zone1970.tab.
                if (S_ISDIR(data.st_mode))
                    find(path);
                else if (read_file(zone_folder + "/" + path).rfind("TZif", 0) ==
                         0)
                    files.push_back(path);
            }
            closedir(listing);
        };
    find("");
    // readdir promises no order. Sorting makes the same set of files give the same sample on each
    // run.
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i < files.size(); i += 23)
        zones.push_back(files[i]);
    // More than 300 files yield at least 14 samples, at indices 0, 23, 46 and so on up to 299.
    ASSERT_GT(files.size(), 300u) << "few zone files: reinstall tzdata";

    // Each time has to exist in each zone tested: one skipped by a clock change would make date
    // fail and end the test.
    const std::vector<std::string> times = {
        "1975-06-01 12:00:00", "1995-01-15 12:00:00", "2026-12-20 20:15:00",
        "2026-07-01 12:00:00", "2037-07-01 12:00:00", "2100-01-15 12:00:00",
    };
    const std::string folder = make_temp_folder();
    for (const std::string &zone : zones) {
        SCOPED_TRACE(zone);
        const std::vector<std::int64_t> seconds =
            seconds_by_date(zone, times, folder);
        ASSERT_EQ(seconds.size(), times.size())
            << "GNU date gave no seconds: install the Debian package "
               "coreutils";
        std::string expected;
        // The expected output has one line per time, in the order given, since a single run below
        // takes all the times at once. The cast to unsigned needs seconds from 1970 on, which the
        // earliest time, in 1975, meets.
        for (const std::int64_t second : seconds)
            expected +=
                announcement_of(static_cast<std::uint64_t>(second)) + "\n";
        const child_result result = run_in_zone(replay, zone, times);
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
    remove_temp_folder(folder, {"times"});
}

} // namespace
