#ifndef QUIMO_PAGE_CALLS_HPP
#define QUIMO_PAGE_CALLS_HPP

#include <cstddef>

// What the page's script calls. Each answer is text, one line per moment,
// its fields joined by tabs:
//   "A", seconds, local date-time with offset, announcement: a moment;
//   "B", the same fields: one of the two moments of a local time that the
//        clocks went through twice (two such lines stand together);
//   "F", problem: a refusal, in the command line's words.
// An answer stays valid until the next call; a null pointer means that the
// page ran out of memory.

extern "C" {

// Returns room for a text of size bytes with its NUL, for the script to
// write the argument of the next call into, or a null pointer.
char *page_text_space(std::size_t size);

// Draws as a run does, from the clock's second, and returns its "A" line.
const char *page_draw_now();

// Reads text as quimo-cup-replay reads an argument and returns its "A"
// line, its two "B" lines, or its "F" line.
const char *page_replay(const char *text);

// Reads text as a date-time, its seconds left off or dropped, and returns
// the "A" lines of the 60 seconds of its minute, the two "B" lines of the
// minute's first second when the clocks went through it twice, or an "F"
// line.
const char *page_list_minute(const char *text);

// Reads a link's fragment, ZEIT[,ZEIT...] with %XX for unsafe characters,
// and returns what page_replay returns for each ZEIT, in order.
const char *page_open_link(const char *fragment);
}

#endif
