#include "child_process.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";
const std::string zone_folder = "/usr/share/zoneinfo";
// 2026-12-20 20:15:00 in Berlin, and read as UTC.
const std::string berlin_pairing = "Spieler Brisvak spielt auf Rasen\n";
const std::string utc_pairing = "Spieler Pelkavy spielt auf Rasen\n";

void require_zone(const std::string &zone) {
    struct stat data {};
    ASSERT_EQ(stat((zone_folder + "/" + zone).c_str(), &data), 0)
        << "no time zone data for " << zone
        << ": install the Debian package tzdata";
}

std::string repeated(const std::string &text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

child_result run_with_env(const std::vector<std::string> &env,
                          const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = env;
    return run_child(replay, setup);
}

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
    std::string folder = make_temp_folder();
    std::string empty = folder + "/empty";
    std::string copy = folder + "/copy";
    std::string truncated = folder + "/truncated";
    std::string corrupt = folder + "/corrupt";
    std::string magic_only = folder + "/magic_only";
    zone_files() {
        mkdir(empty.c_str(), 0700);
        mkdir(copy.c_str(), 0700);
        mkdir((copy + "/Europe").c_str(), 0700);
        const std::string berlin = read_file(zone_folder + "/Europe/Berlin");
        write_file(copy + "/Europe/Berlin", berlin);
        write_file(truncated, berlin.substr(0, berlin.size() / 2));
        std::string scrambled = berlin;
        for (std::size_t i = 0; i < scrambled.size(); i += 3)
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
        write_file(corrupt, scrambled);
        write_file(magic_only, "TZif");
    }
    ~zone_files() {
        remove_temp_folder(copy + "/Europe", {"Berlin"});
        remove_temp_folder(copy, {});
        remove_temp_folder(empty, {});
        remove_temp_folder(folder, {"truncated", "corrupt", "magic_only"});
    }
};

// The C library takes any zone it cannot load as UTC without a word: the
// replay refuses those instead of answering with the UTC reading.
TEST(zones, refuses_a_zone_that_cannot_be_read) {
    require_zone("Europe/Berlin");
    const zone_files files;
    const std::string long_zone(10000, 'A');
    const struct {
        const char *what;
        std::vector<std::string> env;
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
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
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
    const std::string no_files = "TZDIR=" + files.empty;
    const struct {
        std::vector<std::string> env;
        std::string given;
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
    EXPECT_EQ(listed.out,
              "1797794100\t2026-12-20T19:15:00+00:00\t" +
                  std::string("Spieler Brisvak spielt auf Rasen\n"));
    EXPECT_EQ(exit_code(listed), 0);
}

} // namespace
