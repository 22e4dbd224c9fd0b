#include "child_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Messages and output go out in whole lines, so that runs writing to one
// pipe side by side, as under xargs -P, never mix parts of their lines. A
// packet socket keeps each write apart, which only POSIX has.

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string lost_output_line =
    "quimo-cup-replay: Ausgabe konnte nicht geschrieben werden\n";

TEST(whole_writes, every_message_goes_to_stderr_in_one_write) {
    const struct {
        std::string program;
        std::vector<std::string> args;
        bool full_output;
        std::string message;
    } table[] = {
        {replay, {}, false, "quimo-cup-replay: keine Sekundenzahl"},
        {replay,
         {std::string(100000, 'a')},
         false,
         "quimo-cup-replay: ungueltige Sekundenzahl \"aaaa"},
        {replay,
         {"--tally", "5", "4"},
         false,
         "quimo-cup-replay: ungueltiger Bereich"},
        {replay, {"42"}, true, lost_output_line},
        {QUIMO_CUP_PATH,
         {},
         true,
         "quimo-cup: Ausgabe konnte nicht geschrieben werden\n"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.message);
        child_setup setup;
        setup.args = row.args;
        setup.err_writes = true;
        if (row.full_output) {
            setup.out = output_to::file;
            setup.out_path = "/dev/full";
        }
        const child_result result = run_child(row.program, setup);
        ASSERT_EQ(result.err_writes.size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind(row.message, 0), 0u) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
    }
}

// Output goes out in writes of whole lines, each as full as 4096 bytes
// allow, so that runs writing to one pipe side by side never mix lines.
TEST(whole_writes, writes_whole_lines_gathered_up_to_4096_bytes) {
    std::vector<std::string> day;
    for (int second = 0; second < 3000; ++second)
        day.push_back(std::to_string(1797724800 + second));
    const std::vector<std::string> table[] = {
        day, {"--help"}, {"--tally", "1797724800", "1797811199"}, {"42"}};
    for (const std::vector<std::string> &args : table) {
        SCOPED_TRACE(args[0]);
        child_setup setup;
        setup.args = args;
        setup.out = output_to::packets;
        const child_result result = run_child(replay, setup);
        ASSERT_EQ(exit_code(result), 0) << result.err;
        EXPECT_EQ(result.out, run_with_args(replay, args).out);
        ASSERT_FALSE(result.out_writes.empty());
        for (std::size_t i = 0; i < result.out_writes.size(); ++i) {
            const std::string &packet = result.out_writes[i];
            SCOPED_TRACE(i);
            EXPECT_LE(packet.size(), 4096u);
            EXPECT_EQ(packet.back(), '\n') << "a line straddles two writes";
            if (i + 1 < result.out_writes.size()) {
                const std::string &next = result.out_writes[i + 1];
                EXPECT_GT(packet.size() + next.find('\n') + 1, 4096u)
                    << "the next line would have fitted";
            }
        }
    }
}

} // namespace
