#include "seconds_hint.hpp"

// Windows has no date that counts seconds; PowerShell 5 and later do.
const char *const seconds_hint_lines[] = {
    "",
    "Die Sekunden zu einer Uhrzeit nennt die PowerShell, in Ortszeit oder in",
    "UTC:",
    "  [DateTimeOffset]::new([DateTime]::new(2026,12,20,20,15,0))"
    ".ToUnixTimeSeconds()",
    "  [DateTimeOffset]::new(2026,12,20,10,0,0,[TimeSpan]::Zero)"
    ".ToUnixTimeSeconds()",
    nullptr,
};
