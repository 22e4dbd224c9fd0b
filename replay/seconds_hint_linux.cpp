/*
 * Shows date with -d, which reads local time unless -u is given.
 */
#include "seconds_hint.hpp"

const char *const seconds_hint_lines[] = {
    "",
    "Die Sekunden zu einer Uhrzeit nennt date, in Ortszeit oder in UTC:",
    "  date -d '2026-12-20 20:15:00' +%s",
    "  date -u -d '2026-12-20 10:00:00' +%s",
    nullptr,
};
