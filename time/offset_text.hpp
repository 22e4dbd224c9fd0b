#ifndef QUIMO_OFFSET_TEXT_HPP
#define QUIMO_OFFSET_TEXT_HPP

#include <cstddef>
#include <cstdint>

// Room for "+HH:MM:SS" and its NUL.
inline constexpr std::size_t offset_text_capacity = 16;

// Writes offset as "+HH:MM", with ":SS" when it has seconds, at at and
// returns the end; no NUL.
char *put_offset(char *at, std::int64_t offset);

// Writes offset as "+HH:MM", with ":SS" when it has seconds, into text.
void format_offset(std::int64_t offset, char (&text)[offset_text_capacity]);

#endif
