#include "child_process.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// Once a write to stdout has failed, nothing more goes there: the output is
// then what came before the failure, never with a gap in it. A shim loaded into
// the program fails one of its writes on purpose, as a disk or a device may,
// and notes every write it made.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string shim = QUIMO_FAILING_WRITE_PATH;

TEST(failed_write, nothing_goes_out_after_the_first_failed_write) {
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
    // Removed on every way out of the test, a failed assertion's too.
    const struct temp_folder {
        std::string path = make_temp_folder();
        ~temp_folder() {
            remove_temp_folder(path, {"writes"});
        }
    } temp;
    const std::string &folder = temp.path;
    const std::string log = folder + "/writes";
    for (const auto &row : table) {
        SCOPED_TRACE(row.name + " " + (row.args.empty() ? "" : row.args[0]) +
                     ", write " + std::to_string(row.failing_write));
        const child_result whole = run_with_args(row.program, row.args);
        ASSERT_EQ(exit_code(whole), 0);

        std::remove(log.c_str());
        child_setup setup;
        setup.args = row.args;
        setup.extra_env = {"LD_PRELOAD=" + shim, "QUIMO_WRITE_LOG=" + log,
                           "QUIMO_FAILING_WRITE=" +
                               std::to_string(row.failing_write)};
        const child_result result = run_child(row.program, setup);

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
        int made = 0;
        while (std::getline(writes, line)) {
            ++made;
            const bool to_stdout = line == "1" || line == "1 failed";
            if (failed != 0 && to_stdout)
                ++to_stdout_after;
            if (line.size() > 7 &&
                line.compare(line.size() - 7, 7, " failed") == 0)
                ++failed;
        }
        EXPECT_GE(made, row.failing_write) << "the shim saw too few writes";
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(to_stdout_after, 0) << "wrote on after the failed write";
    }
}

} // namespace
