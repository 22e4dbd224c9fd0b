/*
 * Joins the fixed texts and the two table entries into one line, counting also what does not fit.
 */
#include "announcement.hpp"

#include "names.hpp"

std::size_t compose_pairing(std::int32_t court, std::int32_t player, char *line,
                            std::size_t size) {
    // Joined by hand: printf's machinery adds a fifth to a run's memory.
    const char *const pieces[] = {player_text, player_names[player], plays_text,
                                  on_text, court_names[court]};
    std::size_t length = 0;
    for (const char *piece : pieces) {
        for (; *piece != '\0'; ++piece, ++length) {
            // The + 1 keeps a byte for the NUL: with size 4, text fills indices 0 to 2.
            if (length + 1 < size)
                line[length] = *piece;
        }
    }
    if (size > 0)
        line[length < size ? length : size - 1] = '\0';
    return length;
}
