/*
 * Turns the table of counts into tab-separated lines: pairings first, then names, then courts, and
 * the total last. sorted_names fixes the order of the rows and leaves one index per name,
 * count_of_name gathers the entries behind such an index, and put_row adds the share and queues
 * the line. As total divides every count, it must be above 0.
 */
#include "tally.hpp"

#include "announcement.hpp"
#include "output_lines.hpp"
#include "report_rows.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// How often court and the player name of player_names[player] came up,
// counting every entry of that name.
std::uint64_t count_of_name(const tally_counts &counts, std::size_t court,
                            std::size_t player) {
    std::uint64_t count = 0;
    for (std::size_t entry = 0; entry < player_count; ++entry) {
        // Compares the text, not the index, since the caller passes only one index per name: if
        // entries 2 and 5 share a name and came up 3 and 4 times, either index gives 7.
        if (std::strcmp(player_names[entry], player_names[player]) == 0)
            count += counts[court][entry];
    }
    return count;
}

// Puts out count, tab, its share of total, tab and the pieces of text.
void put_row(std::uint64_t count, std::uint64_t total, const char *first,
             const char *second = "") {
    char share[share_capacity];
    format_share(count, total, share);
    char row[128];
    // A row longer than 127 characters is cut off here, not written past the buffer.
    std::snprintf(row, sizeof row, "%" PRIu64 "\t%s\t%s%s", count, share, first,
                  second);
    queue_line(row);
}

} // namespace

void print_tally(const tally_counts &counts, std::uint64_t total) {
    std::size_t players[player_count];
    const std::size_t names = sorted_names(player_names, player_count, players);
    std::size_t courts[court_count];
    const std::size_t surfaces = sorted_names(court_names, court_count, courts);

    queue_line("Anzahl\tProzent\tAuslosung");
    for (std::size_t name = 0; name < names; ++name) {
        for (std::size_t surface = 0; surface < surfaces; ++surface) {
            const std::uint64_t count =
                count_of_name(counts, courts[surface], players[name]);
            // A pairing that never came up gets no row, so it is dropped before its text is
            // composed.
            if (count == 0)
                continue;
            char line[announcement_capacity];
            compose_pairing(static_cast<std::int32_t>(courts[surface]),
                            static_cast<std::int32_t>(players[name]), line,
                            sizeof line);
            put_row(count, total, line);
        }
    }
    for (std::size_t name = 0; name < names; ++name) {
        std::uint64_t count = 0;
        for (std::size_t court = 0; court < court_count; ++court)
            count += count_of_name(counts, court, players[name]);
        if (count != 0)
            put_row(count, total, player_text, player_names[players[name]]);
    }
    for (std::size_t surface = 0; surface < surfaces; ++surface) {
        std::uint64_t count = 0;
        // A court's sum takes each player entry once by index; going through count_of_name here
        // would count entries of a shared name repeatedly.
        for (std::size_t player = 0; player < player_count; ++player)
            count += counts[courts[surface]][player];
        if (count != 0)
            put_row(count, total, on_text, court_names[courts[surface]]);
    }
    // Dividing total by itself makes this share 100.0000.
    put_row(total, total, "Sekunden insgesamt");
}
