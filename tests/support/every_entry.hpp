#ifndef QUIMO_EVERY_ENTRY_HPP
#define QUIMO_EVERY_ENTRY_HPP

#include <cstdint>

// The first seconds from 2026-12-20 10:00:00 UTC on that draw each player
// entry, "Tornel" under both of his; between them they draw every court.
// The lines are written out so that a misspelled name cannot hide behind
// the tables it came from.
struct entry_case {
    std::uint32_t second;
    std::int32_t court, player;
    const char *line;
};
inline constexpr entry_case every_entry[] = {
    {1797760801, 2, 0, "Spieler Kravo spielt auf Rasen"},
    {1797760818, 1, 1, "Spieler Tornel spielt auf Hard"},
    {1797760802, 0, 2, "Spieler Pradek spielt auf Sand"},
    {1797760806, 0, 3, "Spieler Halvin spielt auf Sand"},
    {1797760805, 0, 4, "Spieler Stavrolm spielt auf Sand"},
    {1797760817, 0, 5, "Spieler Mildox spielt auf Sand"},
    {1797760807, 0, 6, "Spieler Ferkan spielt auf Sand"},
    {1797760815, 0, 7, "Spieler Orbun spielt auf Sand"},
    {1797760808, 1, 8, "Spieler Gandrupe spielt auf Hard"},
    {1797760800, 2, 9, "Spieler Pelkavy spielt auf Rasen"},
    {1797760816, 0, 10, "Spieler Tornel spielt auf Sand"},
    {1797760803, 0, 11, "Spieler Brisvak spielt auf Sand"},
    {1797760845, 0, 12, "Spieler Dunfo spielt auf Sand"},
    {1797760814, 2, 13, "Spieler Quarnib spielt auf Rasen"},
    {1797760834, 0, 14, "Spieler Hesk spielt auf Sand"},
    {1797760819, 0, 15, "Spieler Zimmo spielt auf Sand"},
};

#endif
