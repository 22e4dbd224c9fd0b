#include "child_process_linux.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;

struct terminal_run {
    std::string screen; // what the terminal showed, CR LF as it shows them
    std::string piped;  // stdout, when it went to a pipe
    int status = -1;
};

std::string read_to_end(int from) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Runs the replay in TZ=zone with stderr a terminal and stdout the terminal
// too, or a pipe.
terminal_run run_in_terminal(const std::string &zone,
                             const std::vector<std::string> &args,
                             bool stdout_to_pipe) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = {"TZ=" + zone};
    setup.terminal.used = true;
    setup.out = stdout_to_pipe ? output_to::pipe : output_to::terminal;
    started_child child = start_child(replay, setup);
    terminal_run run;
    // The terminal's side reports an error once the child has closed it.
    run.screen = read_to_end(child.terminal);
    if (stdout_to_pipe)
        run.piped = read_to_end(child.from_stdout);
    const int status = wait_child(child);
    close(child.terminal);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The line that tells which moment a local date-time became.
std::string moment_line(const std::string &given, const std::string &local,
                        std::uint64_t second) {
    return "quimo-cup-replay: \"" + given + "\" ist Ortszeit " + local +
           ", Sekunde " + std::to_string(second) + "\r\n";
}

// A local date-time is shown as the moment it became, on stderr when it is
// a terminal, so that a zone taken wrongly is in sight; stdout stays as
// scripts know it.
TEST(moment_line, shows_each_local_date_time_as_its_moment_on_a_terminal) {
    const std::string brisvak = "Spieler Brisvak spielt auf Rasen\r\n";
    const struct {
        const char *zone;
        std::vector<std::string> args;
        std::string screen;
    } table[] = {
        {"Europe/Berlin",
         {"2026-12-20 20:15:00"},
         moment_line("2026-12-20 20:15:00", "2026-12-20T20:15:00+01:00",
                     1797794100) +
             brisvak},
        {"Europe/Berlin",
         {"20.12.2026 20:15", "42"},
         moment_line("20.12.2026 20:15", "2026-12-20T20:15:00+01:00",
                     1797794100) +
             brisvak + "Spieler Hesk spielt auf Rasen\r\n"},
        {"America/New_York",
         {"2026-11-01T01:30:00-04:00", "2026-03-08T03:00"},
         moment_line("2026-03-08T03:00", "2026-03-08T03:00:00-04:00",
                     1772953200) +
             announcement_of(1793511000) + "\r\n" +
             announcement_of(1772953200) + "\r\n"},
        {"UTC",
         {"--tally", "1970-01-01T00:00", "1"},
         moment_line("1970-01-01T00:00", "1970-01-01T00:00:00+00:00", 0)},
        // Seconds and date-times at an offset need no zone and no line.
        {"Europe/Berlin",
         {"1797794100", "2026-12-20T19:15:00Z"},
         brisvak + brisvak},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.args[0]);
        const terminal_run run = run_in_terminal(row.zone, row.args, false);
        EXPECT_EQ(run.status, 0);
        if (row.args[0] == "--tally")
            EXPECT_EQ(run.screen.rfind(row.screen, 0), 0u) << run.screen;
        else
            EXPECT_EQ(run.screen, row.screen);
    }

    // With stdout a pipe, as in "| head", the terminal shows the line alone.
    const terminal_run piped =
        run_in_terminal("Europe/Berlin", {"--list", "2026-12-20T20:15"}, true);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.screen,
              moment_line("2026-12-20T20:15", "2026-12-20T20:15:00+01:00",
                          1797794100));
    EXPECT_EQ(piped.piped.rfind("1797794100\t2026-12-20T20:15:00+01:00\t" +
                                    std::string("Spieler Brisvak spielt auf "
                                                "Rasen\n"),
                                0),
              0u)
        << piped.piped;
}

// Not a terminal: stderr stays empty, as scripts expect.
TEST(moment_line, says_nothing_on_stderr_that_is_no_terminal) {
    child_setup setup;
    setup.args = {"2026-12-20 20:15:00"};
    setup.extra_env = {"TZ=Europe/Berlin"};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(result.out, "Spieler Brisvak spielt auf Rasen\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

} // namespace
