#include "names.hpp"

#include "announcement.hpp"

// Defined here once, not inline in the header: every file that read an
// inline table emitted a copy of its own, which MinGW's link-time
// optimisation warned of where it dropped that file's code.

// "Tornel" stands twice on purpose: he is drawn 2 times in 16.
constexpr const char *player_names[player_count] = {
    "Kravo",  "Tornel",  "Pradek",   "Halvin",  "Stavrolm", "Mildox",
    "Ferkan", "Orbun",   "Gandrupe", "Pelkavy", "Tornel",   "Brisvak",
    "Dunfo",  "Quarnib", "Hesk",     "Zimmo",
};

constexpr const char *court_names[court_count] = {"Sand", "Hard", "Rasen"};

namespace {

template <std::size_t count>
constexpr std::size_t longest(const char *const (&names)[count]) {
    std::size_t most = 0;
    for (const char *name : names) {
        std::size_t length = 0;
        while (name[length] != '\0')
            ++length;
        if (length > most)
            most = length;
    }
    return most;
}

static_assert(sizeof player_text - 1 + longest(player_names) +
                      sizeof plays_text - 1 + sizeof on_text - 1 +
                      longest(court_names) <
                  announcement_capacity,
              "announcement_capacity is too small for the longest line");

} // namespace
