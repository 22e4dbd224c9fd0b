/*
 * Wraps Win32 calls for threads, the processor count, the console behind stderr, a millisecond
 * clock and a text written on Ctrl-C. A system_thread goes from start_thread to run_thread and
 * ends in join_thread, which frees it. The interrupt text reaches the handler's thread through two
 * atomics, where a size of 0 means that there is nothing to write.
 */
#include "system.hpp"

#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// Lives on the heap because run_thread reads it after start_thread may have returned; it must be
// joined exactly once.
struct system_thread {
    HANDLE thread;
    void (*run)(void *);
    void *context;
};

namespace {

DWORD WINAPI run_thread(LPVOID thread) {
    auto *what = static_cast<system_thread *>(thread);
    what->run(what->context);
    return 0;
}

std::atomic<const char *> interrupt_text{nullptr};
std::atomic<std::size_t> interrupt_size{0};
bool handler_set = false;

// Runs on a thread of its own; returning FALSE hands the event on to the
// default handler, which ends the process as Ctrl-C does.
BOOL WINAPI on_console_event(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        const std::size_t size = interrupt_size.load();
        DWORD written = 0;
        if (size != 0)
            (void)WriteFile(GetStdHandle(STD_ERROR_HANDLE),
                            interrupt_text.load(), static_cast<DWORD>(size),
                            &written, nullptr);
    }
    return FALSE;
}

} // namespace

// The processors in the process's affinity mask, the ones its threads may
// run on.
unsigned processor_count() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0) {
        unsigned count = 0;
        // Each step clears the lowest set bit: 1011 becomes 1010, 1000 and 0, a count of 3.
        for (; process != 0; process &= process - 1)
            ++count;
        if (count > 0)
            return count;
    }
    return 1;
}

system_thread *start_thread(void (*run)(void *), void *context) {
    auto *thread =
        static_cast<system_thread *>(std::malloc(sizeof(system_thread)));
    if (thread == nullptr)
        return nullptr;
    // Set before CreateThread, as the new thread may read them at once.
    thread->run = run;
    thread->context = context;
    thread->thread = CreateThread(nullptr, 0, run_thread, thread, 0, nullptr);
    if (thread->thread == nullptr) {
        std::free(thread);
        return nullptr;
    }
    return thread;
}

void join_thread(system_thread *thread) {
    WaitForSingleObject(thread->thread, INFINITE);
    CloseHandle(thread->thread);
    std::free(thread);
}

bool error_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}

unsigned error_terminal_width() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) == 0)
        return 0;
    // The window's edges are inclusive: columns 0 to 79 make a width of 80.
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    return width > 0 ? static_cast<unsigned>(width) : 0u;
}

std::uint64_t clock_ms() {
    return static_cast<std::uint64_t>(GetTickCount64());
}

void wipe_on_interrupt(const char *text, std::size_t size) {
    // A handler that loads the size between these stores finds 0 and writes nothing. Only the
    // pointer is kept, so text must outlive the registration.
    interrupt_size.store(0);
    interrupt_text.store(text);
    interrupt_size.store(size);
    if (!handler_set)
        handler_set = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
}

// Windows has no date that counts seconds; PowerShell 5 and later do.
const char *const seconds_hint_lines[] = {
    "",
    "Die Sekunden zu einer Uhrzeit (hier in UTC) nennt die PowerShell:",
    "  [DateTimeOffset]::new(2026,12,20,10,0,0,[TimeSpan]::Zero)"
    ".ToUnixTimeSeconds()",
    nullptr,
};
