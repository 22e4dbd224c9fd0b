#ifndef QUIMO_CHILD_PROCESS_WINDOWS_HPP
#define QUIMO_CHILD_PROCESS_WINDOWS_HPP

#include "child_process.hpp"

#include <windows.h>

// A child started and not yet waited for, with the ends of its streams
// that the test holds (nullptr where it holds none).
struct started_child {
    HANDLE process = nullptr;
    DWORD id = 0;
    HANDLE to_stdin = nullptr;    // with child_setup::stdin_from_test
    HANDLE from_stdout = nullptr; // with output_to::pipe
    HANDLE from_stderr = nullptr;
};

// Starts program as run_child does, leaving its streams to the test.
started_child start_child(const std::string &program, const child_setup &setup);

// Closes the child's stdin, waits up to timeout_ms (INFINITE: for ever)
// for the child to end, then closes its stdout, stderr and process handle;
// returns the exit code, or -1 when it did not end in time and was ended.
int wait_child(started_child &child, DWORD timeout_ms = INFINITE);

// Types Enter into the console of process; false when it could not.
bool press_enter_in_console_of(DWORD process);

#endif
