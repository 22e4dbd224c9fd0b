#include "system.hpp"

#include "console.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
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

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether rule starts as a POSIX TZ rule does: a zone name of three or more
// letters, or of three or more letters, digits and signs between < and >,
// then an offset.
bool starts_as_rule(const char *rule) {
    const char *at = rule;
    if (*at == '<') {
        const char *name = ++at;
        while (is_letter(*at) || is_digit(*at) || *at == '+' || *at == '-')
            ++at;
        if (*at != '>' || at - name < 3)
            return false;
        ++at;
    } else {
        while (is_letter(*at))
            ++at;
        if (at - rule < 3)
            return false;
    }
    if (*at == '+' || *at == '-')
        ++at;
    return is_digit(*at);
}

std::uint64_t big_endian(const unsigned char *bytes) {
    return std::uint64_t{bytes[0]} << 24 | std::uint64_t{bytes[1]} << 16 |
           std::uint64_t{bytes[2]} << 8 | bytes[3];
}

// Whether path is a zone file whole: its "TZif" header, and as many bytes
// as the header counts, once with 4-byte times and, from version 2 on, once
// more with 8-byte times, which the C library reads.
bool is_zone_file(const char *path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    bool whole = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    std::uint64_t at = 0;
    for (std::uint64_t time_size = 4; whole && time_size <= 8; time_size += 4) {
        unsigned char header[44];
        whole = pread(file, header, sizeof header, static_cast<off_t>(at)) ==
                    static_cast<ssize_t>(sizeof header) &&
                std::memcmp(header, "TZif", 4) == 0;
        if (!whole)
            break;
        const std::uint64_t ut_flags = big_endian(header + 20);
        const std::uint64_t standard_flags = big_endian(header + 24);
        const std::uint64_t leaps = big_endian(header + 28);
        const std::uint64_t times = big_endian(header + 32);
        const std::uint64_t types = big_endian(header + 36);
        const std::uint64_t letters = big_endian(header + 40);
        at += sizeof header + times * (time_size + 1) + types * 6 + letters +
              leaps * (time_size + 4) + standard_flags + ut_flags;
        whole = types > 0 && at <= size;
        if (header[4] < '2')
            break;
    }
    close(file);
    return whole;
}

} // namespace

bool local_zone_readable(const char **zone) noexcept {
    const char *value = std::getenv("TZ");
    *zone = value;
    if (value == nullptr)
        return true;
    const char *name = *value == ':' ? value + 1 : value;
    if (*name == '\0')
        return false;
    if (std::strcmp(name, "UTC") == 0 || std::strcmp(name, "GMT") == 0)
        return true;
    if (*name == '/')
        return is_zone_file(name) || starts_as_rule(name);
    const char *folder = std::getenv("TZDIR");
    if (folder == nullptr || *folder == '\0')
        folder = "/usr/share/zoneinfo";
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof path &&
        is_zone_file(path))
        return true;
    return starts_as_rule(name);
}
