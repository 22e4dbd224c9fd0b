#ifndef QUIMO_PROGRESS_HPP
#define QUIMO_PROGRESS_HPP

// Shows how far a count has come as a line on stderr, which must be a
// terminal, rewriting the line shown before: "quimo-cup-replay: 82 %
// gezaehlt", shorter on a terminal too narrow for it, nothing on one too
// narrow even for "82 %". Until the line is wiped, an interrupt wipes it
// before the program ends.
void show_progress(unsigned percent);

// Blanks the line show_progress left, if any, and puts the cursor where the
// line began.
void wipe_progress();

#endif
