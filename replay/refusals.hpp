#ifndef QUIMO_REFUSALS_HPP
#define QUIMO_REFUSALS_HPP

// The refusals of bad usage. Each writes "quimo-cup-replay: ", what is
// wrong, a line end and the usage line to stderr in one write of at most
// message_bytes, its arguments quoted and cut to fit, and returns 2, the
// status for bad usage.

#include <cstddef>

// A message this long, as written, still fits the smallest pipe buffer a
// system may have, and a write of it to a pipe can never be split by
// another's.
inline constexpr std::size_t message_bytes = 512;

// Says complaint, as for a missing argument.
int refuse(const char *complaint);

// Says subject, the argument quoted, ": " and problem.
int refuse_argument(const char *subject, const char *argument,
                    const char *problem);

// Says that the range from "from" to "to" is no range, for problem.
int refuse_range(const char *from, const char *to, const char *problem);

// Says that option is no option of the replay.
int refuse_option(const char *option);

#endif
