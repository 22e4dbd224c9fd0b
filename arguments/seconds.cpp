#include "seconds.hpp"

#include "digit.hpp"

const char *read_seconds(const char *text, std::uint64_t *seconds) {
    if (*text == '\0')
        return "sie ist leer";
    std::uint64_t value = 0;
    bool too_large = false;
    int count = 0;
    for (const char *digit = text; *digit != '\0'; ++digit, ++count) {
        if (!is_digit(*digit))
            return "erlaubt sind nur die Ziffern 0 bis 9";
        const auto next = static_cast<std::uint64_t>(*digit - '0');
        // No value of 18 digits or fewer passes largest_seconds: only a
        // longer one needs the check, a day through xargs none.
        if (count >= 18 &&
            (value > largest_seconds / 10 ||
             (value == largest_seconds / 10 && next > largest_seconds % 10)))
            too_large = true;
        else
            value = value * 10 + next;
    }
    if (too_large)
        return "sie ist groesser als 9223372036854775807";
    *seconds = value;
    return nullptr;
}
