#ifndef QUIMO_ZONE_CHECK_HPP
#define QUIMO_ZONE_CHECK_HPP

#include <cstddef>

// Whether what a time zone is read from is whole and valid: the bytes of a
// zone file and the text of a POSIX TZ rule, the same on every system.

// True when the size bytes of rule are one whole POSIX TZ rule, such as
// "CET-1CEST,M3.5.0,M10.5.0/3", with every field in range and nothing after.
bool is_zone_rule(const char *rule, std::size_t size) noexcept;

// True when the size bytes of file are one whole, valid zone file as
// tzfile(5) describes it: every header, count, record and, from version 2
// on, the 64-bit data and the footer with its rule, and nothing after.
bool is_zone_file(const unsigned char *file, std::size_t size) noexcept;

#endif
