#ifndef QUIMO_HELP_TEXTS_HPP
#define QUIMO_HELP_TEXTS_HPP

// The texts the replay tells of itself.

extern const char program_name[];

// The line a refusal of bad usage ends with.
extern const char usage_text[];

// The line --version shows.
extern const char version_text[];

// Queues the help for stdout, with this system's way to the seconds.
void queue_help();

// Queues what a console window of the program's own shows before it closes.
void queue_console_window_text();

#endif
