#ifndef QUIMO_ANNOUNCEMENT_HPP
#define QUIMO_ANNOUNCEMENT_HPP

#include <cstddef>
#include <cstdint>

inline constexpr char banner_text[] =
    "Grendac Zufallsgenerator fuer den Quimo-Cup";

// Large enough for the longest announcement and its terminating NUL.
inline constexpr std::size_t announcement_capacity = 64;

// Seeds the generator with seed, draws the court and then the player, and
// writes "Spieler <player> spielt auf <court>" without a line end into line
// (NUL-terminated, cut to size); returns the length of the full text.
std::size_t compose_announcement(std::uint32_t seed, char *line,
                                 std::size_t size);

#endif
