#ifndef QUIMO_DIGIT_HPP
#define QUIMO_DIGIT_HPP

// Returns whether c is an ASCII digit, as seconds, dates, times and zone
// rules are written, whatever the locale.
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

#endif
