#include "list.hpp"

#include "announcement.hpp"
#include "console.hpp"
#include "date_time_text.hpp"
#include "decimal.hpp"
#include "output_lines.hpp"
#include "pairing_texts.hpp"
#include "seed_counts.hpp"

#include <cstdio>
#include <cstring>

namespace {

// The most digits a second has, and one more.
constexpr std::size_t digit_room = 20;

// Room for the longest line of a second and its NUL, and for the copies of
// fixed sizes that make it.
constexpr std::size_t list_line_capacity =
    digit_room + 1 + date_time_text_capacity + 1 + announcement_capacity;

// The decimal digits of the second being listed, right-aligned in the
// first 20 bytes of text, from first on; counting them up by one is cheaper
// than writing them anew. The 20 bytes after them let a copy of a fixed 20
// bytes take them.
struct second_digits {
    char text[40];
    std::size_t first;
};

second_digits digits_of(std::uint64_t second) {
    second_digits digits{};
    char written[digit_room];
    const auto length =
        static_cast<std::size_t>(put_decimal(written, second) - written);
    digits.first = digit_room - length;
    std::memcpy(digits.text + digits.first, written, length);
    return digits;
}

// Adds one to digits, of at most 19 digits.
void count_up(second_digits &digits) {
    std::size_t at = digit_room - 1;
    while (at >= digits.first && digits.text[at] == '9')
        digits.text[at--] = '0';
    if (at < digits.first) {
        digits.first = at;
        digits.text[at] = '1';
    } else {
        ++digits.text[at];
    }
}

// Writes the line of a second, "seconds<TAB>date-time<TAB>announcement",
// into line, NUL-terminated, from the second's digits, date-time text and
// announcement; returns its length. Joined by hand: printf's machinery took
// most of a listing's time.
std::size_t compose_list_line(const second_digits &digits,
                              const local_date_time_text &when,
                              const char *announcement,
                              std::size_t announcement_length,
                              char (&line)[list_line_capacity]) {
    // Copies of fixed sizes, which compilers make a few moves, where most
    // of them lands past the piece and is written over by the next.
    std::memcpy(line, digits.text + digits.first, digit_room);
    char *at = line + (digit_room - digits.first);
    *at++ = '\t';
    std::memcpy(at, when.text, sizeof when.text);
    at += when.length;
    *at++ = '\t';
    std::memcpy(at, announcement, announcement_capacity);
    return static_cast<std::size_t>(at - line) + announcement_length;
}

} // namespace

void list_seconds(std::uint64_t first, std::uint64_t last) {
    second_digits digits = digits_of(first);
    local_date_time_text when{};
    for (std::uint64_t second = first;; ++second) {
        std::size_t announcement_length = 0;
        const char *announcement =
            pairing_text(static_cast<std::uint8_t>(pairing_code_from(
                             static_cast<std::uint32_t>(second))),
                         &announcement_length);
        format_next_local_date_time(second, &when);
        char line[list_line_capacity];
        queue_line(line, compose_list_line(digits, when, announcement,
                                           announcement_length, line));
        if (second == last || output_failed())
            return;
        count_up(digits);
    }
}
