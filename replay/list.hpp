#ifndef QUIMO_LIST_HPP
#define QUIMO_LIST_HPP

#include <cstdint>

// Writes one line per second from first to last: the seconds, a tab, the
// local date-time with its offset, a tab and the announcement of a run in
// that second. Stops early once a write to stdout has failed.
void list_seconds(std::uint64_t first, std::uint64_t last);

#endif
