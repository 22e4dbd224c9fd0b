#include "child_process.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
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
    const std::time_t before = std::time(nullptr);
    std::vector<std::string> words{QUIMO_CUP_PATH};
    const std::vector<char *> line = launch_line(words);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execve(line[0], line.data(), environ);
        _exit(127);
    }

    bool ended = false;
    std::string screen;
    while (!ended && screen.find(" spielt auf ") == std::string::npos) {
        const std::string more = read_screen(master, "\r\n", 10000, ended);
        ASSERT_FALSE(more.empty() && !ended) << "lines missing: " << screen;
        screen += more;
    }
    const std::time_t after = std::time(nullptr);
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

    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Waits up to ten seconds for the child to end; returns its wait status, or
// -1 when it is still running.
int wait_for_end(pid_t pid) {
    for (int tries = 0; tries < 1000; ++tries) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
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
        int master = -1;
        int terminal = -1;
        ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
        std::vector<std::string> words{QUIMO_CUP_PATH};
        const std::vector<char *> command = launch_line(words);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(master);
            if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 ||
                dup2(terminal, 0) != 0 || dup2(terminal, 1) != 1 ||
                dup2(terminal, 2) != 2 ||
                (line.non_blocking &&
                 fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK) != 0))
                _exit(127);
            close(terminal);
            execve(command[0], command.data(), environ);
            _exit(127);
        }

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

        const int status = wait_for_end(pid);
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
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
