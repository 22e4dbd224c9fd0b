#include "console.hpp"
#include "console_internals.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The signals that leave the program running by default, and SIGKILL,
// which cannot be held off.
const int signals_not_held[] = {SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU,
                                SIGCONT, SIGCHLD, SIGURG,  SIGWINCH};

// Whether stdout or stderr is a regular file, asked once. Static, like the
// rest, so that no cleanup of a stack object around a write (as the
// sanitizers add) pulls in the C++ runtime.
bool is_regular_file(int stream) {
    static int regular[3] = {-1, -1, -1};
    static struct stat file;
    if (regular[stream] < 0)
        regular[stream] = fstat(stream, &file) == 0 && S_ISREG(file.st_mode);
    return regular[stream] != 0;
}

} // namespace

bool output_is_file() {
    return is_regular_file(1);
}

bool write_whole(int stream, const char *data, std::size_t size) {
    const bool regular = is_regular_file(stream);
    // The kernel ends a write to a file early, at a page boundary, when a
    // signal that kills the process comes during it: every such signal held
    // off (all but those ignored or stopping by default, and SIGKILL), it
    // acts once the write is done. A pipe or a terminal takes a batch whole
    // or not at all, and an interrupt must still end a write that waits
    // there for a reader.
    static sigset_t held;
    static sigset_t before;
    if (regular) {
        sigfillset(&held);
        for (const int left : signals_not_held)
            sigdelset(&held, left);
        pthread_sigmask(SIG_BLOCK, &held, &before);
    }
    static pollfd ready;
    bool written = true;
    while (size != 0) {
        const ssize_t taken = write(stream, data, size);
        if (taken > 0) {
            data += taken;
            size -= static_cast<std::size_t>(taken);
        } else if (taken < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A stream left non-blocking is only slow; its flags are shared
            // with other processes and stay as they are.
            ready = {stream, POLLOUT, 0};
            while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
            }
        } else if (taken == 0 || errno != EINTR) {
            written = false;
            break;
        }
    }
    if (regular)
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return written;
}

const std::size_t line_end_bytes = 1;
