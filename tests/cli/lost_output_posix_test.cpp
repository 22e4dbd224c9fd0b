/*
 * Checks the order of wait and complaint with its own pipe2, fork and execve: the child gets a
 * pipe as stdin, /dev/full as stdout and a pipe as stderr. The parent waits for it to sleep, finds
 * stderr silent, sends a newline, then reads the error line and reaps the child.
 */
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string program = QUIMO_CUP_PATH;
const std::string error_line =
    "quimo-cup: Ausgabe konnte nicht geschrieben werden\n";

TEST(lost_output_posix, lost_output_is_reported_only_after_the_wait) {
    int in[2], err[2];
    // Close-on-exec keeps the child from carrying the original pipe ends through execve.
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    std::vector<std::string> words{program};
    const std::vector<char *> line = launch_line(words);
    // The kernel names a process after the first 15 bytes of its file's name.
    const std::string started = line[0];
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole string is taken.
    const std::string name = started.substr(started.rfind('/') + 1, 15);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        // A failed setup leaves by _exit, which skips the exit handlers and stdio buffers copied
        // from the test process.
        if (full < 0 || !move_fd(full, 1) || !move_fd(in[0], 0) ||
            !move_fd(err[1], 2))
            _exit(127);
        execve(line[0], line.data(), environ);
        _exit(127);
    }
    close(in[0]);
    // While the parent held this write end, the read loop below would never see the end of stderr.
    close(err[1]);

    bool waiting = false;
    for (int tries = 0; tries < 1000 && !waiting; ++tries) {
        waiting = sleeps_as(pid, name);
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(waiting) << "never came to wait for its input";
    // Its lines are lost by now; the complaint has to wait for the read.
    pollfd ready{err[0], POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, 100), 0) << "stderr spoke before the wait";

    EXPECT_EQ(write(in[1], "\n", 1), 1);
    close(in[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(err[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(err[0]);
    EXPECT_EQ(text, error_line);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

} // namespace
