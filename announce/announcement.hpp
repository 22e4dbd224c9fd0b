#ifndef QUIMO_ANNOUNCEMENT_HPP
#define QUIMO_ANNOUNCEMENT_HPP

#include <cstddef>
#include <cstdint>

inline constexpr char banner_text[] =
    "Grendac Zufallsgenerator fuer den Quimo-Cup";

// The announcement is player_text, the player, plays_text, on_text and the
// court, with nothing in between.
inline constexpr char player_text[] = "Spieler ";
inline constexpr char plays_text[] = " spielt ";
inline constexpr char on_text[] = "auf ";

// Large enough for the longest announcement and its terminating NUL.
inline constexpr std::size_t announcement_capacity = 64;

// Sets *court (0 to 2) and *player (0 to 15) to the table indices that the
// process's generator draws next, the court first, as a run draws them.
void draw_next_pairing(std::int32_t *court, std::int32_t *player);

// Writes "Spieler <player> spielt auf <court>" for the given table indices,
// without a line end, into line (NUL-terminated, cut to size); returns the
// length of the full text.
std::size_t compose_pairing(std::int32_t court, std::int32_t player, char *line,
                            std::size_t size);

// Writes the announcement of the pairing that a run seeded with seed draws
// into line as compose_pairing does, without touching the generator;
// returns the length of the full text.
std::size_t compose_announcement(std::uint32_t seed, char *line,
                                 std::size_t size);

#endif
