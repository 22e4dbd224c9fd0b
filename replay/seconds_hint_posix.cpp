/*
 * Shows only the -u form of date, which reads UTC.
 */
#include "seconds_hint.hpp"

const char *const seconds_hint_lines[] = {
    "",
    "Die Sekunden zu einer Uhrzeit (hier in UTC) nennt date:",
    "  date -u -d '2026-12-20 10:00:00' +%s",
    nullptr,
};
