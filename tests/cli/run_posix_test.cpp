/*
 * Runs quimo-cup with a directory as stdin, a full stdout pipe, a pipe without a reader, and a
 * stdin held open. Where a test has to act while the program is still running, it makes the pipes,
 * forks and calls execve itself, then collects the child with waitpid; the other runs go through
 * run_child, which returns a finished result. The order of closing descriptors matters: a write
 * end left open in the wrong process means that no end of file arrives.
 */
#include "child_process.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

const std::string program = QUIMO_CUP_PATH;

class run_posix : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = make_temp_folder();
    }
    void TearDown() override {
        remove_temp_folder(folder, {});
    }
    std::string folder;
};

// Other systems give no directory as stdin.
TEST_F(run_posix, ends_with_status_0_when_stdin_is_unreadable) {
    child_setup setup;
    setup.stdin_path = folder;
    const child_result result = run_child(program, setup);
    EXPECT_EQ(exit_code(result), 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("Grendac Zufallsgenerator", 0), 0u);
}

// A run held up before its banner, on a full pipe, must draw the second it
// wrote its banner in, as a replay of that second does.
TEST_F(run_posix, draws_the_second_its_banner_went_out_in) {
    // Each attempt uses a new pipe and a new run; after five attempts without a usable result the
    // assertion ends the test.
    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 5) << "the run never ended in the second it was freed";
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        // Filled to the last byte, the pipe takes not even the banner.
        const int flags = fcntl(out[1], F_GETFL);
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags | O_NONBLOCK), 0);
        // Counts the bytes put in ahead of the program's output, which are cut off again before
        // the comparison.
        std::size_t filler = 0;
        const char block[4096] = {};
        for (std::size_t size : {sizeof block, std::size_t{1}}) {
            ssize_t put = 0;
            while ((put = write(out[1], block, size)) > 0)
                filler += static_cast<std::size_t>(put);
        }
        // Back to blocking before the fork, since the child shares this pipe end and must wait in
        // its write.
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags), 0);

        std::vector<std::string> words{program};
        const std::vector<char *> line = launch_line(words);
        const std::string started = line[0];
        // The last path component, cut to 15 characters: "quimo-cup-replay" would become
        // "quimo-cup-repla". Without a slash, npos + 1 is 0 and the search starts from the whole
        // text.
        const std::string name = started.substr(started.rfind('/') + 1, 15);
        // Taken before the fork, so that seen below covers the earliest second the child can read.
        const std::time_t start = std::time(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
            // _exit leaves the child without running the test program's exit handlers or flushing
            // its copied buffers. The status 127 then fails the check for 0 further down.
            if (in < 0 || !move_fd(out[1], 1) || !move_fd(in, 0))
                _exit(127);
            execve(line[0], line.data(), environ);
            _exit(127);
        }
        close(out[1]);
        bool waiting = false;
        for (int polls = 0; polls < 1000 && !waiting; ++polls) {
            waiting = sleeps_as(pid, name);
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Only an EXPECT, so that a failure here still lets the test drain the pipe and collect
        // the child.
        EXPECT_TRUE(waiting) << "never came to wait for the pipe";
        const std::time_t held = std::time(nullptr);

        // The pipe is drained in a later second that draws another pairing
        // than every second the run may have seen before.
        std::vector<std::string> seen;
        for (std::time_t second = start; second <= held; ++second)
            seen.push_back(announcement_line(second));
        std::time_t freed = held + 1;
        while (std::find(seen.begin(), seen.end(), announcement_line(freed)) !=
               seen.end())
            ++freed;
        while (std::time(nullptr) < freed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::time_t drained = std::time(nullptr);
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        // read returns 0 only once no write end is open any more, so ended is taken after all
        // output has arrived.
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        const std::time_t ended = std::time(nullptr);
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        if (drained != ended ||
            std::find(seen.begin(), seen.end(), announcement_line(drained)) !=
                seen.end())
            continue;

        child_setup replay_setup;
        replay_setup.args = {std::to_string(drained)};
        const child_result replayed =
            run_child(QUIMO_CUP_REPLAY_PATH, replay_setup);
        ASSERT_EQ(exit_code(replayed), 0) << replayed.err;
        // Keeps substr from throwing when fewer bytes came back than were put in.
        ASSERT_GE(text.size(), filler);
        EXPECT_EQ(text.substr(filler),
                  "Grendac Zufallsgenerator fuer den Quimo-Cup\n\n" +
                      replayed.out);
        return;
    }
}

TEST_F(run_posix, closed_pipe_ends_the_run_through_sigpipe) {
    child_setup setup;
    setup.out = output_to::broken_pipe;
    const child_result result = run_child(program, setup);
    // WTERMSIG has a meaning only for a child killed by a signal, so a failure here has to stop
    // the test.
    ASSERT_TRUE(WIFSIGNALED(result.wait_status));
    EXPECT_EQ(WTERMSIG(result.wait_status), SIGPIPE);
    EXPECT_EQ(result.err, "");
}

TEST_F(run_posix, shows_all_lines_through_a_pipe_before_it_waits) {
    int in[2], out[2];
    // Without O_CLOEXEC the program would keep a copy of in[1], and closing it in the test would
    // not end its stdin.
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    std::vector<std::string> words{program};
    const std::vector<char *> line = launch_line(words);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!move_fd(out[1], 1) || !move_fd(in[0], 0))
            _exit(127);
        execve(line[0], line.data(), environ);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);

    // Stdin stays open, so the program is waiting while the lines arrive.
    std::string text;
    while (std::count(text.begin(), text.end(), '\n') < 3) {
        pollfd ready{out[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "lines missing: " << text;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        ASSERT_GT(got, 0) << "output ended early: " << text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator", 0), 0u);

    close(in[1]);
    char rest;
    // A result of 0 is the end of the output: nothing may follow the three lines.
    EXPECT_EQ(read(out[0], &rest, 1), 0);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
