#ifndef QUIMO_PAGE_CALLS_HPP
#define QUIMO_PAGE_CALLS_HPP

#include <cstddef>

// What the page's script calls. Each answer is text, one line per item,
// its fields joined by tabs:
//   "A", seconds, local date-time with offset (as a link holds it),
//        announcement, the date-time in German with weekday and offset,
//        the offset alone ("" where the local time is unknown), and "L"
//        when the moment was read as a local time without an offset (else
//        ""): a moment;
//   "B", the same fields: one of the two moments of a local time that the
//        clocks went through twice (two such lines stand together);
//   "F", problem: a refusal, in the command line's words.
// The texts the script hands over are size bytes long; a NUL among them is
// refused like any other control character. An answer stays valid until
// the next call; a null pointer means that the page ran out of memory.

extern "C" {

// Returns room for a text of size bytes with its NUL, for the script to
// write the argument of the next call into, or a null pointer.
char *page_text_space(std::size_t size);

// Draws as a run does, from the clock's second, and returns its "A" line.
const char *page_draw_now();

// Reads text as quimo-cup-replay reads an argument and returns its "A"
// line, its two "B" lines, or its "F" line.
const char *page_replay(const char *text, std::size_t size);

// Reads text as a date-time, its seconds left off or dropped, and returns
// the "A" lines of the 60 seconds of its minute, the two "B" lines of the
// minute's first second when the clocks went through it twice, or an "F"
// line.
const char *page_list_minute(const char *text, std::size_t size);

// Reads a link's fragment, ZEIT[,ZEIT...] with %XX for unsafe characters,
// decoding it in place, and returns what page_replay returns for each ZEIT,
// in order; a fragment
// of more than 1000 times or 65536 bytes gets one "F" line that says so.
const char *page_open_link(char *fragment, std::size_t size);

// Reads a link's minute, ZEIT with %XX as in page_open_link, decoding it
// in place, and returns what page_list_minute returns for ZEIT.
const char *page_open_minute(char *fragment, std::size_t size);

// Reads a link's period, VON,BIS with %XX as in page_open_link, each bound
// as the replay reads it, and counts the draws of its seconds as
// quimo-cup-replay --tally does:
//   "P", first and last second, for each of them its date-time with
//        offset, in German and its offset alone as in an "A" line, then
//        the number of seconds;
//   "N", count, share in percent (as --tally writes it), name, how many of
//        the players' entries bear the name: one line per name;
//   "C", count, share, court: one line per court;
// or "F" lines.
const char *page_tally(char *fragment, std::size_t size);
}

#endif
