/*
 * Crosses the ways of losing stdout with four command lines over both programs, and expects status
 * 1 and the same complaint from each pair, prefixed with the name of the program that ran.
 */
#include "child_process.hpp"
#include "run_output.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Output that cannot be written ends either program with status 1 and one
// line on stderr, whatever it was to print.
TEST(lost_output, ends_with_status_1_and_says_so) {
    // A copy, so that the closed stdout can be added without changing the shared list.
    std::vector<lost_output> ways = lost_outputs;
    ways.push_back({"closed stdout", output_to::closed, "", false});
    const struct {
        std::string program;
        std::vector<std::string> args;
        // The prefix expected on stderr, kept apart from program, which is the path to start.
        std::string name;
    } runs[] = {
        {QUIMO_CUP_PATH, {}, "quimo-cup"},
        {QUIMO_CUP_REPLAY_PATH, {"42"}, "quimo-cup-replay"},
        {QUIMO_CUP_REPLAY_PATH, {"--help"}, "quimo-cup-replay"},
        {QUIMO_CUP_REPLAY_PATH, {"--version"}, "quimo-cup-replay"},
    };
    for (const lost_output &way : ways) {
        for (const auto &run : runs) {
            // Names the failing pair, for example "quimo-cup-replay --help, closed stdout".
            SCOPED_TRACE(run.name +
                         (run.args.empty() ? "" : " " + run.args[0]) + ", " +
                         way.what);
            // Built anew for each pair, so no setting carries over from the run before.
            child_setup setup;
            setup.args = run.args;
            setup.out = way.out;
            setup.out_path = way.path;
            setup.ignore_sigpipe = way.ignore_sigpipe;
            const child_result result = run_child(run.program, setup);
            EXPECT_EQ(exit_code(result), 1);
            EXPECT_EQ(result.err,
                      with_line_ends(run.name +
                                     ": Ausgabe konnte nicht geschrieben "
                                     "werden\n"));
        }
    }
}

} // namespace
