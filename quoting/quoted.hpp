#ifndef QUIMO_QUOTED_HPP
#define QUIMO_QUOTED_HPP

#include <cstddef>

// Of a longer value, a message shows at most this many characters and its
// length.
inline constexpr std::size_t shown_characters = 64;

// A message written into text, capacity bytes with room for its NUL, that
// leaves off whatever does not fit.
struct message_text {
    char *text;
    std::size_t capacity;
    std::size_t length;
};

// Appends text to message, as far as it fits.
void append_text(message_text &message, const char *text);

// Appends value to message in double quotes, in at most room bytes, so that
// the line shows exactly what was given: a byte that is no printable ASCII,
// a quote or a backslash as \xNN, or where value is UTF-8 (utf8) each
// character beyond ASCII as \uNNNN or \UNNNNNNNN; a value of more than
// shown_characters characters, or one that would not fit, is cut to as many
// whole characters as fit beside the quotes and "... (<length> Bytes)"
// ("Zeichen" for UTF-8). Returns the bytes it takes.
std::size_t append_quoted(message_text &message, const char *value, bool utf8,
                          std::size_t room);

// The bytes append_quoted takes for value in room.
std::size_t quoted_size(const char *value, bool utf8, std::size_t room);

// Appends the size bytes of value as append_quoted does, a NUL among them
// spelled \x00 like any control character; returns the bytes it takes.
std::size_t append_quoted_bytes(message_text &message, const char *value,
                                std::size_t size, bool utf8, std::size_t room);

// The bytes append_quoted_bytes takes for the size bytes of value in room.
std::size_t quoted_bytes_size(const char *value, std::size_t size, bool utf8,
                              std::size_t room);

#endif
