/*
 * Runs the replay as a child process and checks what a caller can see: the text on both streams,
 * the exit status and, in the last two tests, how the text is split into writes. Arguments go
 * through a child_setup into run_child, which hands back a child_result to compare. Status 0
 * stands for success, 1 for output that could not be written and 2 for refused arguments. One test
 * also runs the quimo-cup program itself and expects the replay of that second to repeat its
 * announcement.
 */
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";
const std::string lost_output_line =
    "quimo-cup-replay: Ausgabe konnte nicht geschrieben werden\n";

// For runs that need nothing but arguments. Tests that redirect a stream or record single writes
// fill in a child_setup themselves.
child_result run_replay(const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    return run_child(replay, setup);
}

TEST(replay, prints_the_announcement_of_each_second_in_order) {
    // 0042 has to be read as decimal 42; read as octal it would be 34. 4294967338 is 2^32 + 42 and
    // so repeats the line of 42. The last row is 2^63 - 1, the largest second that is accepted.
    const struct {
        const char *seconds;
        const char *line;
    } table[] = {
        {"0", "Spieler Hesk spielt auf Sand"},
        {"1", "Spieler Hesk spielt auf Sand"},
        {"2", "Spieler Dunfo spielt auf Sand"},
        {"42", "Spieler Hesk spielt auf Rasen"},
        {"100", "Spieler Pelkavy spielt auf Sand"},
        {"0042", "Spieler Hesk spielt auf Rasen"},
        {"1797760800", "Spieler Pelkavy spielt auf Rasen"},
        // Past 2^32 the second wraps onto the seed.
        {"4294967296", "Spieler Hesk spielt auf Sand"},
        {"4294967298", "Spieler Dunfo spielt auf Sand"},
        {"4294967338", "Spieler Hesk spielt auf Rasen"},
        {"4294967396", "Spieler Pelkavy spielt auf Sand"},
        // Bit 31 of the seed never reaches an output: 2^31 + 100 draws as 100.
        {"2147483748", "Spieler Pelkavy spielt auf Sand"},
        {"9223372036854775807", "Spieler Brisvak spielt auf Hard"},
    };
    // All rows go into a single run, so the comparison also covers the order of the lines and
    // shows that one second leaves nothing behind that changes the next.
    std::vector<std::string> args;
    std::string expected;
    for (const auto &row : table) {
        args.emplace_back(row.seconds);
        expected += std::string(row.line) + "\n";
    }
    const child_result result = run_replay(args);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

TEST(replay, agrees_with_a_run_of_quimo_cup) {
    child_result run;
    // The second has to be known exactly, because it is the seed: a run that crossed into the next
    // second could announce another pairing than the replay.
    const std::time_t second =
        run_within_one_second(QUIMO_CUP_PATH, child_setup{}, run);
    // The announcement is the last thing the run prints, so the search goes backwards and the text
    // from there to the end is compared, newline included. The check for npos must come first,
    // since substr would throw on it.
    const std::string::size_type last = run.out.rfind("Spieler ");
    ASSERT_NE(last, std::string::npos) << run.out;

    const child_result replayed = run_replay({std::to_string(second)});
    EXPECT_EQ(replayed.out, run.out.substr(last));
    EXPECT_EQ(exit_code(replayed), 0);
}

TEST(replay, refuses_bad_arguments_before_printing_anything) {
    const std::string bad = "quimo-cup-replay: ungueltige Sekundenzahl ";
    const std::string digits_only = ": erlaubt sind nur die Ziffern 0 bis 9";
    const std::string too_large = ": sie ist groesser als 9223372036854775807";
    const std::string two_bounds =
        "quimo-cup-replay: --tally braucht genau zwei Sekundenzahlen, VON und "
        "BIS";
    // Each row gives the arguments and the first line of the message, without its newline. The
    // rows with several arguments show that one bad value refuses the whole run, even behind good
    // ones, and that --tally counts as an option only in first place: after a 0 it is read as a
    // number and refused.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } table[] = {
        {{}, "quimo-cup-replay: keine Sekundenzahl angegeben"},
        {{""}, bad + "\"\": sie ist leer"},
        {{"-1"}, bad + "\"-1\"" + digits_only},
        {{"+1"}, bad + "\"+1\"" + digits_only},
        {{" 1"}, bad + "\" 1\"" + digits_only},
        {{"1 "}, bad + "\"1 \"" + digits_only},
        {{"abc"}, bad + "\"abc\"" + digits_only},
        {{"0x10"}, bad + "\"0x10\"" + digits_only},
        {{"1e3"}, bad + "\"1e3\"" + digits_only},
        {{"12a"}, bad + "\"12a\"" + digits_only},
        {{"1.5"}, bad + "\"1.5\"" + digits_only},
        {{"12:30"}, bad + "\"12:30\"" + digits_only},
        {{"1/2"}, bad + "\"1/2\"" + digits_only},
        // Bytes that would be ambiguous or invisible between the quotes are
        // spelled out.
        {{"\""}, bad + "\"\\x22\"" + digits_only},
        {{"\\"}, bad + "\"\\x5c\"" + digits_only},
        {{"\x7f"}, bad + "\"\\x7f\"" + digits_only},
        {{"\xe2\x91\xa0"}, bad + "\"\\xe2\\x91\\xa0\"" + digits_only},
        {{"9223372036854775808"}, bad + "\"9223372036854775808\"" + too_large},
        {{"18446744073709551616"},
         bad + "\"18446744073709551616\"" + too_large},
        {{"5", "42", "x"}, bad + "\"x\"" + digits_only},
        // Up to 64 bytes an argument is shown whole; a longer one is shown
        // cut to 64, with its length.
        {{std::string(62, '7') + "x"},
         bad + "\"" + std::string(62, '7') + "x\"" + digits_only},
        {{std::string(63, '7') + "x"},
         bad + "\"" + std::string(63, '7') + "x\"" + digits_only},
        {{std::string(64, '7') + "x"},
         bad + "\"" + std::string(64, '7') + "\"... (65 Bytes)" + digits_only},
        {{std::string(100000, '7') + "x"},
         bad + "\"" + std::string(64, '7') + "\"... (100001 Bytes)" +
             digits_only},
        {{std::string(70, '\t')},
         bad + "\"" +
             [] {
                 // The limit of 64 counts bytes of the argument, not characters shown: 64 of the
                 // 70 tabs appear, each spelled out in four characters, which makes 256. The
                 // length in brackets is again that of the argument. In the rows above with 64 or
                 // more sevens, the x is cut off but still decides the reason, so a wrong
                 // character is reported ahead of a number that is too large.
                 std::string tabs;
                 for (int i = 0; i < 64; ++i)
                     tabs += "\\x09";
                 return tabs;
             }() +
             "\"... (70 Bytes)" + digits_only},
        {{"--tally"}, two_bounds},
        {{"--tally", "5"}, two_bounds},
        {{"--tally", "1", "2", "3"}, two_bounds},
        {{"--tally", "5", "4"},
         "quimo-cup-replay: ungueltiger Bereich \"5\" bis \"4\": VON ist "
         "groesser als BIS"},
        {{"--tally", "9223372036854775807", "0"},
         "quimo-cup-replay: ungueltiger Bereich \"9223372036854775807\" bis "
         "\"0\": VON ist groesser als BIS"},
        {{"--tally", "x", "5"}, bad + "\"x\"" + digits_only},
        {{"--tally", "0", "-1"}, bad + "\"-1\"" + digits_only},
        {{"--tally", "0", "9223372036854775808"},
         bad + "\"9223372036854775808\"" + too_large},
        {{"--tally", "", "5"}, bad + "\"\": sie ist leer"},
        {{"0", "--tally", "0", "5"}, bad + "\"--tally\"" + digits_only},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.line);
        const child_result result = run_replay(row.args);
        // The empty standard output matters as much as the status: for 5 42 x, the lines of 5 and
        // 42 must not appear before the refusal.
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, row.line + "\n" + usage_line);
    }
}

TEST(replay, help_shows_how_to_get_the_seconds) {
    // The second case shows that --help is also heeded behind a number, and that the number is
    // then not replayed.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"},
          std::vector<std::string>{"42", "--help"}}) {
        const child_result result = run_replay(args);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.out.rfind("Aufruf: quimo-cup-replay ZEIT", 0), 0u);
        // The local time first, then the seconds, in local time and UTC.
        const auto local =
            result.out.find("\n  quimo-cup-replay '2026-12-20 20:15:00'\n");
        // The newline and two spaces in front and the newline behind tie each search to a whole
        // indented line, so a mention within a sentence does not count.
        const auto list = result.out.find(
            "\n  quimo-cup-replay --list 2026-12-20T20:15 2026-12-20T20:16\n");
        const auto date =
            result.out.find("\n  date -d '2026-12-20 20:15:00' +%s\n");
        const auto date_utc =
            result.out.find("\n  date -u -d '2026-12-20 10:00:00' +%s\n");
        // A text that is not found gives npos, the largest value, so each comparison also fails
        // when its left side is missing. Only date_utc is never on the left, which is why it needs
        // a check of its own below.
        EXPECT_LT(local, list) << result.out;
        EXPECT_LT(list, date) << result.out;
        EXPECT_LT(date, date_utc) << result.out;
        EXPECT_NE(date_utc, std::string::npos) << result.out;
        EXPECT_NE(result.out.find("60 Sekunden"), std::string::npos)
            << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST(replay, version_names_the_program_and_the_project_version) {
    // The x would be refused as a number, so the second case shows that --version is found before
    // the other arguments are judged.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--version"},
          std::vector<std::string>{"42", "x", "--version"}}) {
        const child_result result = run_replay(args);
        // QUIMO_CUP_VERSION has to be a string literal, as it is joined to its neighbours at
        // compile time.
        EXPECT_EQ(result.out, "quimo-cup-replay " QUIMO_CUP_VERSION "\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

TEST(replay, lost_output_ends_with_status_1_and_says_so) {
    // Covers announcements as well as both informational texts, so that none of them can lose its
    // output and still report success.
    for (const char *argument : {"42", "--help", "--version"}) {
        child_setup setup;
        setup.args = {argument};
        setup.out = output_to::file;
        // Linux refuses every write to this device with "no space left", while opening it
        // succeeds. The failure therefore shows up only once the output is written.
        setup.out_path = "/dev/full";
        const child_result result = run_child(replay, setup);
        EXPECT_EQ(exit_code(result), 1) << argument;
        EXPECT_EQ(result.err, lost_output_line);
    }
}

// Runs side by side, as under xargs -P, must not mix parts of their lines.
TEST(replay, every_message_goes_to_stderr_in_one_write) {
    // message is only the start of what is expected, which keeps the rows short. The argument of
    // 100000 letters tests that even a very long input does not split the message, and the
    // full_output rows provoke the message about lost output.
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
        // Asks for the writes to standard error to be recorded one by one; the joined text in err
        // could not show where one ended.
        setup.err_writes = true;
        if (row.full_output) {
            setup.out = output_to::file;
            setup.out_path = "/dev/full";
        }
        const child_result result = run_child(row.program, setup);
        // Stops the test if there is no message or more than one write, as the last check reads
        // the final character of err and needs it to exist.
        ASSERT_EQ(result.err_writes.size(), 1u) << result.err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(result.err.rfind(row.message, 0), 0u) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
    }
}

} // namespace

namespace {

// Output goes out in writes of whole lines, each as full as 4096 bytes
// allow, so that runs writing to one pipe side by side never mix lines.
TEST(replay, writes_whole_lines_gathered_up_to_4096_bytes) {
    // Lines of about 30 bytes make some 90000 bytes for 3000 seconds, which is enough to fill more
    // than 20 writes.
    std::vector<std::string> day;
    for (int second = 0; second < 3000; ++second)
        day.push_back(std::to_string(1797724800 + second));
    // The tally covers one whole UTC day, both ends included: 1797724800 + 86399 = 1797811199. The
    // single 42 is the case of output that fills only a small part of one write.
    const std::vector<std::string> table[] = {
        day, {"--help"}, {"--tally", "1797724800", "1797811199"}, {"42"}};
    for (const std::vector<std::string> &args : table) {
        SCOPED_TRACE(args[0]);
        child_setup setup;
        setup.args = args;
        setup.out = output_to::packets;
        const child_result result = run_child(replay, setup);
        ASSERT_EQ(exit_code(result), 0) << result.err;
        // The same arguments give the same text, so an ordinary run serves as the reference:
        // gathering lines into writes must not drop, repeat or reorder any.
        EXPECT_EQ(result.out, run_replay(args).out);
        ASSERT_FALSE(result.out_writes.empty());
        for (std::size_t i = 0; i < result.out_writes.size(); ++i) {
            const std::string &packet = result.out_writes[i];
            SCOPED_TRACE(i);
            // Linux keeps a write to a pipe in one piece up to 4096 bytes. A larger one could be
            // interleaved with the output of another process.
            EXPECT_LE(packet.size(), 4096u);
            EXPECT_EQ(packet.back(), '\n') << "a line straddles two writes";
            // The last write has no successor and may be of any length up to the limit.
            if (i + 1 < result.out_writes.size()) {
                const std::string &next = result.out_writes[i + 1];
                // find('\n') + 1 is the length of the next line with its newline. After a write of
                // 4080 bytes a line of 29 would reach 4109 and rightly waits; after one of 4060 it
                // would end at 4089, so leaving it for the next write fails the test.
                EXPECT_GT(packet.size() + next.find('\n') + 1, 4096u)
                    << "the next line would have fitted";
            }
        }
    }
}

} // namespace
