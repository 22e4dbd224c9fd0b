#include "pairing_texts.hpp"

#include "announcement.hpp"
#include "seed_counts.hpp"

namespace {

char texts[pairing_codes][announcement_capacity];
std::size_t lengths[pairing_codes];

} // namespace

const char *pairing_text(std::uint8_t code, std::size_t *length) {
    if (lengths[code] == 0)
        lengths[code] =
            compose_pairing(static_cast<std::int32_t>(code / player_count),
                            static_cast<std::int32_t>(code % player_count),
                            texts[code], announcement_capacity);
    *length = lengths[code];
    return texts[code];
}

std::uint8_t pairing_code_of(std::uint32_t seed) {
    std::int32_t court = 0;
    std::int32_t player = 0;
    draw_pairing(seed, &court, &player);
    return static_cast<std::uint8_t>(static_cast<std::size_t>(court) *
                                         player_count +
                                     static_cast<std::size_t>(player));
}
