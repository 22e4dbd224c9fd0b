#include "child_process_linux.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

timespec now() {
    timespec moment{};
    clock_gettime(CLOCK_REALTIME, &moment);
    return moment;
}

// A run started in the first milliseconds of a second, with the clock read
// just before it started.
struct early_run {
    started_child child;
    timespec before{};
};

early_run start_run() {
    early_run run;
    run.before = now();
    run.child = start_child(QUIMO_CUP_PATH, child_setup{});
    return run;
}

// Reads the run's whole output, then the clock: the run read its own clock
// between run.before and *after.
std::string finish_run(early_run &run, timespec *after, int *status) {
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t got = read(run.child.from_stdout, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    *after = now();
    *status = wait_child(run.child);
    return text;
}

// Runs started within 2 ms after a second begins are where a clock that
// lags the real one by a tick shows the second before. A run whose start
// and end lie in one second must show that second's draw; the others say
// nothing and are left out, however loaded the machine.
TEST(first_tick, runs_started_as_a_second_begins_draw_that_second) {
    constexpr long window_ns = 2000000;
    constexpr int wanted = 60;
    constexpr int enough = 20;
    int qualified = 0;
    int started = 0;
    std::vector<std::string> wrong;
    for (int attempt = 0; attempt < 30 && qualified < wanted; ++attempt) {
        // Sleep to a millisecond before the next second, then watch it turn.
        const timespec start = now();
        const timespec wake{start.tv_sec + 1, 0};
        const timespec early{start.tv_sec, 999000000};
        if (start.tv_nsec < early.tv_nsec)
            clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &early, nullptr);
        while (now().tv_sec < wake.tv_sec) {
        }
        std::vector<early_run> runs;
        for (;;) {
            const timespec moment = now();
            if (moment.tv_sec != wake.tv_sec || moment.tv_nsec >= window_ns)
                break;
            runs.push_back(start_run());
        }
        for (early_run &run : runs) {
            timespec after{};
            int status = 0;
            const std::string output = finish_run(run, &after, &status);
            ++started;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "wait status " << status;
            // Started within the window but held up past its second.
            if (run.before.tv_nsec >= window_ns ||
                after.tv_sec != run.before.tv_sec)
                continue;
            ++qualified;
            if (output != run_output(run.before.tv_sec))
                wrong.push_back("started " + std::to_string(run.before.tv_sec) +
                                "." + std::to_string(run.before.tv_nsec) +
                                ", printed:\n" + output);
        }
    }
    ASSERT_GE(qualified, enough)
        << "of " << started << " runs started within 2 ms after a second "
        << "began, too few ended within that second to tell";
    EXPECT_TRUE(wrong.empty())
        << wrong.size() << " of " << qualified
        << " runs did not draw the second they ran in; the first:\n"
        << wrong.front();
}

} // namespace
