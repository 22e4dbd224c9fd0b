#ifndef QUIMO_NAMES_HPP
#define QUIMO_NAMES_HPP

// "Tornel" stands twice on purpose: he is drawn 2 times in 16.
inline constexpr const char *player_names[16] = {
    "Kravo",  "Tornel",  "Pradek",   "Halvin",  "Stavrolm", "Mildox",
    "Ferkan", "Orbun",   "Gandrupe", "Pelkavy", "Tornel",   "Brisvak",
    "Dunfo",  "Quarnib", "Hesk",     "Zimmo",
};

inline constexpr const char *court_names[3] = {"Sand", "Hard", "Rasen"};

#endif
