#include "announcement.hpp"

#include "names.hpp"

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

std::size_t compose_pairing(std::int32_t court, std::int32_t player, char *line,
                            std::size_t size) {
    // Joined by hand: printf's machinery adds a fifth to a run's memory.
    const char *const pieces[] = {player_text, player_names[player], plays_text,
                                  on_text, court_names[court]};
    std::size_t length = 0;
    for (const char *piece : pieces) {
        for (; *piece != '\0'; ++piece, ++length) {
            if (length + 1 < size)
                line[length] = *piece;
        }
    }
    if (size > 0)
        line[length < size ? length : size - 1] = '\0';
    return length;
}
