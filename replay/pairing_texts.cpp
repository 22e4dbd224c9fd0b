/*
 * Serves announcements from static tables indexed by pairing code, filling a row on demand.
 */
#include "pairing_texts.hpp"

#include "announcement.hpp"
#include "seed_counts.hpp"

namespace {

char texts[pairing_codes][announcement_capacity];
// 0 marks a text not yet composed.
std::size_t lengths[pairing_codes];

} // namespace

const char *pairing_text(std::uint8_t code, std::size_t *length) {
    if (lengths[code] == 0)
        lengths[code] =
            compose_pairing(static_cast<std::int32_t>(court_of(code)),
                            static_cast<std::int32_t>(player_of(code)),
                            texts[code], announcement_capacity);
    *length = lengths[code];
    // Points into static storage, so callers must not free it.
    return texts[code];
}
