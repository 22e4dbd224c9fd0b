/*
 * Makes strace fail one chosen write of a program and checks that the program sends nothing more
 * to stdout, reports the failure and exits with 1. Each row is run twice, first untouched for the
 * whole output, then under strace. What the second run put out must be a beginning of the first's,
 * and strace's log, rewritten by each run, must show no write to stdout after the failed one.
 */
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

// Once a write to stdout has failed, nothing more goes there: the output is
// then what came before the failure, never with a gap in it. strace fails
// one write of the program's on purpose, as a disk or a device may.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const char strace_path[] = "/usr/bin/strace";

TEST(failed_write, nothing_goes_out_after_the_first_failed_write) {
    ASSERT_EQ(access(strace_path, X_OK), 0)
        << "strace fails the writes: install the Debian package strace";
    std::vector<std::string> many_seconds;
    for (int second = 0; second < 300; ++second)
        many_seconds.push_back(std::to_string(1797724800 + second));
    const struct {
        std::string program;
        std::vector<std::string> args;
        int failing_write; // counted from 1
        std::string name;
    } table[] = {
        {replay, {"--list", "0", "100000"}, 2, "quimo-cup-replay"},
        {replay, {"--list", "0", "100000"}, 1, "quimo-cup-replay"},
        {replay, {"--tally", "0", "100000"}, 1, "quimo-cup-replay"},
        {replay, many_seconds, 1, "quimo-cup-replay"},
        {replay, {"--help"}, 1, "quimo-cup-replay"},
        {QUIMO_CUP_PATH, {}, 1, "quimo-cup"},
        {QUIMO_CUP_PATH, {}, 2, "quimo-cup"},
    };
    const std::string folder = make_temp_folder();
    const std::string log = folder + "/writes";
    for (const auto &row : table) {
        SCOPED_TRACE(row.name + " " + (row.args.empty() ? "" : row.args[0]) +
                     ", write " + std::to_string(row.failing_write));
        const child_result whole = run_with_args(row.program, row.args);
        ASSERT_EQ(exit_code(whole), 0);

        child_setup setup;
        // -f follows child processes, -s 0 leaves the written bytes out of the log, and -qq with
        // -o keeps strace's own words out of the stderr compared below. when=N fails the Nth write
        // alone and later ones would work, so a program that carried on would leave a gap.
        setup.args = {
            "-f",
            "-qq",
            "-s",
            "0",
            "-o",
            log,
            "-e",
            "trace=write",
            "-e",
            "inject=write:error=EIO:when=" + std::to_string(row.failing_write),
            "--",
            row.program};
        setup.args.insert(setup.args.end(), row.args.begin(), row.args.end());
        const child_result result = run_child(strace_path, setup);

        EXPECT_EQ(exit_code(result), 1);
        EXPECT_EQ(result.err,
                  row.name + ": Ausgabe konnte nicht geschrieben werden\n");
        // What went out is how the whole output starts, in whole lines.
        EXPECT_TRUE(whole.out.compare(0, result.out.size(), result.out) == 0)
            << "a gap in the first " << result.out.size() << " bytes";
        EXPECT_TRUE(result.out.empty() || result.out.back() == '\n');

        std::istringstream writes(read_file(log));
        std::string line;
        int failed = 0;
        int to_stdout_after = 0;
        while (std::getline(writes, line)) {
            const bool to_stdout = line.find("write(1,") != std::string::npos;
            // Checked before failed is raised, so that the failing write does not count as one
            // after it. The error message goes to stderr and does not match "write(1,".
            if (failed != 0 && to_stdout)
                ++to_stdout_after;
            if (line.find("(INJECTED)") != std::string::npos)
                ++failed;
        }
        // Zero would mean that the program made fewer writes than failing_write, and the row would
        // prove nothing.
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(to_stdout_after, 0) << "wrote on after the failed write";
    }
    remove_temp_folder(folder, {"writes"});
}

} // namespace
