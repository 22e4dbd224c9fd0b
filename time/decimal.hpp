#ifndef QUIMO_DECIMAL_HPP
#define QUIMO_DECIMAL_HPP

#include <cstdint>

// Writes value in decimal at at, with leading zeros to at least
// least_digits digits (1 to 20), and returns the end; no NUL. The lines of
// --list are made of such numbers, and printf's machinery would cost them
// more than the writing of them.
inline char *put_decimal(char *at, std::uint64_t value, int least_digits = 1) {
    // The fields of a date and a time: no loop to mispredict.
    if (value < 100 && least_digits <= 2) {
        if (value >= 10 || least_digits == 2)
            *at++ = static_cast<char>('0' + value / 10);
        *at++ = static_cast<char>('0' + value % 10);
        return at;
    }
    // A year.
    if (value < 10000 && least_digits == 4) {
        const auto digits = static_cast<unsigned>(value);
        at[0] = static_cast<char>('0' + digits / 1000);
        at[1] = static_cast<char>('0' + digits / 100 % 10);
        at[2] = static_cast<char>('0' + digits / 10 % 10);
        at[3] = static_cast<char>('0' + digits % 10);
        return at + 4;
    }
    int count = 1;
    for (std::uint64_t rest = value / 10; rest != 0; rest /= 10)
        ++count;
    if (count < least_digits)
        count = least_digits;
    char *end = at + count;
    for (char *digit = end; digit != at;) {
        *--digit = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

#endif
