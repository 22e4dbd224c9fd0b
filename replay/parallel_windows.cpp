/*
 * Runs indexed work on Windows threads and asks the system for its processors, its terminal and a
 * clock. The threads start first, then the caller does index 0 and waits for them in order of
 * index. Calls of work may overlap and share one context, so they must not rely on running in any
 * order.
 */
#include "parallel.hpp"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct thread_start {
    void (*work)(unsigned, void *);
    void *context;
    unsigned index;
    HANDLE thread;
};

DWORD WINAPI start_thread(LPVOID start) {
    const auto *what = static_cast<const thread_start *>(start);
    what->work(what->index, what->context);
    return 0;
}

} // namespace

// The processors of the process's group, the ones its threads run on.
unsigned processor_count() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwNumberOfProcessors > 0
               ? static_cast<unsigned>(system.dwNumberOfProcessors)
               : 1u;
}

void run_in_parallel(unsigned count, void (*work)(unsigned, void *),
                     void *context) {
    auto *starts = count > 1 ? static_cast<thread_start *>(
                                   std::calloc(count, sizeof(thread_start)))
                             : nullptr;
    if (starts != nullptr) {
        for (unsigned index = 1; index < count; ++index) {
            starts[index] = {work, context, index, nullptr};
            // A null handle means that no thread came about; the loop below then runs this index
            // on the calling thread.
            starts[index].thread = CreateThread(nullptr, 0, start_thread,
                                                &starts[index], 0, nullptr);
        }
    }
    work(0, context);
    for (unsigned index = 1; index < count; ++index) {
        if (starts != nullptr && starts[index].thread != nullptr) {
            // Closing a handle neither ends its thread nor waits for it, so the wait has to come
            // first: the thread still reads its entry in starts, which is freed below.
            WaitForSingleObject(starts[index].thread, INFINITE);
            CloseHandle(starts[index].thread);
        } else {
            work(index, context);
        }
    }
    std::free(starts);
}

bool error_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}

std::uint64_t clock_ms() {
    // Milliseconds since the system started, in 64 bits because a 32-bit count wraps after about
    // 49.7 days. It advances in steps of roughly 10 to 16 ms, so a shorter span can measure as 0.
    return static_cast<std::uint64_t>(GetTickCount64());
}
