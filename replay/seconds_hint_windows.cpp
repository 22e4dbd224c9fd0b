#include "seconds_hint.hpp"

// Windows has no date that counts seconds; PowerShell 5 and later do.
const char *const seconds_hint_lines[] = {
    "",
    "Die Sekunden zu einer Uhrzeit (hier in UTC) nennt die PowerShell:",
    "  [DateTimeOffset]::new(2026,12,20,10,0,0,[TimeSpan]::Zero)"
    ".ToUnixTimeSeconds()",
    nullptr,
};
