#ifndef QUIMO_RUN_OUTPUT_HPP
#define QUIMO_RUN_OUTPUT_HPP

#include <cstdint>
#include <ctime>
#include <string>

// Returns text with each newline made this system's line end.
std::string with_line_ends(const std::string &text);

// Returns the announcement of the pairing a run in second draws, without
// a line end.
std::string announcement_of(std::uint64_t second);

// Returns the announcement line of a run in second, line end included.
std::string announcement_line(std::time_t second);

// Returns the whole output of a run of quimo-cup in second: the banner, an
// empty line and the announcement, each ended by end, this system's line
// end unless given (a terminal shows "\r\n").
std::string run_output(std::time_t second, const std::string &end);
std::string run_output(std::time_t second);

#endif
