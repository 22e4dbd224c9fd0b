#ifndef QUIMO_SYSTEM_CASES_HPP
#define QUIMO_SYSTEM_CASES_HPP

#include "child_process.hpp"

#include <cstddef>
#include <string>
#include <vector>

// What the tests that run the same tables on every system expect of this
// one.

// "\n", or "\r\n" on Windows.
extern const char line_end[];

// The unit of a cut argument's length: "Bytes" where arguments are bytes,
// "Zeichen" where they are UTF-16 characters.
extern const char argument_length_unit[];

// The length of the longest argument this system passes to a program.
extern const std::size_t longest_argument;

// An argument that is not ASCII, and how a refusal shows it between the
// quotes and after them.
struct non_ascii_argument {
    const char *what;
    std::vector<std::string> args;
    std::string shown;
};
extern const std::vector<non_ascii_argument> non_ascii_arguments;

// The lines of replay's --help that tell how this system's tools give the
// seconds of a date-time, each ended by a newline.
extern const char help_seconds_lines[];

// A way the programs' output gets lost on this system, beside a closed
// stdout.
struct lost_output {
    const char *what;
    output_to out;
    std::string path;
    bool ignore_sigpipe;
};
extern const std::vector<lost_output> lost_outputs;

// Whether the system gives local times at the ends of the replay's range,
// in the first hour of 1970 and up to the year 9999: both do.
extern const bool local_times_at_range_ends;

// The folder of the time zone files the tests' zones come from, with a
// trailing slash.
extern const char zone_folder[];

// What a program's environment needs beside the test's own to take its time
// zone from the test's TZ: nothing. On Windows the program ignores TZ; Wine
// keeps the zone the Unix TZ gave it.
extern const std::vector<std::string> zone_env;

// Whether the TZ a test gives a child sets the child's local time zone:
// not on Windows, where the zone is the system's setting.
extern const bool zone_from_tz;

#endif
