/*
 * Spells an offset in seconds as sign, hours and minutes.
 */
#include "offset_text.hpp"

#include "decimal.hpp"

char *put_offset(char *at, std::int64_t offset) {
    *at++ = offset < 0 ? '-' : '+';
    // The sign is already written, so the fields come from the magnitude: -5400 gives -01:30.
    const auto size = static_cast<std::uint64_t>(offset < 0 ? -offset : offset);
    at = put_decimal(at, size / 3600, 2);
    *at++ = ':';
    at = put_decimal(at, size / 60 % 60, 2);
    if (size % 60 != 0) {
        *at++ = ':';
        at = put_decimal(at, size % 60, 2);
    }
    return at;
}

void format_offset(std::int64_t offset, char (&text)[offset_text_capacity]) {
    *put_offset(text, offset) = '\0';
}
