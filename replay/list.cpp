#include "list.hpp"

#include "announcement.hpp"
#include "console.hpp"
#include "date_time_text.hpp"
#include "decimal.hpp"
#include "output_lines.hpp"
#include "pairing_texts.hpp"
#include "seed_block.hpp"

#include <cstdio>
#include <cstring>

namespace {

// Room for the longest line of a second and its NUL.
constexpr std::size_t list_line_capacity =
    20 + 1 + date_time_text_capacity + 1 + announcement_capacity;

// The decimal digits of the second being listed, right-aligned in text,
// from first on; counting them up by one is cheaper than writing them anew.
struct second_digits {
    char text[20];
    std::size_t first;
};

second_digits digits_of(std::uint64_t second) {
    second_digits digits{};
    char written[sizeof digits.text];
    const auto length =
        static_cast<std::size_t>(put_decimal(written, second) - written);
    digits.first = sizeof digits.text - length;
    std::memcpy(digits.text + digits.first, written, length);
    return digits;
}

// Adds one to digits, of at most 19 digits.
void count_up(second_digits &digits) {
    std::size_t at = sizeof digits.text - 1;
    while (at >= digits.first && digits.text[at] == '9')
        digits.text[at--] = '0';
    if (at < digits.first) {
        digits.first = at;
        digits.text[at] = '1';
    } else {
        ++digits.text[at];
    }
}

// Writes the line of second, "seconds<TAB>date-time<TAB>announcement",
// into line, NUL-terminated, with the second's digits and announcement.
// Joined by hand: printf's machinery took most of a listing's time.
void compose_list_line(std::uint64_t second, const second_digits &digits,
                       const char *announcement,
                       std::size_t announcement_length,
                       char (&line)[list_line_capacity]) {
    const std::size_t digit_count = sizeof digits.text - digits.first;
    std::memcpy(line, digits.text + digits.first, digit_count);
    char *at = line + digit_count;
    *at++ = '\t';
    char when[date_time_text_capacity];
    const std::size_t when_length = format_local_date_time(second, when);
    std::memcpy(at, when, when_length);
    at += when_length;
    *at++ = '\t';
    std::memcpy(at, announcement, announcement_length + 1);
}

} // namespace

void list_seconds(std::uint64_t first, std::uint64_t last) {
    second_digits digits = digits_of(first);
    // The seconds' draws a block at a time, by the tally's fastest path.
    std::uint8_t codes[block_seeds];
    for (std::uint64_t second = first;; ++second) {
        const std::uint64_t in_block = (second - first) % block_seeds;
        if (in_block == 0)
            draw_seed_block(static_cast<std::uint32_t>(second), codes);
        std::size_t announcement_length = 0;
        const char *announcement =
            pairing_text(codes[in_block], &announcement_length);
        char line[list_line_capacity];
        compose_list_line(second, digits, announcement, announcement_length,
                          line);
        queue_line(line);
        if (second == last || output_failed())
            return;
        count_up(digits);
    }
}
