#include "child_process_linux.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

// Ctrl-C during a tally: the terminal echoes "^C" where the progress line
// ends, then the program wipes the line and ends. Nothing of the line may
// stay, and the echo must not wrap onto a row of its own, at any width.

namespace {

// A terminal's screen of width columns, as far as the progress line needs:
// printable characters, carriage return and line feed. A character in the
// last column either wraps the cursor at once (eager) or leaves it there
// until the next character comes, which then goes to the next row first (as
// xterm and tmux do).
struct screen {
    unsigned width;
    bool eager;
    std::vector<std::string> rows{std::string()};
    std::size_t row = 0;
    unsigned column = 0;
    bool wrap_pending = false;

    void next_row() {
        ++row;
        if (row == rows.size())
            rows.emplace_back();
        column = 0;
    }

    void show(const std::string &text) {
        for (const char c : text) {
            if (c == '\r') {
                column = 0;
                wrap_pending = false;
            } else if (c == '\n') {
                next_row();
                wrap_pending = false;
            } else if (c >= ' ') {
                if (wrap_pending)
                    next_row();
                wrap_pending = false;
                std::string &line = rows[row];
                if (line.size() <= column)
                    line.resize(column + 1, ' ');
                line[column] = c;
                if (column + 1 < width)
                    ++column;
                else if (eager)
                    next_row();
                else
                    wrap_pending = true;
            }
        }
    }

    // The rows that show anything, without their trailing blanks, each
    // ended by '|'.
    std::string seen() const {
        std::string text;
        for (const std::string &line : rows) {
            const std::string::size_type end = line.find_last_not_of(' ');
            if (end != std::string::npos)
                text += line.substr(0, end + 1) + "|";
        }
        return text;
    }
};

struct terminal_run {
    unsigned width;
    const char *range;
    started_child child;
    std::string output;
    bool ended;
};

// Reads what the program wrote to its terminal within wait_ms.
void read_output(terminal_run &run, int wait_ms) {
    pollfd ready{run.child.terminal, POLLIN, 0};
    while (!run.ended && poll(&ready, 1, wait_ms) > 0) {
        char buffer[512];
        const ssize_t got = read(run.child.terminal, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            run.ended = true; // EIO: the program's side has closed
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(got));
        wait_ms = 0;
    }
}

bool shows_progress(const terminal_run &run) {
    screen shown{run.width, false};
    shown.show(run.output);
    return shown.seen().find('%') != std::string::npos;
}

// The percentage the line last showed, or -1.
int shown_percent(const terminal_run &run) {
    const std::string::size_type sign = run.output.rfind(" %");
    if (sign == std::string::npos)
        return -1;
    std::string::size_type digits = sign;
    while (digits > 0 && run.output[digits - 1] >= '0' &&
           run.output[digits - 1] <= '9')
        --digits;
    return digits == sign ? -1 : std::stoi(run.output.substr(digits));
}

TEST(progress_line, ctrl_c_leaves_at_most_its_echo_at_every_width) {
    // Widest first: by the time the narrow ones get the key, they have
    // counted long enough to show a line, had they one to show.
    std::vector<unsigned> widths{200, 120, 80, 79};
    for (unsigned width = 40; width >= 1; --width)
        widths.push_back(width);
    // All runs share one processor: a tally that takes them all would make
    // the test cost their number in processor time.
    const int processor = sched_getcpu();
    // A shell starts a command with the interrupts at their defaults.
    signal(SIGINT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // The whole range shows some 0 % when the key comes; the smaller one
    // gets it at 10 % or more, where the line has two digits, unless that
    // takes seconds (under an emulator).
    const char *const whole_range = "9223372036854775807";
    const char *const ranges[] = {whole_range, "134217727"};
    std::vector<terminal_run> runs;
    for (const char *range : ranges) {
        for (const unsigned width : widths) {
            child_setup setup;
            setup.args = {"--tally", "0", range};
            setup.terminal.used = true;
            setup.terminal.columns = static_cast<unsigned short>(width);
            setup.out = output_to::terminal;
            setup.processors = {
                processor >= 0 ? static_cast<unsigned>(processor) : 0u};
            runs.push_back({width, range,
                            start_child(QUIMO_CUP_REPLAY_PATH, setup), "",
                            false});
        }
    }

    // "100 %", the shortest line, the two columns of the echo and the last
    // column that nothing may write: from 8 columns on, the line shows.
    // The terminal's own interrupt key then comes, as a user presses it.
    // The terminal drops what it holds for the screen at an interrupt: all
    // of that is read first, as a terminal reads it at once.
    const auto started = std::chrono::steady_clock::now();
    const auto waited = [&started](int seconds) {
        return std::chrono::steady_clock::now() - started >=
               std::chrono::seconds(seconds);
    };
    for (terminal_run &run : runs) {
        while (
            run.width >= 8 && !run.ended && !waited(30) &&
            (!shows_progress(run) || (run.range != whole_range &&
                                      shown_percent(run) < 10 && !waited(3))))
            read_output(run, 50);
        EXPECT_TRUE(run.width < 8 || shows_progress(run))
            << run.width << " columns, to " << run.range
            << ": no progress line, only \"" << run.output << "\"";
        read_output(run, 0);
        ASSERT_EQ(write(run.child.terminal, "\x03", 1), 1);
    }
    for (terminal_run &run : runs) {
        for (int tries = 0; tries < 3 && !run.ended; ++tries)
            read_output(run, 10000);
        const int status = wait_child(run.child, 10000);
        close(run.child.terminal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
            << run.width << " columns, to " << run.range << ": status "
            << status;
        for (const bool eager : {false, true}) {
            screen shown{run.width, eager};
            shown.show(run.output);
            const std::string left = shown.seen();
            // One column is too narrow even for the echo alone.
            EXPECT_TRUE(left.empty() || left == "^C|" ||
                        (run.width == 1 && left == "^|C|"))
                << run.width << " columns, to " << run.range
                << (eager ? ", wrapping at the last column" : "")
                << ": the screen shows \"" << left << "\" after \""
                << run.output << "\"";
        }
    }
}

} // namespace
