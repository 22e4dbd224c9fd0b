/*
 * Spells values in printable ASCII between quotes for messages, and measures the space that takes.
 * Both jobs share quote, which walks the value twice: first to count and size its characters, then
 * to spell those that fit. A null message makes it measure only, so both answers agree for the
 * same value, utf8 and room. Text reaches the buffer through append_text, which cuts at capacity.
 */
#include "quoted.hpp"

#include <cstdio>
#include <cstring>

namespace {

// Reads the character at text, before end, into *code and returns where
// the next one starts: a byte, or in UTF-8 a whole sequence.
const char *next_character(const char *text, const char *end, bool utf8,
                           unsigned long *code) {
    const auto lead = static_cast<unsigned char>(*text);
    *code = lead;
    // A stray continuation byte, 0x80 to 0xbf, also counts as one character, so the walk still
    // moves on.
    if (!utf8 || lead < 0xc0)
        return text + 1;
    const int follow = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    // A sequence cut off by end yields its lead byte alone, so nothing at or past end is read.
    if (end - text <= follow)
        return text + 1;
    // Keeps the lead's payload bits: E2 82 AC has follow 2 and mask 0x0f, giving 2, then 0x82,
    // then 0x20ac.
    unsigned long value = lead & (0x3fu >> follow);
    for (int i = 1; i <= follow; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80)
            return text + 1;
        value = value << 6 | (next & 0x3fu);
    }
    *code = value;
    return text + 1 + follow;
}

// Writes the character code into spelled as a message shows it, spelled
// out in 7-bit ASCII where it is not printable, and returns its length.
std::size_t spell(unsigned long code, bool utf8, char (&spelled)[16]) {
    if (code >= 0x10000)
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\U%08lx", code));
    if (code >= 0x80 && utf8)
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\u%04lx", code));
    // Escaping the backslash keeps a literal one apart from an escape; a NUL becomes \x00, as
    // append_text would stop at a raw one.
    if (code < 0x20 || code >= 0x7f || code == '"' || code == '\\')
        return static_cast<std::size_t>(
            std::snprintf(spelled, sizeof spelled, "\\x%02lx", code));
    spelled[0] = static_cast<char>(code);
    spelled[1] = '\0';
    return 1;
}

// What append_quoted does, into message where it is not null.
std::size_t quote(message_text *message, const char *value, std::size_t size,
                  bool utf8, std::size_t room) {
    const char *const end = value + size;
    std::size_t count = 0;
    std::size_t whole = 2;
    char spelled[16];
    for (const char *at = value; at != end; ++count) {
        unsigned long code = 0;
        at = next_character(at, end, utf8, &code);
        whole += spell(code, utf8, spelled);
    }
    char cut[48] = "";
    std::size_t cut_size = 0;
    // With 70 letters and ample room the cut is "... (70 Bytes)", 14 bytes, and the result is 64 +
    // 2 + 14 = 80.
    if (count > shown_characters || whole > room)
        cut_size = static_cast<std::size_t>(
            std::snprintf(cut, sizeof cut, "... (%zu %s)", count,
                          utf8 ? "Zeichen" : "Bytes"));
    const std::size_t budget = room > 2 + cut_size ? room - 2 - cut_size : 0;
    std::size_t used = 0;
    if (message != nullptr)
        append_text(*message, "\"");
    const char *at = value;
    for (std::size_t shown = 0; at != end && shown < shown_characters;
         ++shown) {
        unsigned long code = 0;
        at = next_character(at, end, utf8, &code);
        const std::size_t spelled_size = spell(code, utf8, spelled);
        // Without a cut the first pass has shown that everything fits; with one, this stops before
        // a spelling would be split.
        if (cut_size != 0 && used + spelled_size > budget)
            break;
        used += spelled_size;
        if (message != nullptr)
            append_text(*message, spelled);
    }
    if (message != nullptr) {
        append_text(*message, "\"");
        append_text(*message, cut);
    }
    return used + 2 + cut_size;
}

} // namespace

void append_text(message_text &message, const char *text) {
    // Keeps one byte back for the NUL, which length leaves out, so the next append overwrites it.
    for (; *text != '\0' && message.length + 1 < message.capacity; ++text)
        message.text[message.length++] = *text;
    if (message.length < message.capacity)
        message.text[message.length] = '\0';
}

std::size_t append_quoted(message_text &message, const char *value, bool utf8,
                          std::size_t room) {
    return quote(&message, value, std::strlen(value), utf8, room);
}

std::size_t quoted_size(const char *value, bool utf8, std::size_t room) {
    return quote(nullptr, value, std::strlen(value), utf8, room);
}

std::size_t append_quoted_bytes(message_text &message, const char *value,
                                std::size_t size, bool utf8, std::size_t room) {
    return quote(&message, value, size, utf8, room);
}

std::size_t quoted_bytes_size(const char *value, std::size_t size, bool utf8,
                              std::size_t room) {
    return quote(nullptr, value, size, utf8, room);
}
