/*
 * Runs the built quimo-cup and quimo-cup-replay as child processes on Windows and compares their
 * output bytes, exit codes and behaviour at pipes and consoles. Most tests fill a child_setup and
 * get a child_result back from the helpers of child_process.hpp. Tests that must act while the
 * child is still running call the Windows API themselves: start_piped, read_some and finish handle
 * a child on pipes, start_in_new_console and press_enter_in_console_of one in its own window.
 * Expected lines come from compose_announcement, linked into the test, or are written out.
 */
#include "announcement.hpp"
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string program = QUIMO_CUP_PATH;
const std::string replay = QUIMO_CUP_REPLAY_PATH;
// Follows the program's name, which the test puts in front.
const std::string error_text = ": Ausgabe konnte nicht geschrieben werden\r\n";

// The banner, an empty line and the announcement. The cast keeps the low 32 bits of the second,
// which are the seed.
std::string expected_output(std::time_t second) {
    char line[announcement_capacity];
    compose_announcement(static_cast<std::uint32_t>(second), line, sizeof line);
    return "Grendac Zufallsgenerator fuer den Quimo-Cup\r\n\r\n" +
           std::string(line) + "\r\n";
}

// Gives each test a fresh folder for the files it feeds to the program or has it write.
class windows_run : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
        // GetTempPathA ends its path with a backslash, so none is added. The process id keeps test
        // programs running side by side apart.
        folder = std::string(temp) + "quimo-cup-test-" +
                 std::to_string(GetCurrentProcessId());
        // Fails if the folder is still there, so each test depends on the TearDown of the one
        // before it.
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    void TearDown() override {
        // RemoveDirectoryA removes only an empty folder: a test that writes a file under a new
        // name must add the name here. Deleting a file that a test never made just fails, which is
        // ignored.
        for (const char *name : {"\\empty", "\\typed", "\\out"})
            DeleteFileA((folder + name).c_str());
        RemoveDirectoryA(folder.c_str());
    }
    std::string folder;
};

// A run of quimo-cup whose stdin and stdout are pipes held by the test.
struct piped_run {
    // finish closes the process handle and what is left of the two pipe ends.
    PROCESS_INFORMATION process{};
    HANDLE to_stdin = nullptr;
    // Carries stderr as well, since start_piped gives the child one handle for both.
    HANDLE from_stdout = nullptr;
};

// Starts quimo-cup without arguments and returns at once, while the child may still be running.
// The caller must pass the result to finish, which waits for the child and closes the handles.
piped_run start_piped() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE in_read, in_write, out_read, out_write;
    if (!CreatePipe(&in_read, &in_write, &inheritable, 0) ||
        !CreatePipe(&out_read, &out_write, &inheritable, 0))
        throw std::runtime_error("CreatePipe failed");
    // Both ends of each pipe were created inheritable. If the child inherited the test's ends too,
    // it would hold a writer to its own stdin, and closing to_stdin here would never give it an
    // end of input.
    SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_read;
    startup.hStdOutput = out_write;
    startup.hStdError = out_write;
    std::string command_line = "\"" + program + "\"";
    piped_run run;
    if (!CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr,
                        TRUE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                        &run.process))
        throw std::runtime_error("cannot start " + program);
    CloseHandle(run.process.hThread);
    // The child has its own copies of these ends. As long as the test kept out_write open,
    // from_stdout would not end when the child exits.
    CloseHandle(in_read);
    CloseHandle(out_write);
    run.to_stdin = in_write;
    run.from_stdout = out_read;
    return run;
}

// Reads what the pipe holds now, or waits up to 10 s for more; false when
// the pipe has ended or nothing came.
bool read_some(HANDLE pipe, std::string &text) {
    for (int tries = 0; tries < 1000; ++tries) {
        DWORD ready = 0;
        // ReadFile on an empty pipe would block without limit, so it is called only once bytes are
        // known to be there. Peeking fails when the writer has gone and the pipe is empty.
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &ready, nullptr))
            return false;
        if (ready > 0) {
            char buffer[256];
            DWORD got = 0;
            if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr))
                return false;
            text.append(buffer, got);
            return true;
        }
        // 1000 tries of 10 ms make the 10 s.
        Sleep(10);
    }
    return false;
}

// Closes what is left of the run and returns its exit code, or -1 when it
// does not end within 10 s.
int finish(piped_run &run) {
    // A test that has closed stdin itself must set it to nullptr, or the handle would be closed
    // twice.
    if (run.to_stdin != nullptr)
        CloseHandle(run.to_stdin);
    CloseHandle(run.from_stdout);
    DWORD code = 0;
    const bool ended =
        WaitForSingleObject(run.process.hProcess, 10000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(run.process.hProcess, &code);
    // Keeps a hanging child from outliving the test.
    if (!ended)
        TerminateProcess(run.process.hProcess, 99);
    CloseHandle(run.process.hProcess);
    return ended ? static_cast<int>(code) : -1;
}

TEST_F(windows_run, prints_the_three_lines_for_its_second_with_cr_lf) {
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } variants[] = {
        {"plain", {}, {}},
        {"arguments", {"--help", "-x", "", "Tornel", "a \"b\" c\\"}, {}},
        {"environment", {}, {"TZ=PST8PDT", "LANG=de_DE.UTF-8"}},
    };
    for (const auto &variant : variants) {
        SCOPED_TRACE(variant.what);
        child_setup setup;
        setup.args = variant.args;
        setup.extra_env = variant.env;
        child_result result;
        const std::time_t second =
            run_within_one_second(program, setup, result);
        // The line depends on the second in which the program ran, so the expected text is built
        // from the second the helper returns.
        EXPECT_EQ(result.out, expected_output(second));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

TEST_F(windows_run, writes_the_same_bytes_to_a_file) {
    child_setup setup;
    setup.out = output_to::file;
    setup.out_path = folder + "\\out";
    child_result result;
    const std::time_t second = run_within_one_second(program, setup, result);
    // The file must hold the same bytes as the pipe, with CR LF at each line's end.
    EXPECT_EQ(read_file(setup.out_path), expected_output(second));
    EXPECT_EQ(exit_code(result), 0);
}

TEST_F(windows_run, ends_with_status_0_whatever_stdin_holds) {
    write_file(folder + "\\empty", "");
    write_file(folder + "\\typed", "xyz\r\n");
    const struct {
        const char *what;
        std::string path;
    } inputs[] = {
        {"NUL", "NUL"},
        {"empty file", folder + "\\empty"},
        {"no handle", ""},
        {"typed line", folder + "\\typed"},
    };
    for (const auto &input : inputs) {
        SCOPED_TRACE(input.what);
        child_setup setup;
        setup.stdin_path = input.path;
        const child_result result = run_child(program, setup);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.err, "");
        // The second of this run is not known, so only the start of the output is compared; rfind
        // from position 0 finds a match only there.
        EXPECT_EQ(result.out.rfind("Grendac Zufallsgenerator", 0), 0u);
    }
}

TEST_F(windows_run, lost_output_ends_with_status_1_and_says_so) {
    const struct {
        const char *what;
        // A reference to one of the two constants above, which outlive the table.
        const std::string &path;
        output_to out;
    } cases[] = {
        {"quimo-cup", program, output_to::broken_pipe},
        {"quimo-cup", program, output_to::closed},
        {"quimo-cup-replay", replay, output_to::broken_pipe},
    };
    for (const auto &lost : cases) {
        SCOPED_TRACE(std::string(lost.what) + (lost.out == output_to::closed
                                                   ? ", no stdout handle"
                                                   : ", pipe without reader"));
        child_setup setup;
        // Gives the replay a line to print, as it refuses to run without arguments; quimo-cup
        // ignores it.
        setup.args = {"42"};
        setup.out = lost.out;
        const child_result result = run_child(lost.path, setup);
        EXPECT_EQ(exit_code(result), 1);
        EXPECT_EQ(result.err, lost.what + error_text);
    }
}

TEST_F(windows_run, shows_all_lines_through_a_pipe_before_it_waits) {
    piped_run run = start_piped();
    // Stdin stays open, so the program is waiting while the lines arrive.
    std::string text;
    // The lines may arrive in pieces, so reading goes on until the announcement has begun and its
    // line has ended. On an empty text the first condition already holds, so back() is not called.
    while (text.find("Spieler ") == std::string::npos || text.back() != '\n') {
        ASSERT_TRUE(read_some(run.from_stdout, text))
            << "lines missing: " << text;
    }
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator fuer den Quimo-Cup\r\n\r\n"
                         "Spieler ",
                         0),
              0u)
        << text;
    // The end of input stands in for the key the program waits for. After it nothing more may be
    // printed.
    CloseHandle(run.to_stdin);
    run.to_stdin = nullptr;
    std::string rest;
    EXPECT_FALSE(read_some(run.from_stdout, rest)) << rest;
    EXPECT_EQ(finish(run), 0);
}

TEST_F(windows_run, stdin_a_pipe_closed_at_once_ends_the_run) {
    piped_run run = start_piped();
    CloseHandle(run.to_stdin);
    run.to_stdin = nullptr;
    std::string text;
    // Stops at the end of the pipe, which comes when the child exits.
    while (read_some(run.from_stdout, text)) {
    }
    EXPECT_EQ(finish(run), 0);
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator fuer den Quimo-Cup\r\n", 0),
              0u)
        << text;
    // Banner, empty line and announcement, so closed input cuts nothing off.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

TEST(windows_replay, prints_the_announcement_of_each_second_with_cr_lf) {
    child_setup setup;
    // Only the low 32 bits count: 4294967296 is 2^32 and draws as seed 0, and 9223372036854775807,
    // the largest second accepted, draws as 0xffffffff.
    setup.args = {"42", "1797760800", "4294967296", "9223372036854775807"};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(result.out, "Spieler Hesk spielt auf Rasen\r\n"
                          "Spieler Pelkavy spielt auf Rasen\r\n"
                          "Spieler Hesk spielt auf Sand\r\n"
                          "Spieler Brisvak spielt auf Hard\r\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(exit_code(result), 0);
}

TEST(windows_replay, refuses_a_bad_argument_before_printing_anything) {
    // The last case has a good second before one that is a single step too large. Its empty stdout
    // shows that all arguments are checked before the first line is printed.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, std::vector<std::string>{"-1"},
          std::vector<std::string>{"42", "9223372036854775808"}}) {
        child_setup setup;
        setup.args = args;
        const child_result result = run_child(replay, setup);
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        // What is wrong, then the usage line, each ended by CR LF.
        EXPECT_EQ(result.err.rfind("quimo-cup-replay: ", 0), 0u) << result.err;
        const std::string::size_type end = result.err.find("\r\n");
        ASSERT_NE(end, std::string::npos) << result.err;
        const std::string usage = result.err.substr(end + 2);
        EXPECT_EQ(usage.rfind("Aufruf: quimo-cup-replay ", 0), 0u) << usage;
        // The first CR LF is also the end of the text, so there is one usage line; the count below
        // also rules out a line feed without its CR.
        EXPECT_EQ(usage.find("\r\n"), usage.size() - 2) << usage;
        EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 1) << usage;
    }
}

TEST(windows_replay, help_shows_the_seconds_with_powershell) {
    child_setup setup;
    setup.args = {"--help"};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(exit_code(result), 0);
    const auto local = result.out.find(
        "\r\n  [DateTimeOffset]::new([DateTime]::new(2026,12,20,20,15,0))"
        ".ToUnixTimeSeconds()\r\n");
    const auto utc =
        result.out.find("\r\n  [DateTimeOffset]::new(2026,12,20,10,0,0,"
                        "[TimeSpan]::Zero).ToUnixTimeSeconds()\r\n");
    EXPECT_NE(utc, std::string::npos) << result.out;
    // Fails as well when the local line is missing, since npos is larger than any position.
    EXPECT_LT(local, utc) << result.out;
    // The Windows help must name PowerShell instead of the date command.
    EXPECT_EQ(result.out.find("date -u"), std::string::npos) << result.out;
}

// The ANSI code page would turn look-alikes into ASCII digits and options;
// read as UTF-16 they are refused, and shown spelled out.
TEST(windows_replay, refuses_look_alikes_of_digits_and_options) {
    const std::string bad = "quimo-cup-replay: ungueltige Sekundenzahl \"";
    // Begins with the quote that closes the argument shown. A cut argument has that quote before
    // its dots, so its row skips it with substr(1).
    const std::string digits_only =
        "\": erlaubt sind nur die Ziffern 0 bis 9\r\n";
    std::string many_ones;
    std::string shown_ones;
    for (int i = 0; i < 70; ++i) {
        many_ones += "\xef\xbc\x91";
        if (i < 64)
            shown_ones += "\\uff11";
    }
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    } table[] = {
        {"fullwidth digits",
         {"\xef\xbc\x91\xef\xbc\x92"},
         bad + "\\uff11\\uff12" + digits_only},
        {"a fullwidth option",
         {"\xef\xbc\x8d\xef\xbc\x8dversion"},
         bad + "\\uff0d\\uff0dversion" + digits_only},
        {"a fullwidth option of the tally",
         {"\xef\xbc\x8d\xef\xbc\x8dtally", "0", "5"},
         bad + "\\uff0d\\uff0dtally" + digits_only},
        {"a character outside the basic plane",
         {"4", "\xf0\x9f\x8e\xbe"
               "2"},
         bad + "\\U0001f3be2" + digits_only},
        {"a Latin-1 letter", {"\xc3\xa9"}, bad + "\\u00e9" + digits_only},
        {"a long argument, cut",
         {many_ones},
         bad + shown_ones + "\"... (70 Zeichen)" + digits_only.substr(1)},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        child_setup setup;
        setup.args = row.args;
        const child_result result = run_child(replay, setup);
        EXPECT_EQ(exit_code(result), 2);
        EXPECT_EQ(result.out, "");
        // Compares only the message in front of the usage line.
        EXPECT_EQ(result.err.substr(0, result.err.find("Aufruf: ")), row.err);
    }

    // Plain ASCII still works, also beside an option of its own.
    child_setup setup;
    // Leading zeros do not matter: 0042 is second 42.
    setup.args = {"42", "0042"};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(result.out, "Spieler Hesk spielt auf Rasen\r\n"
                          "Spieler Hesk spielt auf Rasen\r\n");
    EXPECT_EQ(exit_code(result), 0);
    setup.args = {"--version"};
    EXPECT_EQ(run_child(replay, setup).out,
              "quimo-cup-replay " QUIMO_CUP_VERSION "\r\n");
}

// Starts command_line in a console window of its own, as Explorer does on a
// double-click; returns the process.
PROCESS_INFORMATION start_in_new_console(std::string command_line) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot start " + command_line);
    CloseHandle(process.hThread);
    return process;
}

// Types Enter into the console of the process.
bool press_enter_in_console_of(DWORD process) {
    // A process can have only one console, so the test must leave its own before it can attach to
    // the other.
    FreeConsole();
    if (!AttachConsole(process))
        return false;
    // CONIN$ is the input of the attached console, even where the test's own stdin is redirected.
    const HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        // The first record presses the key, the second releases it.
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.AsciiChar = '\r';
    }
    DWORD written = 0;
    const bool typed = input != INVALID_HANDLE_VALUE &&
                       WriteConsoleInputA(input, keys, 2, &written) &&
                       written == 2;
    if (input != INVALID_HANDLE_VALUE)
        CloseHandle(input);
    FreeConsole();
    return typed;
}

// Double-clicked, the replay is alone in its new window and waits for Enter
// before the window closes; started from a console it ends at once.
TEST(windows_replay, waits_for_enter_only_when_alone_in_its_console) {
    const PROCESS_INFORMATION alone =
        start_in_new_console("\"" + replay + "\"");
    // Here the timeout is the success: after 2 s the replay must still be waiting.
    EXPECT_EQ(WaitForSingleObject(alone.hProcess, 2000),
              static_cast<DWORD>(WAIT_TIMEOUT))
        << "the window would close at once";
    EXPECT_TRUE(press_enter_in_console_of(alone.dwProcessId));
    EXPECT_EQ(WaitForSingleObject(alone.hProcess, 10000),
              static_cast<DWORD>(WAIT_OBJECT_0))
        << "did not end after Enter";
    // Has no effect on a process that has ended. One that still hangs gets 99 and so fails the
    // check of its code.
    TerminateProcess(alone.hProcess, 99);
    DWORD code = 99;
    GetExitCodeProcess(alone.hProcess, &code);
    // Alone in its window the replay ends with 0 without arguments; from a console or on pipes the
    // same call gives 2.
    EXPECT_EQ(code, 0u);
    CloseHandle(alone.hProcess);

    // cmd stays in the window while the replay runs, so the replay shares its console. cmd /c
    // passes the replay's exit code on.
    const PROCESS_INFORMATION from_console =
        start_in_new_console("cmd /c \"" + replay + "\"");
    EXPECT_EQ(WaitForSingleObject(from_console.hProcess, 10000),
              static_cast<DWORD>(WAIT_OBJECT_0))
        << "waited although started from a console";
    TerminateProcess(from_console.hProcess, 99);
    GetExitCodeProcess(from_console.hProcess, &code);
    EXPECT_EQ(code, 2u);
    CloseHandle(from_console.hProcess);

    // Without a console at all (output to pipes), exactly as before.
    const child_result piped = run_child(replay, child_setup{});
    EXPECT_EQ(exit_code(piped), 2);
    EXPECT_EQ(piped.out, "");
}

// The tally counts on several threads, which Windows starts its own way.
TEST(windows_replay, tally_counts_each_second_of_a_day_once) {
    // 100000 seconds are a little more than the 86400 of a day. The tally takes its last second
    // inclusively, hence first + count - 1 below.
    const std::uint32_t first = 1797760800, count = 100000;
    std::map<std::string, std::uint64_t> expected;
    for (std::uint32_t second = first; second - first < count; ++second) {
        char line[announcement_capacity];
        compose_announcement(second, line, sizeof line);
        // Keyed by the text of the line, so two player entries with the same name count together,
        // as the tally must count them.
        ++expected[line];
    }

    child_setup setup;
    setup.args = {"--tally", std::to_string(first),
                  std::to_string(first + count - 1)};
    const child_result result = run_child(replay, setup);
    EXPECT_EQ(exit_code(result), 0) << result.err;
    EXPECT_EQ(result.out.rfind("Anzahl\tProzent\tAuslosung\r\n", 0), 0u);
    // The total has to equal the length of the range, so a second skipped or counted twice where
    // threads share the work would show.
    EXPECT_NE(result.out.find("\r\n100000\t100.0000\tSekunden insgesamt\r\n"),
              std::string::npos)
        << result.out;

    // Rows are "COUNT<tab>PERCENT<tab>WHAT"; the pairings' WHAT is the line.
    std::map<std::string, std::uint64_t> pairings;
    std::string::size_type start = 0;
    // Walks the rows by their CR LF; start moves past both characters each time.
    for (std::string::size_type end;
         (end = result.out.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string row = result.out.substr(start, end - start);
        const std::string::size_type what = row.rfind('\t');
        // Only pairings have this text in their last column, so the header and the total drop out.
        // stoull reads the count at the start of the row and stops at the tab.
        if (what != std::string::npos &&
            row.find(" spielt auf ", what) != std::string::npos)
            pairings[row.substr(what + 1)] = std::stoull(row);
    }
    EXPECT_EQ(pairings, expected);
}

} // namespace

namespace {

// Returns how many threads the process pid has now.
unsigned threads_of(DWORD pid) {
    // A thread snapshot covers the whole system whatever id is passed, so the loop picks out the
    // threads by their owner.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    unsigned count = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more;
         more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == pid ? 1u : 0u;
    CloseHandle(snapshot);
    return count;
}

// The tally starts a thread for each processor of the process's affinity
// mask, not for each processor of the machine.
TEST(windows_replay, tally_uses_the_processors_of_its_affinity_mask) {
    DWORD_PTR own = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &own, &system));
    // Subtracting 1 and masking clears the lowest set bit, so something is left only with two
    // processors or more.
    ASSERT_NE(system & (system - 1), 0u) << "needs two processors";
    // Isolates the lowest set bit: 1100 in binary gives 0100, and rest keeps 1000. The masks tried
    // are then 0100 and 1100, one processor and two.
    const DWORD_PTR first = system & (~system + 1);
    const DWORD_PTR rest = system & ~first;
    for (const DWORD_PTR mask : {first, first | (rest & (~rest + 1))}) {
        SCOPED_TRACE(mask);
        // Counting up to the largest second keeps the child busy until it is terminated.
        std::string command_line =
            "\"" + replay + "\" --tally 0 9223372036854775807";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessA(replay.c_str(), &command_line[0], nullptr,
                                   nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &process));
        // The child was created suspended so that the mask is in place before it runs and decides
        // on its threads.
        EXPECT_TRUE(SetProcessAffinityMask(process.hProcess, mask));
        ResumeThread(process.hThread);
        // All threads run within a second; the count takes longer.
        unsigned most = 0;
        for (int look = 0; look < 10; ++look) {
            Sleep(100);
            // The highest of ten looks counts, as an early one may come before all threads have
            // started.
            most = std::max(most, threads_of(process.dwProcessId));
        }
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 0),
                  static_cast<DWORD>(WAIT_TIMEOUT))
            << "ended before its threads were counted";
        // The count would not end in useful time. Waiting afterwards makes sure the process has
        // gone before the next mask is tried.
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        unsigned processors = 0;
        // Each round clears the lowest set bit, so 1100 takes two rounds.
        for (DWORD_PTR rest = mask; rest != 0; rest &= rest - 1)
            ++processors;
        // The number includes the thread the process began with, so a mask of one processor allows
        // no further thread.
        EXPECT_EQ(most, processors);
    }
}

} // namespace
