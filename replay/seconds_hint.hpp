#ifndef QUIMO_SECONDS_HINT_HPP
#define QUIMO_SECONDS_HINT_HPP

// The closing lines of the help: how this system's own tools tell the
// seconds of a clock time, one file per system. A null pointer ends the
// table.
extern const char *const seconds_hint_lines[];

#endif
