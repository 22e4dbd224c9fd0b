#ifndef QUIMO_LOCAL_TIME_HPP
#define QUIMO_LOCAL_TIME_HPP

#include "calendar.hpp"

#include <cstdint>

// The local time as the system knows it: what this library asks of the
// system, which each system's file in system/ answers. A program that uses
// the library's local times links the system library after it.

// Sets *local to the local date and time of seconds since 1970-01-01
// 00:00:00 UTC and returns true, or returns false when the local time is
// unknown: in the zone the C library reads (TZ where set) on Linux, in the
// time zone setting on Windows whatever TZ says, in the browser's zone in
// the page.
bool local_date_time(std::int64_t seconds, date_time *local) noexcept;

// Returns false when the local time zone cannot be read whole, which
// local_date_time would take as UTC or read its own way without a word: TZ
// set, also to nothing, to what names a broken zone file under TZDIR or the
// system's zone folder or by its path, or no file and no whole rule; or TZ
// unset and the system's zone file there but broken. *zone is then TZ's
// value, with *named_by_tz true, or the system's zone file's path. Returns
// true otherwise, and always where the system keeps its zone itself.
bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept;

#endif
