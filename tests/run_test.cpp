/*
 * Runs the program at QUIMO_CUP_PATH as a process of its own and checks its stdout, its stderr and
 * how it ends. Tests that need only the finished result go through run_child or
 * run_within_one_second; those that must watch the program while it blocks fork it themselves and
 * hold the pipes. The announcement depends on the clock, so a test that compares it must first pin
 * down the second the run saw and pass that to expected_output. In the forked tests the parent
 * closes its copies of the child's ends after the fork, then reads to end of file, then reaps the
 * child.
 */
#include "announcement.hpp"
#include "child_process.hpp"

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
// Compared with the whole of stderr, so one more byte before or after it fails the test.
const std::string error_line =
    "quimo-cup: Ausgabe konnte nicht geschrieben werden\n";

std::string expected_output(std::time_t second) {
    char line[announcement_capacity];
    // The cast keeps the low 32 bits of the second: 4294967296 would compose the same line as 0.
    compose_announcement(static_cast<std::uint32_t>(second), line, sizeof line);
    return "Grendac Zufallsgenerator fuer den Quimo-Cup\n\n" +
           std::string(line) + "\n";
}

// GoogleTest builds a new fixture for each test, so no two tests share a folder.
class run : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quimo-cup-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // A test that writes a file under another name must add it here: rmdir removes only an
        // empty folder, and its failure goes unnoticed. Names a test never created just make
        // unlink fail, which is ignored.
        for (const char *name : {"/empty", "/typed", "/out"})
            unlink((folder + name).c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
};

TEST_F(run, prints_exactly_the_three_lines_for_its_second) {
    // One expected_output serves all the variants, so neither arguments nor time zone nor locale
    // may change a byte.
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } variants[] = {
        {"plain", {}, {}},
        {"arguments", {"--help", "-x", "", "Tornel"}, {}},
        {"environment",
         {},
         {"TZ=Pacific/Kiritimati", "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8",
          "POSIXLY_CORRECT=1"}},
    };
    for (const auto &variant : variants) {
        SCOPED_TRACE(variant.what);
        child_setup setup;
        setup.args = variant.args;
        setup.extra_env = variant.env;
        child_result result;
        const std::time_t second =
            run_within_one_second(program, setup, result);
        EXPECT_EQ(result.out, expected_output(second));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

TEST_F(run, writes_exactly_the_three_lines_to_a_file) {
    child_setup setup;
    setup.out = output_to::file;
    setup.out_path = folder + "/out";
    // With output_to::file nothing is captured in result.out; the text has to be read back from
    // the file.
    child_result result;
    const std::time_t second = run_within_one_second(program, setup, result);
    EXPECT_EQ(read_file(setup.out_path), expected_output(second));
    EXPECT_EQ(exit_code(result), 0);
}

TEST_F(run, ends_with_status_0_whatever_stdin_holds) {
    write_file(folder + "/empty", "");
    write_file(folder + "/typed", "xyz\n");
    // An empty path makes the child start with stdin closed. The folder can be opened for reading,
    // but a read from it fails, which covers the error path as opposed to end of file.
    const struct {
        const char *what;
        std::string path;
    } inputs[] = {
        {"/dev/null", "/dev/null"},
        {"empty file", folder + "/empty"},
        {"closed", ""},
        {"typed line", folder + "/typed"},
        {"unreadable (a directory)", folder},
    };
    for (const auto &input : inputs) {
        SCOPED_TRACE(input.what);
        child_setup setup;
        setup.stdin_path = input.path;
        const child_result result = run_child(program, setup);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.err, "");
        // With 0 as its start, rfind can match only at the very beginning, so this is a prefix
        // test. The rest depends on the second, which is not known here.
        EXPECT_EQ(result.out.rfind("Grendac Zufallsgenerator", 0), 0u);
    }
}

TEST_F(run, lost_output_ends_with_status_1_and_says_so) {
    // Each row makes writing fail in another way: /dev/full reports a full device, a closed
    // descriptor is a bad one, and a pipe without a reader gives EPIPE. The last needs SIGPIPE
    // ignored, or the signal would end the program before it could complain.
    const struct {
        const char *what;
        output_to out;
        const char *path;
        bool ignore_sigpipe;
    } outputs[] = {
        {"/dev/full", output_to::file, "/dev/full", false},
        {"closed stdout", output_to::closed, "", false},
        {"closed pipe, SIGPIPE ignored", output_to::broken_pipe, "", true},
    };
    for (const auto &output : outputs) {
        SCOPED_TRACE(output.what);
        child_setup setup;
        setup.out = output.out;
        setup.out_path = output.path;
        setup.ignore_sigpipe = output.ignore_sigpipe;
        const child_result result = run_child(program, setup);
        EXPECT_EQ(exit_code(result), 1);
        EXPECT_EQ(result.err, error_line);
    }
}

// Whether the process has become the program called name and sleeps; the
// only place quimo-cup can sleep is its read of stdin.
bool sleeps_as(pid_t pid, const std::string &name) {
    std::string stat;
    try {
        stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    } catch (const std::runtime_error &) {
        return false;
    }
    // "pid (name) state ...", where the name may hold parentheses itself.
    const std::string::size_type open = stat.find('(');
    const std::string::size_type close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos ||
        close + 2 >= stat.size())
        return false;
    // For "412 (quimo-cup) S 1" the parentheses are at 4 and 14, the name between them has 9
    // characters, and the state is at 16. Comparing the name rules out the time between fork and
    // exec, when the child still bears the test's own name.
    return stat.substr(open + 1, close - open - 1) == name &&
           stat[close + 2] == 'S';
}

TEST_F(run, lost_output_is_reported_only_after_the_wait) {
    int in[2], err[2];
    // Close-on-exec keeps the child from carrying the test's ends into the program; move_fd makes
    // the copies that do stay open.
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    // The pointers in line lead into words, so words must stay unchanged until execve. Both are
    // built before the fork, which spares the child any allocation.
    std::vector<std::string> words{program};
    const std::vector<char *> line = launch_line(words);
    // The kernel names a process after the first 15 bytes of its file's name.
    const std::string started = line[0];
    // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // taken.
    const std::string name = started.substr(started.rfind('/') + 1, 15);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        // _exit skips the exit handlers and stdio buffers copied from the test process. Its 127
        // differs from the status 1 expected below, so a failed start cannot pass for a reported
        // one.
        if (full < 0 || !move_fd(full, 1) || !move_fd(in[0], 0) ||
            !move_fd(err[1], 2))
            _exit(127);
        execve(line[0], line.data(), environ);
        _exit(127);
    }
    // If the test kept err[1], it would itself count as a writer and the read loop below would
    // never reach end of file.
    close(in[0]);
    close(err[1]);

    bool waiting = false;
    // 1000 tries with 10 ms between them allow at least 10 seconds for a slow start.
    for (int tries = 0; tries < 1000 && !waiting; ++tries) {
        waiting = sleeps_as(pid, name);
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(waiting) << "never came to wait for its input";
    // Its lines are lost by now; the complaint has to wait for the read.
    pollfd ready{err[0], POLLIN, 0};
    // poll returns 0 only when the 100 ms pass with neither data nor a hang-up, so an early exit
    // fails here too.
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

// Returns the announcement line, newline included, of a run in second.
std::string line_of(std::time_t second) {
    // The announcement comes last, so the search runs from the end. Without the word, substr would
    // throw std::out_of_range.
    const std::string output = expected_output(second);
    return output.substr(output.rfind("Spieler "));
}

// A run held up before its banner, on a full pipe, must draw the second it
// wrote its banner in, as a replay of that second does.
TEST_F(run, draws_the_second_its_banner_went_out_in) {
    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 5) << "the run never ended in the second it was freed";
        int out[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        // Filled to the last byte, the pipe takes not even the banner.
        const int flags = fcntl(out[1], F_GETFL);
        // Without O_NONBLOCK the write that finds the pipe full would block the test forever; with
        // it, write fails and the loop moves on.
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags | O_NONBLOCK), 0);
        std::size_t filler = 0;
        const char block[4096] = {};
        // A pipe takes a 4096-byte block whole or not at all here, so single bytes then fill
        // whatever gap is left.
        for (std::size_t size : {sizeof block, std::size_t{1}}) {
            ssize_t put = 0;
            while ((put = write(out[1], block, size)) > 0)
                filler += static_cast<std::size_t>(put);
        }
        // The flag belongs to the open pipe and not to one descriptor, so the child would inherit
        // it and its write would fail instead of waiting.
        ASSERT_EQ(fcntl(out[1], F_SETFL, flags), 0);

        std::vector<std::string> words{program};
        const std::vector<char *> line = launch_line(words);
        const std::string started = line[0];
        const std::string name = started.substr(started.rfind('/') + 1, 15);
        // Taken before the fork, so that no second the program could have read is older than
        // start.
        const std::time_t start = std::time(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Reading /dev/null ends at once, which leaves the full pipe as the place where the
            // program is held.
            const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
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
        EXPECT_TRUE(waiting) << "never came to wait for the pipe";
        const std::time_t held = std::time(nullptr);

        // The pipe is drained in a later second that draws another pairing
        // than every second the run may have seen before.
        std::vector<std::string> seen;
        for (std::time_t second = start; second <= held; ++second)
            seen.push_back(line_of(second));
        // If start is 100 and held is 101, seen has the lines of both; freed begins at 102 and
        // moves on to 103 if 102 draws one of them again. A program that read the clock too early
        // then shows a line that differs from the replay's.
        std::time_t freed = held + 1;
        while (std::find(seen.begin(), seen.end(), line_of(freed)) !=
               seen.end())
            ++freed;
        while (std::time(nullptr) < freed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::time_t drained = std::time(nullptr);
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        // The first reads make room for the banner and so release the program; the loop ends when
        // it exits and the last write end closes.
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        const std::time_t ended = std::time(nullptr);
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // If the clock ticked while draining, the banner's second is uncertain. The test may also
        // have woken later than freed, in a second whose line was seen before. The child is reaped
        // and the pipe closed by now, so a new try starts afresh.
        if (drained != ended ||
            std::find(seen.begin(), seen.end(), line_of(drained)) != seen.end())
            continue;

        child_setup replay_setup;
        replay_setup.args = {std::to_string(drained)};
        const child_result replayed =
            run_child(QUIMO_CUP_REPLAY_PATH, replay_setup);
        ASSERT_EQ(exit_code(replayed), 0) << replayed.err;
        // The text starts with the filler bytes; this check keeps substr below from throwing if
        // fewer came back.
        ASSERT_GE(text.size(), filler);
        EXPECT_EQ(text.substr(filler),
                  "Grendac Zufallsgenerator fuer den Quimo-Cup\n\n" +
                      replayed.out);
        return;
    }
}

TEST_F(run, closed_pipe_ends_the_run_through_sigpipe) {
    child_setup setup;
    setup.out = output_to::broken_pipe;
    const child_result result = run_child(program, setup);
    // WTERMSIG means something only for a child that a signal ended, hence the ASSERT before it.
    ASSERT_TRUE(WIFSIGNALED(result.wait_status));
    EXPECT_EQ(WTERMSIG(result.wait_status), SIGPIPE);
    EXPECT_EQ(result.err, "");
}

// C stdio buffers a pipe fully by default, so lines left unflushed until exit would never arrive
// while stdin is open, and the poll below would time out.
TEST_F(run, shows_all_lines_through_a_pipe_before_it_waits) {
    int in[2], out[2];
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
    // A read may return any part of the output, so the newlines are counted over all that has
    // arrived. The blank second line counts as well.
    while (std::count(text.begin(), text.end(), '\n') < 3) {
        pollfd ready{out[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "lines missing: " << text;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        ASSERT_GT(got, 0) << "output ended early: " << text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator", 0), 0u);

    // This closes the last write end, so the program's read meets end of file and it can finish.
    // The read of one byte then waits for its exit and shows that nothing more was written.
    close(in[1]);
    char rest;
    EXPECT_EQ(read(out[0], &rest, 1), 0);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
