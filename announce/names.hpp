#ifndef QUIMO_NAMES_HPP
#define QUIMO_NAMES_HPP

#include <cstddef>
#include <iterator>

// "Tornel" stands twice on purpose: he is drawn 2 times in 16.
inline constexpr const char *player_names[16] = {
    "Kravo",  "Tornel",  "Pradek",   "Halvin",  "Stavrolm", "Mildox",
    "Ferkan", "Orbun",   "Gandrupe", "Pelkavy", "Tornel",   "Brisvak",
    "Dunfo",  "Quarnib", "Hesk",     "Zimmo",
};

inline constexpr const char *court_names[3] = {"Sand", "Hard", "Rasen"};

inline constexpr std::size_t player_count = std::size(player_names);
inline constexpr std::size_t court_count = std::size(court_names);

#endif
