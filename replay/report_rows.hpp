#ifndef QUIMO_REPORT_ROWS_HPP
#define QUIMO_REPORT_ROWS_HPP

#include <cstddef>
#include <cstdint>

// Room for the longest share format_share writes, "100.0000", and its NUL.
inline constexpr std::size_t share_capacity = 16;

// Writes count / total (count not above total, total above 0) in percent
// with four decimals, rounded half up, as in "6.2522", NUL-terminated into
// text; returns its length.
std::size_t format_share(std::uint64_t count, std::uint64_t total,
                         char (&text)[share_capacity]);

// Sets order[0] to order[count - 1] to the indices of names[0] to
// names[size - 1] in the order of their names, one index per name (the
// lowest of those with the same name), and returns count.
std::size_t sorted_names(const char *const *names, std::size_t size,
                         std::size_t *order);

#endif
