#include "system.hpp"

#include "console.hpp"
#include "zone_check.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct system_thread {
    pthread_t thread;
    void (*run)(void *);
    void *context;
};

namespace {

void *run_thread(void *thread) {
    auto *started = static_cast<system_thread *>(thread);
    started->run(started->context);
    return nullptr;
}

// Changed only while the interrupts are held off, so that the handler,
// which runs on the thread that changes them, finds them whole.
std::atomic<const char *> interrupt_text{nullptr};
std::atomic<std::size_t> interrupt_size{0};
const int interrupts[] = {SIGINT, SIGTERM};

// Holds the interrupts off on the calling thread; *before gets its mask.
void hold_interrupts(sigset_t *before) {
    sigset_t interrupt_set;
    sigemptyset(&interrupt_set);
    for (const int signal_number : interrupts)
        sigaddset(&interrupt_set, signal_number);
    pthread_sigmask(SIG_BLOCK, &interrupt_set, before);
}

void on_interrupt(int signal_number) {
    const std::size_t size = interrupt_size.load();
    if (size != 0) {
        // Nothing is left to do if the write fails.
        const ssize_t written =
            write(STDERR_FILENO, interrupt_text.load(), size);
        (void)written;
    }
    // The handler was reset on entry; the signal, blocked until the handler
    // returns, then ends the program with its own status.
    (void)raise(signal_number);
}

} // namespace

unsigned processor_count() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1u;
}

system_thread *start_thread(void (*run)(void *), void *context) {
    auto *thread =
        static_cast<system_thread *>(std::malloc(sizeof(system_thread)));
    if (thread == nullptr)
        return nullptr;
    thread->run = run;
    thread->context = context;
    // The new thread starts with the interrupts blocked, so that their
    // handler runs on the calling thread, never beside its progress writes.
    sigset_t before;
    hold_interrupts(&before);
    const int started =
        pthread_create(&thread->thread, nullptr, run_thread, thread);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (started != 0) {
        std::free(thread);
        return nullptr;
    }
    return thread;
}

void join_thread(system_thread *thread) {
    pthread_join(thread->thread, nullptr);
    std::free(thread);
}

bool error_is_terminal() {
    return isatty(STDERR_FILENO) != 0;
}

unsigned error_terminal_width() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

std::uint64_t clock_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

void wipe_on_interrupt(const char *text, std::size_t size) {
    // An interrupt that comes meanwhile waits, then finds the new text and
    // its handler: never a size of 0 or a text without its size while a line
    // shows.
    sigset_t before;
    hold_interrupts(&before);
    interrupt_text.store(text);
    interrupt_size.store(size);
    struct sigaction action {};
    action.sa_handler = size != 0 ? on_interrupt : SIG_DFL;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : interrupts) {
        struct sigaction before {};
        // An interrupt the caller's shell ignores (a job started with &)
        // stays ignored.
        if (sigaction(signal_number, nullptr, &before) == 0 &&
            before.sa_handler != SIG_IGN)
            (void)sigaction(signal_number, &action, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void write_wiped_line(const char *text, std::size_t size) {
    // The handler runs on this thread, so it comes between writes, and ends
    // the program.
    write_error(text, size);
}

void take_command_line(int *, char ***) noexcept {}

const bool arguments_in_utf8 = false;

bool alone_in_console() noexcept {
    return false;
}

bool local_time(std::int64_t seconds, std::tm *local) noexcept {
    const auto time = static_cast<std::time_t>(seconds);
    return localtime_r(&time, local) != nullptr;
}

namespace {

// Where the C library reads the local zone while TZ is unset.
const char system_zone_file[] = "/etc/localtime";

// Zone files are a few kilobytes; a file far larger is none.
const std::size_t most_zone_bytes = 1 << 20;

enum class zone_file_state { missing, refused, whole };

// Whether path names no file, one that cannot be read or is no whole zone
// file, or a whole zone file.
zone_file_state read_zone_file(const char *path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT || errno == ENOTDIR ? zone_file_state::missing
                                                   : zone_file_state::refused;
    struct stat status {};
    zone_file_state state = zone_file_state::refused;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) <= most_zone_bytes) {
        const auto size = static_cast<std::size_t>(status.st_size);
        auto *bytes = static_cast<unsigned char *>(std::malloc(size + 1));
        std::size_t got = 0;
        while (bytes != nullptr && got <= size) {
            const ssize_t taken = read(file, bytes + got, size + 1 - got);
            if (taken < 0 && errno == EINTR)
                continue;
            if (taken <= 0)
                break;
            got += static_cast<std::size_t>(taken);
        }
        // One byte more than fstat said shows a file that grew meanwhile.
        if (bytes != nullptr && got == size && is_zone_file(bytes, size))
            state = zone_file_state::whole;
        std::free(bytes);
    }
    close(file);
    return state;
}

} // namespace

bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept {
    const char *value = std::getenv("TZ");
    *zone = value;
    *named_by_tz = value != nullptr;
    if (value == nullptr) {
        // No file there: the C library takes UTC, as it defines.
        *zone = system_zone_file;
        return read_zone_file(system_zone_file) != zone_file_state::refused;
    }
    const char *name = *value == ':' ? value + 1 : value;
    if (*name == '\0')
        return false;
    if (std::strcmp(name, "UTC") == 0 || std::strcmp(name, "GMT") == 0)
        return true;
    // A file of that name, even a broken one, is what the zone is read
    // from; only where there is none is the name read as a rule.
    const char *path = name;
    char joined[4096];
    if (*name != '/') {
        const char *folder = std::getenv("TZDIR");
        if (folder == nullptr || *folder == '\0')
            folder = "/usr/share/zoneinfo";
        const int length =
            std::snprintf(joined, sizeof joined, "%s/%s", folder, name);
        path = length > 0 && static_cast<std::size_t>(length) < sizeof joined
                   ? joined
                   : nullptr;
    }
    const zone_file_state state =
        path != nullptr ? read_zone_file(path) : zone_file_state::missing;
    if (state != zone_file_state::missing)
        return state == zone_file_state::whole;
    return is_zone_rule(name, std::strlen(name));
}
