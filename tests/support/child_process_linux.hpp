#ifndef QUIMO_CHILD_PROCESS_LINUX_HPP
#define QUIMO_CHILD_PROCESS_LINUX_HPP

#include "child_process.hpp"

#include <sys/types.h>

// A child started and not yet waited for, with the ends of its streams
// that the test holds (-1 where it holds none).
struct started_child {
    pid_t pid = -1;
    int to_stdin = -1;    // with child_setup::stdin_from_test
    int from_stdout = -1; // with output_to::pipe and packets
    int from_stderr = -1;
    int terminal = -1;            // the terminal's side of the test
    int terminal_child_side = -1; // with terminal_setup::keep_child_side
};

// Starts program as run_child does, leaving its streams to the test.
started_child start_child(const std::string &program, const child_setup &setup);

// Closes the child's stdin, waits up to timeout_ms (-1: for ever) for the
// child to end, then closes its stdout and stderr; returns the wait
// status, or -1 when it did not end in time and was killed. The two sides
// of a terminal stay the test's to close.
int wait_child(started_child &child, int timeout_ms = -1);

#endif
