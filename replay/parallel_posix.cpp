/*
 * Runs indexed work on POSIX threads and asks the system for its processors, its terminal and a
 * clock. The caller takes index 0 and then joins the threads it started, doing the work of an
 * index without a thread itself. Since run_in_parallel returns only after the last join, context
 * need not outlive the call.
 */
#include "parallel.hpp"

#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct thread_start {
    void (*work)(unsigned, void *);
    void *context;
    unsigned index;
    pthread_t thread;
    // No pthread_t value means "no thread", so this flag tells whether there is one to join.
    bool started;
};

void *start_thread(void *start) {
    const auto *what = static_cast<const thread_start *>(start);
    what->work(what->index, what->context);
    return nullptr;
}

} // namespace

unsigned processor_count() {
    cpu_set_t allowed;
    // Counts the processors the calling thread may run on: pinned to 2 of 16 it gives 2, where
    // sysconf would say 16. The call fails if the kernel's mask is larger than cpu_set_t, and
    // sysconf then answers.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1u;
}

void run_in_parallel(unsigned count, void (*work)(unsigned, void *),
                     void *context) {
    auto *starts = count > 1 ? static_cast<thread_start *>(
                                   std::calloc(count, sizeof(thread_start)))
                             : nullptr;
    if (starts != nullptr) {
        for (unsigned index = 1; index < count; ++index) {
            starts[index] = {work, context, index, {}, false};
            starts[index].started =
                pthread_create(&starts[index].thread, nullptr, start_thread,
                               &starts[index]) == 0;
        }
    }
    work(0, context);
    for (unsigned index = 1; index < count; ++index) {
        if (starts != nullptr && starts[index].started)
            pthread_join(starts[index].thread, nullptr);
        else
            work(index, context);
    }
    std::free(starts);
}

bool error_is_terminal() {
    return isatty(fileno(stderr)) != 0;
}

std::uint64_t clock_ms() {
    timespec now{};
    // Setting the wall clock does not move this one, so differences between two calls stay
    // meaningful.
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Fractions are cut off: 2 s and 1999999 ns give 2001.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}
