#ifndef QUIMO_OUTPUT_LINES_HPP
#define QUIMO_OUTPUT_LINES_HPP

#include <cstddef>

// Standard output in batches of whole lines: each write to stdout carries
// as many whole lines as fit in output_batch_bytes, which a pipe takes
// whole, so that the lines of programs writing to one pipe side by side
// never mix; into a regular file, which takes any write whole, as many as
// fit in file_batch_bytes.
inline constexpr std::size_t output_batch_bytes = 4096;
inline constexpr std::size_t file_batch_bytes = 65536;

// Adds text and a line end to the lines waiting for stdout, first writing
// those waiting when the new line does not fit beside them; a line longer
// than a batch goes out on its own.
void queue_line(const char *text);

// The same for a text of length bytes.
void queue_line(const char *text, std::size_t length);

// Writes the lines waiting for stdout.
void flush_lines();

#endif
