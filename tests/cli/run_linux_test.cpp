/*
 * Checks quimo-cup in situations set up with Linux calls: a directory as stdin, a full stdout
 * pipe, a pipe without a reader, and a stdin held open. The helpers start the program from a
 * child_setup; run_child returns a finished result, while start_child hands back a running child
 * that the test must later collect with wait_child. The fixture makes a temporary folder for each
 * test.
 */
#include "child_process_linux.hpp"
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

class run_linux : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = make_temp_folder();
    }
    void TearDown() override {
        // The empty list fits as long as no test here leaves a file in the folder.
        remove_temp_folder(folder, {});
    }
    std::string folder;
};

// Other systems give no directory as stdin.
TEST_F(run_linux, ends_with_status_0_when_stdin_is_unreadable) {
    child_setup setup;
    // A directory can be opened for reading, but read() on it fails with EISDIR.
    setup.stdin_path = folder;
    const child_result result = run_child(program, setup);
    EXPECT_EQ(exit_code(result), 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("Grendac Zufallsgenerator", 0), 0u);
}

// A run held up before its banner, on a full pipe, must draw the second it
// wrote its banner in, as a replay of that second does.
TEST_F(run_linux, draws_the_second_its_banner_went_out_in) {
    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 5) << "the run never ended in the second it was freed";
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        // Filled to the last byte, the pipe takes not even the banner.
        const int flags = fcntl(out[1], F_GETFL);
        // While the pipe is being filled, a write must fail on a full pipe instead of blocking the
        // test for good.
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags | O_NONBLOCK), 0);
        std::size_t filler = 0;
        const char block[4096] = {};
        // Blocks of 4096 bytes go first, then single bytes take up any space too small for a
        // block.
        for (std::size_t size : {sizeof block, std::size_t{1}}) {
            ssize_t put = 0;
            while ((put = write(out[1], block, size)) > 0)
                filler += static_cast<std::size_t>(put);
        }
        // The flag belongs to the open pipe end, which the child shares. Left set, it would make
        // the child's writes fail at once instead of waiting.
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags), 0);

        child_setup setup;
        setup.out = output_to::descriptor;
        setup.out_descriptor = out[1];
        const std::time_t start = clock_now();
        started_child child = start_child(program, setup);
        // The child must hold the only write end, or the read loop below would never see the end
        // of the output.
        close(out[1]);
        bool waiting = false;
        for (int polls = 0; polls < 1000 && !waiting; ++polls) {
            waiting = sleeps_as(child.pid, program);
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(waiting) << "never came to wait for the pipe";
        const std::time_t held = clock_now();

        // The pipe is drained in a later second that draws another pairing
        // than every second the run may have seen before.
        std::vector<std::string> seen;
        for (std::time_t second = start; second <= held; ++second)
            seen.push_back(announcement_line(second));
        // Say start is 100 and held is 102: seen holds the lines of 100 to 102, and the search
        // goes from 103 on to the first second with another line.
        std::time_t freed = held + 1;
        while (std::find(seen.begin(), seen.end(), announcement_line(freed)) !=
               seen.end())
            ++freed;
        while (clock_now() < freed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The held-up banner goes out between this reading and the one after the loop; if both
        // give the same second, it was written in that second.
        const std::time_t drained = clock_now();
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        const std::time_t ended = clock_now();
        close(out[0]);
        const int status = wait_child(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // A sleep that overran freed may have hit a second whose line was seen before, which would
        // prove nothing, so the attempt is repeated.
        if (drained != ended ||
            std::find(seen.begin(), seen.end(), announcement_line(drained)) !=
                seen.end())
            continue;

        child_setup replay_setup;
        replay_setup.args = {std::to_string(drained)};
        const child_result replayed =
            run_child(QUIMO_CUP_REPLAY_PATH, replay_setup);
        ASSERT_EQ(exit_code(replayed), 0) << replayed.err;
        ASSERT_GE(text.size(), filler);
        EXPECT_EQ(text.substr(filler),
                  "Grendac Zufallsgenerator fuer den Quimo-Cup\n\n" +
                      replayed.out);
        return;
    }
}

TEST_F(run_linux, closed_pipe_ends_the_run_through_sigpipe) {
    child_setup setup;
    setup.out = output_to::broken_pipe;
    const child_result result = run_child(program, setup);
    ASSERT_TRUE(WIFSIGNALED(result.wait_status));
    EXPECT_EQ(WTERMSIG(result.wait_status), SIGPIPE);
    EXPECT_EQ(result.err, "");
}

TEST_F(run_linux, shows_all_lines_through_a_pipe_before_it_waits) {
    child_setup setup;
    setup.stdin_from_test = true;
    started_child child = start_child(program, setup);

    // Stdin stays open, so the program is waiting while the lines arrive.
    std::string text;
    while (std::count(text.begin(), text.end(), '\n') < 3) {
        // Waits at most 10 s at a time, so that lines held back by the program fail the test
        // instead of hanging it.
        pollfd ready{child.from_stdout, POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "lines missing: " << text;
        char buffer[256];
        const ssize_t got = read(child.from_stdout, buffer, sizeof buffer);
        ASSERT_GT(got, 0) << "output ended early: " << text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator", 0), 0u);

    close(child.to_stdin);
    child.to_stdin = -1;
    char rest;
    EXPECT_EQ(read(child.from_stdout, &rest, 1), 0);
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
