#include "tally.hpp"

#include "announcement.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Table indices in the order of their names; a name that stands twice
// keeps its first index only.
template <std::size_t size>
std::size_t sorted_names(const char *const (&names)[size],
                         std::size_t (&order)[size]) {
    std::size_t count = 0;
    for (std::size_t index = 0; index < size; ++index) {
        std::size_t place = 0;
        while (place < count &&
               std::strcmp(names[order[place]], names[index]) < 0)
            ++place;
        if (place < count &&
            std::strcmp(names[order[place]], names[index]) == 0)
            continue;
        for (std::size_t later = count; later > place; --later)
            order[later] = order[later - 1];
        order[place] = index;
        ++count;
    }
    return count;
}

// How often court and the player name of player_names[player] came up,
// counting every entry of that name.
std::uint64_t count_of(const tally_counts &counts, std::size_t court,
                       std::size_t player) {
    std::uint64_t count = 0;
    for (std::size_t entry = 0; entry < player_count; ++entry) {
        if (std::strcmp(player_names[entry], player_names[player]) == 0)
            count += counts[court][entry];
    }
    return count;
}

// Prints count, tab, count / total in percent with four decimals, tab, the
// pieces of text and a line end. The share is rounded half up exactly, digit
// by digit, since count times 10^6 may not fit 64 bits.
void print_row(std::uint64_t count, std::uint64_t total, const char *first,
               const char *second = "") {
    std::uint64_t share = count / total;
    std::uint64_t rest = count % total;
    for (int digit = 0; digit < 6; ++digit) {
        // rest * 10 = tens * total + next, summed without passing 2^64.
        std::uint64_t tens = 0;
        std::uint64_t next = 0;
        for (int i = 0; i < 10; ++i) {
            if (next >= total - rest) {
                next -= total - rest;
                ++tens;
            } else {
                next += rest;
            }
        }
        share = share * 10 + tens;
        rest = next;
    }
    if (rest >= total - rest)
        ++share;
    std::printf("%" PRIu64 "\t%" PRIu64 ".%04" PRIu64 "\t%s%s\n", count,
                share / 10000, share % 10000, first, second);
}

} // namespace

void print_tally(const tally_counts &counts, std::uint64_t total) {
    std::size_t players[player_count];
    const std::size_t names = sorted_names(player_names, players);
    std::size_t courts[court_count];
    const std::size_t surfaces = sorted_names(court_names, courts);

    std::printf("Anzahl\tProzent\tAuslosung\n");
    for (std::size_t name = 0; name < names; ++name) {
        for (std::size_t surface = 0; surface < surfaces; ++surface) {
            const std::uint64_t count =
                count_of(counts, courts[surface], players[name]);
            if (count == 0)
                continue;
            char line[announcement_capacity];
            compose_pairing(static_cast<std::int32_t>(courts[surface]),
                            static_cast<std::int32_t>(players[name]), line,
                            sizeof line);
            print_row(count, total, line);
        }
    }
    for (std::size_t name = 0; name < names; ++name) {
        std::uint64_t count = 0;
        for (std::size_t court = 0; court < court_count; ++court)
            count += count_of(counts, court, players[name]);
        if (count != 0)
            print_row(count, total, player_text, player_names[players[name]]);
    }
    for (std::size_t surface = 0; surface < surfaces; ++surface) {
        std::uint64_t count = 0;
        for (std::size_t player = 0; player < player_count; ++player)
            count += counts[courts[surface]][player];
        if (count != 0)
            print_row(count, total, court_text, court_names[courts[surface]]);
    }
    print_row(total, total, "Sekunden insgesamt");
}
