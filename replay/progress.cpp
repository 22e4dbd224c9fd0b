#include "progress.hpp"

#include "console.hpp"
#include "system.hpp"

#include <cstdio>
#include <cstring>

namespace {

// The forms of the line, longest first.
const char *const progress_forms[] = {
    "quimo-cup-replay: %u %% gezaehlt",
    "%u %% gezaehlt",
    "%u %%",
};

constexpr unsigned widest_line = 32;

// Columns a terminal echoes for Ctrl-C ("^C") where the line ends. Line and
// echo together leave the last column free, so that neither ever wraps, not
// even on a terminal that wraps on writing the last column; a wrapped echo
// would leave its "C" below the row the interrupt wipes.
constexpr unsigned echo_columns = 2;

// Columns the line now takes on the screen.
unsigned shown_columns = 0;

// What an interrupt writes: a carriage return, blanks over the line and the
// echo, a carriage return. Two buffers, so that the one an interrupt may be
// writing is never changed.
char interrupt_wipes[2][widest_line + echo_columns + 2];
int interrupt_wipe = 0;
unsigned interrupt_columns = 0;

// Blanks of the line, with a carriage return on each side.
std::size_t blank_line(char *text, unsigned columns) {
    text[0] = '\r';
    std::memset(text + 1, ' ', columns);
    text[columns + 1] = '\r';
    return columns + 2;
}

// Arms the wipe of an interrupt for a line of shown columns on a terminal
// of width columns, 0 when unknown; one made narrower meanwhile keeps its
// last column too.
void arm_interrupt_wipe(unsigned shown, unsigned width) {
    unsigned columns = shown + echo_columns;
    if (width != 0 && columns > width - 1)
        columns = width - 1;
    if (columns == interrupt_columns)
        return;
    interrupt_wipe = 1 - interrupt_wipe;
    char *text = interrupt_wipes[interrupt_wipe];
    wipe_on_interrupt(text, blank_line(text, columns));
    interrupt_columns = columns;
}

} // namespace

void show_progress(unsigned percent) {
    const unsigned width = error_terminal_width();
    char text[widest_line + 1] = "";
    unsigned columns = 0;
    for (const char *form : progress_forms) {
        // The form's length at 100 %, its longest.
        const int longest = std::snprintf(nullptr, 0, form, 100u);
        if (width == 0 ||
            static_cast<unsigned>(longest) + echo_columns < width) {
            const int length = std::snprintf(text, sizeof text, form, percent);
            columns = length > 0 ? static_cast<unsigned>(length) : 0;
            break;
        }
    }
    if (columns == 0 && shown_columns == 0)
        return;
    // A shorter line than before first blanks what is left of the longer.
    char out[2 * widest_line + 3];
    std::size_t length = 0;
    out[length++] = '\r';
    std::memcpy(out + length, text, columns);
    length += columns;
    if (shown_columns > columns) {
        for (unsigned column = columns;
             column < shown_columns && (width == 0 || column + 1 < width);
             ++column)
            out[length++] = ' ';
        out[length++] = '\r';
        std::memcpy(out + length, text, columns);
        length += columns;
    }
    // Armed before the line goes out, so that no interrupt can leave it.
    arm_interrupt_wipe(columns > shown_columns ? columns : shown_columns,
                       width);
    write_wiped_line(out, length);
    shown_columns = columns;
}

void wipe_progress() {
    if (shown_columns == 0 && interrupt_columns == 0)
        return;
    char text[widest_line + 2];
    write_error(text, blank_line(text, shown_columns));
    shown_columns = 0;
    wipe_on_interrupt(nullptr, 0);
    interrupt_columns = 0;
}
