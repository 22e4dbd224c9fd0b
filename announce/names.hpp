#ifndef QUIMO_NAMES_HPP
#define QUIMO_NAMES_HPP

#include <cstddef>

inline constexpr std::size_t player_count = 16;
inline constexpr std::size_t court_count = 3;

// The players a run draws from, by index; one name may stand more than once.
extern const char *const player_names[player_count];

// The court surfaces a run draws from, by index.
extern const char *const court_names[court_count];

#endif
