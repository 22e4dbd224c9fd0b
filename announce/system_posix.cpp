#include "system.hpp"

#include <cerrno>
#include <ctime>
#include <poll.h>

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

void take_command_line(int *, char ***) noexcept {}

const bool arguments_in_utf8 = false;

bool alone_in_console() noexcept {
    return false;
}

bool local_date_time(std::int64_t seconds, date_time *local) noexcept {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr)
        return false;
    *local = {fields.tm_year + std::int64_t{1900},
              fields.tm_mon + 1,
              fields.tm_mday,
              fields.tm_hour,
              fields.tm_min,
              fields.tm_sec};
    return true;
}
