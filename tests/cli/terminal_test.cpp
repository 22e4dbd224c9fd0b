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
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// The terminal turns each newline into CR LF.
std::string screen_for(std::time_t second) {
    return run_output(second, "\r\n");
}

// Reads from the terminal for at most wait_ms, returning early once the
// text read so far ends with stop (an empty stop reads the full time).
// Sets ended when the child's side of the terminal has closed.
std::string read_screen(int master, const std::string &stop, int wait_ms,
                        bool &ended) {
    std::string text;
    ended = false;
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        const int got = poll(&ready, 1, wait_ms);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        char buffer[256];
        const ssize_t size = read(master, buffer, sizeof buffer);
        if (size <= 0) {
            ended = true;
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(size));
        if (!stop.empty() && text.size() >= stop.size() &&
            text.compare(text.size() - stop.size(), stop.size(), stop) == 0)
            return text;
    }
}

bool still_running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

TEST(terminal, shows_all_lines_then_waits_for_a_whole_line) {
    const std::time_t before = clock_now();
    child_setup setup;
    setup.terminal.used = true;
    setup.out = output_to::terminal;
    started_child child = start_child(QUIMO_CUP_PATH, setup);
    const int master = child.terminal;
    const pid_t pid = child.pid;

    bool ended = false;
    std::string screen;
    while (!ended && screen.find(" spielt auf ") == std::string::npos) {
        const std::string more = read_screen(master, "\r\n", 10000, ended);
        ASSERT_FALSE(more.empty() && !ended) << "lines missing: " << screen;
        screen += more;
    }
    const std::time_t after = clock_now();
    EXPECT_TRUE(screen == screen_for(before) || screen == screen_for(after))
        << screen;

    // Give a program that does not wait a moment to show it.
    EXPECT_EQ(read_screen(master, "", 300, ended), "");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(still_running(pid));

    ASSERT_EQ(write(master, "abc", 3), 3);
    EXPECT_EQ(read_screen(master, "", 300, ended), "abc");
    EXPECT_TRUE(still_running(pid)) << "returned before Enter";

    ASSERT_EQ(write(master, "\r", 1), 1);
    EXPECT_EQ(read_screen(master, "", 10000, ended), "\r\n");
    EXPECT_TRUE(ended);
    close(master);

    const int status = wait_child(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Whatever is left in the terminal's input queue for the next reader.
std::string left_for_next_reader(int terminal) {
    const int flags = fcntl(terminal, F_GETFL);
    fcntl(terminal, F_SETFL, flags | O_NONBLOCK);
    std::string text;
    char buffer[512];
    ssize_t size = 0;
    while ((size = read(terminal, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(size));
    return text;
}

TEST(terminal, takes_one_whole_line_and_leaves_the_next_to_the_next_reader) {
    // A terminal left non-blocking by an earlier program must still make
    // the run wait for the whole line, and keep its flags as they were.
    const struct {
        const char *what;
        std::string typed;
        bool non_blocking;
    } lines[] = {
        {"Enter alone", "\r", false},
        {"a short line", "abc\r", false},
        {"a line longer than the input buffer",
         std::string(300, 'x') + "; touch /tmp/quimo-cup-typed\r", false},
        {"Enter alone, non-blocking", "\r", true},
        {"a long line, non-blocking",
         std::string(600, 'y') + "; touch /tmp/quimo-cup-typed\r", true},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.what);
        child_setup setup;
        setup.terminal.used = true;
        setup.terminal.non_blocking = line.non_blocking;
        setup.terminal.keep_child_side = true;
        setup.out = output_to::terminal;
        started_child child = start_child(QUIMO_CUP_PATH, setup);
        const int master = child.terminal;
        const int terminal = child.terminal_child_side;
        const pid_t pid = child.pid;

        bool ended = false;
        std::string screen;
        while (screen.find(" spielt auf ") == std::string::npos) {
            const std::string more = read_screen(master, "\r\n", 10000, ended);
            ASSERT_FALSE(more.empty()) << "lines missing: " << screen;
            screen += more;
        }
        EXPECT_EQ(read_screen(master, "", 300, ended), "");
        EXPECT_TRUE(still_running(pid)) << "did not wait for input";
        const std::string typed = line.typed + "next line\r";
        ASSERT_EQ(write(master, typed.data(), typed.size()),
                  static_cast<ssize_t>(typed.size()));

        // Killed unless it ends within ten seconds.
        const int status = wait_child(child, 10000);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ((fcntl(terminal, F_GETFL) & O_NONBLOCK) != 0,
                  line.non_blocking)
            << "the terminal's flags changed";
        EXPECT_EQ(left_for_next_reader(terminal), "next line\n");
        close(terminal);
        close(master);
    }
}

} // namespace
