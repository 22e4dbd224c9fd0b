#include "child_process_linux.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

// An earlier program may leave a pipe or terminal non-blocking, a flag
// every process sharing it sees. A stdout or stderr that would block is then
// only slow: the programs wait until it takes more, as they do for stdin.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;

// Compares what came with what was due, showing where they part rather
// than thousands of lines.
void expect_same(const std::string &got, const std::string &due) {
    if (got == due)
        return;
    std::string::size_type same = 0;
    while (same < got.size() && same < due.size() && got[same] == due[same])
        ++same;
    ADD_FAILURE() << got.size() << " bytes instead of " << due.size()
                  << ", the same for " << same << "; then \""
                  << got.substr(same, 80) << "\" instead of \""
                  << due.substr(same, 80) << "\"";
}

TEST(blocking_output, a_full_non_blocking_pipe_only_makes_the_output_wait) {
    const struct {
        std::string program;
        std::vector<std::string> args;
        int stream;       // the one that goes to the full pipe
        bool stdout_full; // stdout to /dev/full, to lose the output
    } table[] = {
        {replay, {"--list", "0", "3000"}, 1, false},
        {replay, {"--tally", "0", "100000"}, 1, false},
        {replay, {"42", "1797760800", "0"}, 1, false},
        {replay, {"--help"}, 1, false},
        {QUIMO_CUP_PATH, {}, 1, false},
        // A refusal, and the message of output lost elsewhere.
        {replay, {"--list", "5", "x"}, 2, false},
        {replay, {"42"}, 2, true},
        {QUIMO_CUP_PATH, {}, 2, true},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.program + " " + (row.args.empty() ? "" : row.args[0]) +
                     " to fd " + std::to_string(row.stream));
        child_setup setup;
        setup.args = row.args;
        if (row.stdout_full) {
            setup.out = output_to::file;
            setup.out_path = "/dev/full";
        }
        const child_result expected = run_child(row.program, setup);
        ASSERT_FALSE((row.stream == 1 ? expected.out : expected.err).empty());

        int full[2];
        ASSERT_EQ(pipe2(full, O_CLOEXEC), 0);
        ASSERT_EQ(fcntl(full[1], F_SETFL, O_NONBLOCK), 0);
        const std::string filler(4096, '.');
        std::size_t filled = 0;
        for (;;) {
            const ssize_t put = write(full[1], filler.data(), filler.size());
            if (put <= 0)
                break;
            filled += static_cast<std::size_t>(put);
        }
        ASSERT_EQ(errno, EAGAIN);
        if (row.stream == 1) {
            setup.out = output_to::descriptor;
            setup.out_descriptor = full[1];
        } else {
            setup.err_descriptor = full[1];
        }
        const std::time_t before = clock_now();
        started_child child = start_child(row.program, setup);
        close(full[1]);
        const pid_t pid = child.pid;

        // Nothing is read until the program either waits for the pipe or
        // has given up on it.
        bool waiting = false;
        for (int tries = 0; tries < 1000 && !waiting; ++tries) {
            siginfo_t ended{};
            if (waitid(P_PID, static_cast<id_t>(pid), &ended,
                       WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == pid)
                break;
            waiting = sleeps_as(pid, row.program);
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(waiting) << "never waited for the full pipe";

        // A slow reader: a little at a time, with pauses.
        std::string text;
        char buffer[1000];
        for (;;) {
            const ssize_t got = read(full[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
            if (text.size() > filled)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        close(full[0]);
        std::string rest;
        const int from =
            row.stream == 1 ? child.from_stderr : child.from_stdout;
        ssize_t got = 0;
        while (from >= 0 && (got = read(from, buffer, sizeof buffer)) > 0)
            rest.append(buffer, static_cast<std::size_t>(got));
        const int status = wait_child(child, 10000);

        ASSERT_GE(text.size(), filled);
        std::string due = row.stream == 1 ? expected.out : expected.err;
        // A run draws by its second, which need not be the first run's.
        for (std::time_t second = before;
             row.program == QUIMO_CUP_PATH && row.stream == 1 &&
             second <= clock_now();
             ++second) {
            if (text.substr(filled) == run_output(second))
                due = run_output(second);
        }
        expect_same(text.substr(filled), due);
        expect_same(rest, row.stream == 1 ? expected.err : expected.out);
        EXPECT_EQ(status, expected.wait_status);
    }
}

} // namespace
