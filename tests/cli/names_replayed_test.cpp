/*
 * Replays the seconds of every_entry in a single run and expects their lines on stdout in argument
 * order, each with the system's line end, and nothing on stderr.
 */
#include "child_process.hpp"
#include "every_entry.hpp"
#include "system_cases.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(every_entry, is_replayed_as_written) {
    child_setup setup;
    std::string expected;
    for (const auto &row : every_entry) {
        setup.args.push_back(std::to_string(row.second));
        expected += row.line + std::string(line_end);
    }
    const child_result result = run_child(QUIMO_CUP_REPLAY_PATH, setup);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

} // namespace
