#include "child_process_linux.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
constexpr std::uint64_t two_to_31 = std::uint64_t{1} << 31;
constexpr std::uint64_t two_to_32 = std::uint64_t{1} << 32;

using line_counts = std::map<std::string, std::uint64_t>;

child_result run_tally(std::uint64_t first, std::uint64_t last) {
    return run_with_args(
        replay, {"--tally", std::to_string(first), std::to_string(last)});
}

// Replays every second from first to last, one line each, and counts the
// announcements, the names ("Spieler X") and the courts ("auf Y").
line_counts replayed_and_counted(std::uint64_t first, std::uint64_t last) {
    line_counts counts;
    for (std::uint64_t from = first; from <= last; from += 20000) {
        std::vector<std::string> seconds;
        for (std::uint64_t second = from;
             second <= last && second < from + 20000; ++second)
            seconds.push_back(std::to_string(second));
        const child_result result = run_with_args(replay, seconds);
        EXPECT_EQ(exit_code(result), 0) << result.err;
        std::string::size_type start = 0;
        for (std::string::size_type end;
             (end = result.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = result.out.substr(start, end - start);
            const std::string::size_type plays = line.find(" spielt ");
            EXPECT_NE(plays, std::string::npos) << line;
            ++counts[line];
            ++counts[line.substr(0, plays)];
            ++counts[line.substr(plays + 8)];
        }
    }
    return counts;
}

// The share of count in total, in percent with four decimals, rounded half
// up; count * 2 * 10^6 must fit 64 bits.
std::string share_of(std::uint64_t count, std::uint64_t total) {
    const std::uint64_t share = (count * 2000000 + total) / (2 * total);
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIu64 ".%04" PRIu64, share / 10000,
                  share % 10000);
    return text;
}

// The table the tally prints for these counts of total seconds: the
// announcements by name and court, then the names, the courts, the total.
std::string table_of(const line_counts &counts, std::uint64_t total) {
    std::string pairings, names, courts;
    for (const auto &[text, count] : counts) {
        const std::string row = std::to_string(count) + "\t" +
                                share_of(count, total) + "\t" + text + "\n";
        if (text.find(" spielt ") != std::string::npos)
            pairings += row;
        else if (text.rfind("Spieler ", 0) == 0)
            names += row;
        else
            courts += row;
    }
    return "Anzahl\tProzent\tAuslosung\n" + pairings + names + courts +
           std::to_string(total) + "\t100.0000\tSekunden insgesamt\n";
}

struct table_row {
    std::uint64_t count;
    std::string share;
};

// Reads the rows of a tally's table back, by their text.
std::map<std::string, table_row> read_table(const std::string &table) {
    std::map<std::string, table_row> rows;
    std::string::size_type start = table.find('\n') + 1;
    for (std::string::size_type end;
         (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string row = table.substr(start, end - start);
        const std::string::size_type tab = row.find('\t');
        const std::string::size_type next = row.find('\t', tab + 1);
        rows[row.substr(next + 1)] = {std::stoull(row.substr(0, tab)),
                                      row.substr(tab + 1, next - tab - 1)};
    }
    return rows;
}

TEST(tally, equals_the_seconds_replayed_and_counted) {
    const struct {
        const char *what;
        std::uint64_t first, last;
    } table[] = {
        {"a day", 1797724800, 1797724800 + 86399},
        {"across 2^32", two_to_32 - 43200, two_to_32 + 43199},
        {"across 2^31", two_to_31 - 500, two_to_31 + 499},
        {"an odd number, off a block's start", 1797724801, 1797724801 + 86400},
        {"one second", 1797760800, 1797760800},
        {"the first second", 0, 0},
        {"the last second", 9223372036854775807u, 9223372036854775807u},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        const child_result result = run_tally(row.first, row.last);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out,
                  table_of(replayed_and_counted(row.first, row.last),
                           row.last - row.first + 1));
    }
}

// Every seed below 2^31 counts once per lap of 2^31 seconds in the range.
TEST(tally, ranges_past_2_to_the_31_seconds_count_whole_laps) {
    const child_result census = run_tally(0, two_to_31 - 1);
    ASSERT_EQ(exit_code(census), 0);
    EXPECT_EQ(census.err, "") << "progress shown where stderr is no terminal";
    const std::map<std::string, table_row> all = read_table(census.out);
    line_counts census_counts;
    for (const auto &[text, row] : all) {
        if (text != "Sekunden insgesamt")
            census_counts[text] = row.count;
    }
    // Known answers, counted once by other means.
    EXPECT_EQ(census_counts["auf Sand"], 715820052u);
    EXPECT_EQ(census_counts["auf Hard"], 715874343u);
    EXPECT_EQ(census_counts["auf Rasen"], 715789253u);
    EXPECT_EQ(census_counts["Spieler Quarnib"], 134263938u);
    EXPECT_EQ(census.out, table_of(census_counts, two_to_31));

    // One lap and ten seconds more, whose seeds lie inside the lap, or wrap
    // from 2^31 - 1 to 0.
    for (const std::uint64_t first : {std::uint64_t{100}, two_to_31 - 5}) {
        SCOPED_TRACE(first);
        line_counts expected = census_counts;
        for (const auto &[text, count] : replayed_and_counted(first, first + 9))
            expected[text] += count;
        const child_result result = run_tally(first, first + two_to_31 + 9);
        EXPECT_EQ(result.out, table_of(expected, two_to_31 + 10));
    }

    // A hundred laps, where every pairing counts past 2^32.
    line_counts hundred_laps;
    for (const auto &[text, count] : census_counts)
        hundred_laps[text] = 100 * count;
    EXPECT_EQ(run_tally(0, 100 * two_to_31 - 1).out,
              table_of(hundred_laps, 100 * two_to_31));

    // All seconds there are: 2^32 laps, the same shares.
    const child_result every = run_tally(0, 9223372036854775807u);
    std::map<std::string, table_row> expected;
    for (const auto &[text, row] : all)
        expected[text] = {row.count << 32, row.share};
    for (const auto &[text, row] : read_table(every.out)) {
        SCOPED_TRACE(text);
        ASSERT_EQ(expected.count(text), 1u);
        EXPECT_EQ(row.count, expected[text].count);
        EXPECT_EQ(row.share, expected[text].share);
    }
    EXPECT_EQ(read_table(every.out).size(), expected.size());
    EXPECT_NE(every.out.find("\n9223372036854775808\t100.0000\tSekunden"),
              std::string::npos);
}

// What a terminal of width columns shows after bytes: a printable byte goes
// at the cursor, which wraps to the next row once the last column is
// written (as the strictest terminals do); '\r' goes to the start of the
// row, '\n' to the next row.
std::vector<std::string> screen_after(const std::string &bytes,
                                      std::size_t width) {
    std::vector<std::string> rows(1, std::string(width, ' '));
    std::size_t row = 0;
    std::size_t column = 0;
    for (const char byte : bytes) {
        if (byte == '\r') {
            column = 0;
        } else if (byte == '\n' || column == width) {
            ++row;
            column = 0;
        }
        if (row == rows.size())
            rows.emplace_back(width, ' ');
        if (byte != '\r' && byte != '\n')
            rows[row][column++] = byte;
        if (column == width) {
            ++row;
            column = 0;
            if (row == rows.size())
                rows.emplace_back(width, ' ');
        }
    }
    return rows;
}

enum class interrupt { none, ctrl_c, sigterm };

struct terminal_run {
    std::string bytes; // all the terminal got
    int status;        // as waitpid gives it
};

// Runs the tally of first to last on one processor, with stdout at
// /dev/null and stderr on a terminal of width columns that does not echo;
// once a progress line shows, interrupts it as how says.
terminal_run tally_on_terminal(std::uint64_t first, std::uint64_t last,
                               unsigned short width, interrupt how) {
    const std::string from = std::to_string(first);
    const std::string to = std::to_string(last);
    child_setup setup;
    setup.args = {"--tally", from, to};
    setup.terminal.used = true;
    setup.terminal.columns = width;
    setup.terminal.raw = true;
    setup.out = output_to::file;
    setup.out_path = "/dev/null";
    // One processor, so that counting takes long enough for progress.
    const int processor = sched_getcpu();
    setup.processors = {processor >= 0 ? static_cast<unsigned>(processor) : 0};
    started_child child = start_child(replay, setup);
    const int master = child.terminal;
    const pid_t pid = child.pid;
    terminal_run run{"", 0};
    bool interrupted = false;
    for (;;) {
        if (!interrupted && how != interrupt::none &&
            run.bytes.find('%') != std::string::npos) {
            if (how == interrupt::ctrl_c)
                EXPECT_EQ(write(master, "\x03", 1), 1);
            else
                kill(pid, SIGTERM);
            interrupted = true;
        }
        char buffer[256];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) // EIO once the child's side is closed
            break;
        run.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(master);
    run.status = wait_child(child);
    return run;
}

TEST(tally, progress_on_a_terminal_fits_it_and_leaves_no_trace) {
    const struct {
        unsigned short width;
        interrupt how;
        const char *shown; // how the line begins
        int signal_number; // that ends the run, or 0
    } table[] = {
        {80, interrupt::none, "\rquimo-cup-replay: ", 0},
        {20, interrupt::none, "\r", 0},
        {80, interrupt::ctrl_c, "\rquimo-cup-replay: ", SIGINT},
        {20, interrupt::ctrl_c, "\r", SIGINT},
        {80, interrupt::sigterm, "\rquimo-cup-replay: ", SIGTERM},
        {20, interrupt::sigterm, "\r", SIGTERM},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(testing::Message()
                     << row.width << " columns, signal " << row.signal_number);
        // 2^30 seeds take seconds on one processor.
        const terminal_run run = tally_on_terminal(
            0, (std::uint64_t{1} << 30) - 1, row.width, row.how);
        if (row.signal_number == 0)
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
                << run.status;
        else
            EXPECT_TRUE(WIFSIGNALED(run.status) &&
                        WTERMSIG(run.status) == row.signal_number)
                << run.status;
        EXPECT_EQ(run.bytes.rfind(row.shown, 0), 0u) << run.bytes;
        EXPECT_NE(run.bytes.find(" % gezaehlt"), std::string::npos)
            << run.bytes;
        EXPECT_EQ(run.bytes.find('\n'), std::string::npos) << run.bytes;
        const std::vector<std::string> screen =
            screen_after(run.bytes, row.width);
        EXPECT_EQ(screen.size(), 1u) << "the line wrapped";
        for (const std::string &shown : screen)
            EXPECT_EQ(shown, std::string(row.width, ' ')) << run.bytes;
    }
}

// Sets *blocked to the signals the thread tid of pid blocks, as /proc
// shows them; false when the thread has ended.
bool blocked_signals(long pid, const std::string &tid, std::uint64_t *blocked) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + tid +
                         "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0) {
            *blocked = std::stoull(line.substr(7), nullptr, 16);
            return true;
        }
    }
    return false;
}

// Returns the ids of pid's threads but its first.
std::vector<std::string> other_threads(long pid) {
    std::vector<std::string> tids;
    DIR *tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (tasks == nullptr)
        return tids;
    while (const dirent *entry = readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid != "." && tid != ".." && tid != std::to_string(pid))
            tids.push_back(tid);
    }
    closedir(tasks);
    return tids;
}

// Returns up to two of the processors this test was given to run on.
std::vector<unsigned> two_of_our_processors() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    std::vector<unsigned> chosen;
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        for (unsigned cpu = 0; cpu < CPU_SETSIZE && chosen.size() < 2; ++cpu)
            if (CPU_ISSET(cpu, &mask))
                chosen.push_back(cpu);
    return chosen;
}

// Ctrl-C and SIGTERM must reach the thread that writes the progress line,
// which wipes it: every other thread blocks both from its start.
TEST(tally, counting_threads_block_the_interrupts) {
    child_setup setup;
    setup.args = {"--tally", "0", "9223372036854775807"};
    setup.processors = two_of_our_processors();
    started_child child = start_child(replay, setup);
    const std::string link = "/proc/" + std::to_string(child.pid) + "/exe";
    std::string program;
    std::map<std::string, std::uint64_t> seen;
    // The count takes seconds on two processors and its threads start at
    // once; on a busy machine the start may take a while, so the watch ends
    // some samples after a thread is first seen, not at a fixed time.
    const auto started = std::chrono::steady_clock::now();
    const auto give_up = started + std::chrono::seconds(60);
    int samples_with_threads = 0;
    while (samples_with_threads < 200 &&
           std::chrono::steady_clock::now() < give_up) {
        // Until the exec, the child is the test's, starting it.
        char exe[4096] = {};
        if (readlink(link.c_str(), exe, sizeof exe - 1) <= 0)
            break; // ended
        program = exe;
        if (program.find("quimo-cup-replay") == std::string::npos &&
            program.find("qemu") == std::string::npos)
            continue;
        const std::vector<std::string> tids = other_threads(child.pid);
        for (const std::string &tid : tids) {
            std::uint64_t blocked = 0;
            if (blocked_signals(child.pid, tid, &blocked))
                seen[tid] |= ~blocked; // a signal ever let through
        }
        if (!tids.empty())
            ++samples_with_threads;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto watched = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    kill(child.pid, SIGKILL);
    wait_child(child, 10000);
    if (program.find("qemu") != std::string::npos)
        GTEST_SKIP() << "the emulator's threads carry its own signal masks";
    EXPECT_FALSE(seen.empty())
        << "no counting thread was seen in " << watched.count()
        << " ms; the child was last " << (program.empty() ? "?" : program);
    for (const auto &thread : seen) {
        EXPECT_EQ(thread.second >> (SIGINT - 1) & 1, 0u)
            << "thread " << thread.first << " takes SIGINT";
        EXPECT_EQ(thread.second >> (SIGTERM - 1) & 1, 0u)
            << "thread " << thread.first << " takes SIGTERM";
    }
}

// Too narrow a terminal gets "82 %" or nothing at all; a short count shows
// nothing; with no width known the full line shows.
TEST(tally, progress_shortens_or_stays_away) {
    const terminal_run quick = tally_on_terminal(0, 86399, 80, interrupt::none);
    EXPECT_EQ(quick.bytes, "") << "a day is quick";

    const std::uint64_t last = (std::uint64_t{1} << 30) - 1;
    const terminal_run narrow = tally_on_terminal(0, last, 8, interrupt::none);
    EXPECT_NE(narrow.bytes.find(" %"), std::string::npos) << narrow.bytes;
    EXPECT_EQ(narrow.bytes.find("gezaehlt"), std::string::npos) << narrow.bytes;
    for (const std::string &shown : screen_after(narrow.bytes, 8))
        EXPECT_EQ(shown, std::string(8, ' ')) << narrow.bytes;

    EXPECT_EQ(tally_on_terminal(0, last, 5, interrupt::none).bytes, "");

    const terminal_run unknown = tally_on_terminal(0, last, 0, interrupt::none);
    EXPECT_EQ(unknown.bytes.rfind("\rquimo-cup-replay: ", 0), 0u)
        << unknown.bytes;
}

} // namespace
