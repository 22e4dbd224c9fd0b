#include "system_cases.hpp"

const char line_end[] = "\n";
const char argument_length_unit[] = "Bytes";
// Far below ARG_MAX, far above what a message shows.
const std::size_t longest_argument = 100001;

// Arguments are bytes: those of UTF-8 are spelled out one by one.
const std::vector<non_ascii_argument> non_ascii_arguments = {
    {"a circled digit", {"\xe2\x91\xa0"}, "\"\\xe2\\x91\\xa0\""},
    {"a Latin-1 letter", {"\xc3\xa9"}, "\"\\xc3\\xa9\""},
};

const char help_seconds_lines[] =
    "\n"
    "Die Sekunden zu einer Uhrzeit nennt date, in Ortszeit oder in UTC:\n"
    "  date -d '2026-12-20 20:15:00' +%s\n"
    "  date -u -d '2026-12-20 10:00:00' +%s\n";

const std::vector<lost_output> lost_outputs = {
    {"/dev/full", output_to::file, "/dev/full", false},
    {"closed pipe, SIGPIPE ignored", output_to::broken_pipe, "", true},
};

const char zone_folder[] = "/usr/share/zoneinfo/";

const std::vector<std::string> zone_env = {};

const bool local_times_at_range_ends = true;

const bool zone_from_tz = true;
