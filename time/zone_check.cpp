#include "zone_check.hpp"

#include "digit.hpp"

#include <cstdint>
#include <cstring>

namespace {

// The text of a rule still to be read.
struct rule_text {
    const char *at;
    const char *end;
};

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool next_is(const rule_text &text, char c) {
    return text.at != text.end && *text.at == c;
}

// Reads 1 to most_digits digits, a number no greater than most, into
// *value.
bool read_number(rule_text &text, int most_digits, long most, long *value) {
    long number = 0;
    int digits = 0;
    while (text.at != text.end && is_digit(*text.at) && digits < most_digits) {
        number = number * 10 + (*text.at - '0');
        ++text.at;
        ++digits;
    }
    // More digits than allowed are no number either.
    if (digits == 0 || (text.at != text.end && is_digit(*text.at)) ||
        number > most)
        return false;
    *value = number;
    return true;
}

// A zone's name: three or more letters, or three or more letters, digits
// and signs between < and >.
bool read_name(rule_text &text) {
    const char *start = text.at;
    if (next_is(text, '<')) {
        ++text.at;
        start = text.at;
        while (text.at != text.end &&
               (is_letter(*text.at) || is_digit(*text.at) || *text.at == '+' ||
                *text.at == '-'))
            ++text.at;
        if (!next_is(text, '>') || text.at - start < 3)
            return false;
        ++text.at;
        return true;
    }
    while (text.at != text.end && is_letter(*text.at))
        ++text.at;
    return text.at - start >= 3;
}

// [+-]hh[:mm[:ss]], hours up to most_hours with up to hour_digits digits,
// minutes and seconds of two digits each up to 59.
bool read_clock(rule_text &text, int hour_digits, long most_hours) {
    if (next_is(text, '+') || next_is(text, '-'))
        ++text.at;
    long value = 0;
    if (!read_number(text, hour_digits, most_hours, &value))
        return false;
    for (int part = 0; part < 2 && next_is(text, ':'); ++part) {
        ++text.at;
        const char *start = text.at;
        if (!read_number(text, 2, 59, &value) || text.at - start != 2)
            return false;
    }
    return true;
}

// A day of change, Jn, n or Mm.w.d, with an optional /time after it.
bool read_change(rule_text &text) {
    long value = 0;
    if (next_is(text, 'J')) {
        ++text.at;
        if (!read_number(text, 3, 365, &value) || value < 1)
            return false;
    } else if (next_is(text, 'M')) {
        ++text.at;
        if (!read_number(text, 2, 12, &value) || value < 1 ||
            !next_is(text, '.'))
            return false;
        ++text.at;
        if (!read_number(text, 1, 5, &value) || value < 1 ||
            !next_is(text, '.'))
            return false;
        ++text.at;
        if (!read_number(text, 1, 6, &value))
            return false;
    } else if (!read_number(text, 3, 365, &value)) {
        return false;
    }
    if (!next_is(text, '/'))
        return true;
    ++text.at;
    return read_clock(text, 3, 167);
}

std::uint32_t unsigned_32(const unsigned char *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::int64_t signed_32(const unsigned char *bytes) {
    const std::uint32_t value = unsigned_32(bytes);
    return value < 0x80000000u ? std::int64_t{value}
                               : std::int64_t{value} - 0x100000000;
}

std::int64_t signed_64(const unsigned char *bytes) {
    const std::uint64_t value =
        std::uint64_t{unsigned_32(bytes)} << 32 | unsigned_32(bytes + 4);
    // Two's complement, without the cast that would be the compiler's own.
    return value < 0x8000000000000000u ? static_cast<std::int64_t>(value)
                                       : -static_cast<std::int64_t>(~value) - 1;
}

std::int64_t signed_time(const unsigned char *bytes, std::size_t time_size) {
    return time_size == 4 ? signed_32(bytes) : signed_64(bytes);
}

// Whether the times count times of time_size bytes each, record_size
// apart, ascend strictly.
bool ascending(const unsigned char *first, std::size_t count,
               std::size_t time_size, std::size_t record_size) {
    for (std::size_t i = 1; i < count; ++i) {
        const unsigned char *at = first + i * record_size;
        if (signed_time(at - record_size, time_size) >=
            signed_time(at, time_size))
            return false;
    }
    return true;
}

// Whether count bytes from first are each 0 or 1.
bool booleans(const unsigned char *first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (first[i] > 1)
            return false;
    return true;
}

// Checks the header and data block at *at, of times of time_size bytes,
// and moves *at past it; *version gets the header's version.
bool read_block(const unsigned char *file, std::size_t size, std::size_t *at,
                std::size_t time_size, unsigned char *version) {
    const std::size_t header_size = 44;
    if (size - *at < header_size)
        return false;
    const unsigned char *header = file + *at;
    if (std::memcmp(header, "TZif", 4) != 0)
        return false;
    *version = header[4];
    if (*version != 0 && (*version < '2' || *version > '4'))
        return false;
    const std::uint32_t counts[6] = {
        unsigned_32(header + 20), unsigned_32(header + 24),
        unsigned_32(header + 28), unsigned_32(header + 32),
        unsigned_32(header + 36), unsigned_32(header + 40)};
    // In 64 bits, so that no sum of counts wraps on a 32-bit system.
    const std::uint64_t needed = std::uint64_t{counts[3]} * (time_size + 1) +
                                 std::uint64_t{counts[4]} * 6 + counts[5] +
                                 std::uint64_t{counts[2]} * (time_size + 4) +
                                 counts[1] + counts[0];
    if (needed > size - *at - header_size)
        return false;
    // Each count now fits the file, and so a size_t.
    const std::size_t ut_count = counts[0];
    const std::size_t standard_count = counts[1];
    const std::size_t leap_count = counts[2];
    const std::size_t time_count = counts[3];
    const std::size_t type_count = counts[4];
    const std::size_t letter_count = counts[5];
    const auto data_size = static_cast<std::size_t>(needed);
    if (type_count == 0 || letter_count == 0 ||
        (ut_count != 0 && ut_count != type_count) ||
        (standard_count != 0 && standard_count != type_count))
        return false;

    const unsigned char *times = header + header_size;
    const unsigned char *time_types = times + time_count * time_size;
    const unsigned char *types = time_types + time_count;
    const unsigned char *letters = types + type_count * 6;
    const unsigned char *leaps = letters + letter_count;
    const unsigned char *standard = leaps + leap_count * (time_size + 4);
    const unsigned char *ut = standard + standard_count;
    if (!ascending(times, time_count, time_size, time_size) ||
        !ascending(leaps, leap_count, time_size, time_size + 4))
        return false;
    for (std::size_t i = 0; i < time_count; ++i)
        if (time_types[i] >= type_count)
            return false;
    for (std::size_t i = 0; i < type_count; ++i) {
        const unsigned char *type = types + i * 6;
        const std::size_t letter = type[5];
        // The abbreviation ends inside the letters.
        if (signed_32(type) == -std::int64_t{0x80000000} || type[4] > 1 ||
            letter >= letter_count ||
            std::memchr(letters + letter, '\0', letter_count - letter) ==
                nullptr)
            return false;
    }
    if (!booleans(standard, standard_count) || !booleans(ut, ut_count))
        return false;
    *at += header_size + data_size;
    return true;
}

} // namespace

bool is_zone_rule(const char *rule, std::size_t size) noexcept {
    rule_text text{rule, rule + size};
    if (!read_name(text) || !read_clock(text, 2, 24))
        return false;
    if (text.at == text.end)
        return true;
    if (!read_name(text))
        return false;
    if (text.at != text.end && !next_is(text, ',') && !read_clock(text, 2, 24))
        return false;
    if (text.at == text.end)
        return true;
    if (!next_is(text, ','))
        return false;
    ++text.at;
    if (!read_change(text) || !next_is(text, ','))
        return false;
    ++text.at;
    return read_change(text) && text.at == text.end;
}

bool is_zone_file(const unsigned char *file, std::size_t size) noexcept {
    std::size_t at = 0;
    unsigned char version = 0;
    if (!read_block(file, size, &at, 4, &version))
        return false;
    if (version == 0)
        return at == size;
    unsigned char second_version = 0;
    if (!read_block(file, size, &at, 8, &second_version) ||
        second_version != version)
        return false;
    // The footer: a newline, a rule or nothing, a newline, the file's end.
    if (size - at < 2 || file[at] != '\n' || file[size - 1] != '\n')
        return false;
    const auto *rule = reinterpret_cast<const char *>(file + at + 1);
    const std::size_t rule_size = size - at - 2;
    return rule_size == 0 || is_zone_rule(rule, rule_size);
}
