#include "child_process_linux.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

// A listing stopped by an interrupt leaves whole lines behind, and one
// stuck on a reader that never reads still ends at the interrupt.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;

// Signals that end a listing: Ctrl-C, kill's default, a terminal that
// closed, and a reader gone (as another program may also send it).
const int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The children take the signals over as a shell starts a command in the
// foreground: at their defaults, not blocked.
void interrupts_at_their_defaults() {
    for (const int signal_number : stopping_signals)
        signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The kernel ends a write to a file early, at a page boundary, once a
// signal that kills the process is pending; a torn line then ends the file.
// The interrupt lands at random moments of the listing, so that it finds
// the program now counting, now in the middle of a write.
// Whichever way a trial ends, a failed assertion's too, its child is
// killed, its listing closed and removed; no listing grows past a cap,
// which the children take over.
struct listing_trials {
    std::string folder = make_temp_folder();
    pid_t child = -1;
    int descriptor = -1;
    rlimit before{};
    listing_trials() {
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit cap = before;
        const rlim_t most = rlim_t{64} << 20;
        if (cap.rlim_cur == RLIM_INFINITY || cap.rlim_cur > most)
            cap.rlim_cur = most;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~listing_trials() {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (descriptor >= 0)
            close(descriptor);
        remove_temp_folder(folder, {"list"});
        setrlimit(RLIMIT_FSIZE, &before);
    }
};

TEST(stopped_output, a_listing_stopped_into_a_file_ends_on_a_line_end) {
    interrupts_at_their_defaults();
    listing_trials trials_made;
    const std::string path = trials_made.folder + "/list";
    child_setup setup;
    setup.args = {"--list", "0", "999999999999"};
    // UTC: the local time costs least, and the writes come the fastest.
    setup.extra_env = {"TZ=UTC"};
    setup.out = output_to::descriptor;
    std::minstd_rand random(20261220);
    std::uniform_int_distribution<int> delay_us(0, 2000);
    const int trials = 1000;
    int torn = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int signal_number = stopping_signals[trial % 4];
        setup.out_descriptor =
            open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        trials_made.descriptor = setup.out_descriptor;
        ASSERT_GE(setup.out_descriptor, 0);
        started_child child = start_child(replay, setup);
        trials_made.child = child.pid;
        // From the first write on, however long the start takes.
        struct stat file {};
        for (int tries = 0; tries < 200000; ++tries) {
            ASSERT_EQ(fstat(setup.out_descriptor, &file), 0);
            if (file.st_size > 0)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_GT(file.st_size, 0) << "trial " << trial << ": nothing listed";
        std::this_thread::sleep_for(
            std::chrono::microseconds(delay_us(random)));
        kill(child.pid, signal_number);
        const int status = wait_child(child, 10000);
        trials_made.child = -1; // reaped
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
            << "trial " << trial << ": status " << status;
        ASSERT_EQ(fstat(setup.out_descriptor, &file), 0);
        char last = '\n';
        ASSERT_EQ(pread(setup.out_descriptor, &last, 1, file.st_size - 1), 1);
        close(setup.out_descriptor);
        trials_made.descriptor = -1;
        if (last != '\n') {
            ++torn;
            ADD_FAILURE() << "trial " << trial << ", signal " << signal_number
                          << ": the file ends inside a line, after "
                          << file.st_size << " bytes";
        }
    }
    EXPECT_EQ(torn, 0);
}

// A pipe takes a batch whole or not at all, so the interrupt may end the
// program in the middle of a write there: without a reader, it waits in one.
// The interrupted write is no failed one: the interrupt ends the program.
TEST(stopped_output, an_interrupt_ends_a_listing_stuck_on_a_stalled_reader) {
    interrupts_at_their_defaults();
    for (const int signal_number : stopping_signals) {
        SCOPED_TRACE(signal_number);
        child_setup setup;
        setup.args = {"--list", "0", "999999999999"};
        started_child child = start_child(replay, setup);
        bool waiting = false;
        for (int tries = 0; tries < 1000 && !waiting; ++tries) {
            waiting = sleeps_as(child.pid, replay);
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(waiting) << "never came to wait for the reader";
        kill(child.pid, signal_number);
        // What it says before it ends, if it ends.
        std::string said;
        pollfd ready{child.from_stderr, POLLIN, 0};
        char buffer[256];
        ssize_t got = 1;
        while (got > 0 && poll(&ready, 1, 5000) > 0 &&
               (got = read(child.from_stderr, buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(got));
        const int status = wait_child(child, 1000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
            << "status " << status;
        EXPECT_EQ(said, "");
    }
}

} // namespace
