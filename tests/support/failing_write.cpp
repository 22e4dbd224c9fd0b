// Loaded with LD_PRELOAD into a program, fails its write number
// QUIMO_FAILING_WRITE (counted from 1, every descriptor) with EIO, as a full
// disk or a broken device would, and notes each write in the file
// QUIMO_WRITE_LOG as "DESCRIPTOR" or "DESCRIPTOR failed", one a line.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

std::atomic<long> writes_made{0};
std::atomic<int> log_descriptor{-1};

long raw_write(int descriptor, const void *data, size_t size) {
    return syscall(SYS_write, descriptor, data, size);
}

void note(int descriptor, bool failed) {
    if (log_descriptor.load() < 0) {
        const char *path = std::getenv("QUIMO_WRITE_LOG");
        if (path == nullptr)
            return;
        int expected = -1;
        const int opened = static_cast<int>(
            syscall(SYS_openat, AT_FDCWD, path,
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (!log_descriptor.compare_exchange_strong(expected, opened))
            syscall(SYS_close, opened);
    }
    char digits[12];
    int count = 0;
    unsigned value = static_cast<unsigned>(descriptor);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char line[32];
    size_t length = 0;
    while (count != 0)
        line[length++] = digits[--count];
    for (const char *text = failed ? " failed\n" : "\n"; *text != '\0'; ++text)
        line[length++] = *text;
    raw_write(log_descriptor.load(), line, length);
}

} // namespace

extern "C" ssize_t write(int descriptor, const void *data, size_t size) {
    const long number = writes_made.fetch_add(1) + 1;
    const char *failing = std::getenv("QUIMO_FAILING_WRITE");
    const bool fail = failing != nullptr && std::atol(failing) == number;
    note(descriptor, fail);
    if (fail) {
        errno = EIO;
        return -1;
    }
    return static_cast<ssize_t>(raw_write(descriptor, data, size));
}
