#include "console.hpp"

#include <poll.h>

#include <cerrno>

bool wait_when_input_would_block() {
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        return false;
    // The descriptor's flags are shared with the shell and stay as they are.
    // Static, so that no cleanup of a stack object (as the sanitizers add
    // around poll, a cancellation point) pulls in the C++ runtime.
    static pollfd input{0, POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&input, 1, -1);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}
