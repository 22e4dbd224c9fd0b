/*
 * Runs both command-line programs with a stdout that takes no bytes and checks that each complains
 * in one line on stderr and ends with status 1. The first test also pins the moment: it holds the
 * child's stdin open, waits until the child sleeps, finds stderr still silent, and only then sends
 * the input. The second asks for a listing far too long to finish and limits how long the child
 * may go on.
 */
#include "child_process_linux.hpp"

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

TEST(lost_output_linux, lost_output_is_reported_only_after_the_wait) {
    child_setup setup;
    setup.stdin_from_test = true;
    setup.out = output_to::file;
    setup.out_path = "/dev/full";
    started_child child = start_child(program, setup);

    bool waiting = false;
    for (int tries = 0; tries < 1000 && !waiting; ++tries) {
        waiting = sleeps_as(child.pid, program);
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(waiting) << "never came to wait for its input";
    // Its lines are lost by now; the complaint has to wait for the read.
    pollfd ready{child.from_stderr, POLLIN, 0};
    // poll gives 0 only if 100 ms pass without an event. An early complaint would give 1, and so
    // would a child that had already ended, because its closed stderr counts as a hangup.
    EXPECT_EQ(poll(&ready, 1, 100), 0) << "stderr spoke before the wait";

    EXPECT_EQ(write(child.to_stdin, "\n", 1), 1);
    close(child.to_stdin);
    child.to_stdin = -1;
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(child.from_stderr, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    EXPECT_EQ(text, error_line);
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

// A listing of every second stops at its first failed write rather than
// computing on for centuries: it ends within seconds, having written
// nothing but its complaint.
TEST(lost_output_linux, a_lost_listing_stops_at_once) {
    const struct {
        const char *what;
        output_to out;
        const char *path;
    } ways[] = {{"/dev/full", output_to::file, "/dev/full"},
                {"a closed pipe", output_to::broken_pipe, ""}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        child_setup setup;
        setup.args = {"--list", "0", "9223372036854775807"};
        setup.out = way.out;
        setup.out_path = way.path;
        // With SIGPIPE at its default action the first write into the broken pipe would kill the
        // child, so there would be neither a complaint nor an exit status to check.
        setup.ignore_sigpipe = true;
        started_child child = start_child(QUIMO_CUP_REPLAY_PATH, setup);
        std::string text;
        char buffer[256];
        ssize_t got = 0;
        pollfd ready{child.from_stderr, POLLIN, 0};
        // Asking poll first keeps read from blocking on a child that says nothing: 20 seconds of
        // silence end the loop, as does the end of stderr.
        while (poll(&ready, 1, 20000) == 1 &&
               (got = read(child.from_stderr, buffer, sizeof buffer)) > 0 &&
               text.size() < 4096)
            text.append(buffer, static_cast<std::size_t>(got));
        const int status = wait_child(child, 1000);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
            << "status " << status << " (-1: still listing, killed)";
        EXPECT_EQ(text, "quimo-cup-replay: Ausgabe konnte nicht geschrieben "
                        "werden\n");
    }
}

} // namespace
