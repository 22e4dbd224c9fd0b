#include "child_process_windows.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string program = QUIMO_CUP_PATH;
const std::string replay = QUIMO_CUP_REPLAY_PATH;

// A run of quimo-cup whose stdin and stdout are pipes held by the test.
started_child start_piped() {
    child_setup setup;
    setup.stdin_from_test = true;
    return start_child(program, setup);
}

// Reads what the pipe holds now, or waits up to 10 s for more; false when
// the pipe has ended or nothing came.
bool read_some(HANDLE pipe, std::string &text) {
    for (int tries = 0; tries < 1000; ++tries) {
        DWORD ready = 0;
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
        Sleep(10);
    }
    return false;
}

// Closes what is left of the run and returns its exit code, or -1 when it
// does not end within 10 s; stderr must have stayed empty.
int finish(started_child &run) {
    std::string errors;
    while (read_some(run.from_stderr, errors)) {
    }
    EXPECT_EQ(errors, "");
    return wait_child(run, 10000);
}

TEST(windows_run, shows_all_lines_through_a_pipe_before_it_waits) {
    started_child run = start_piped();
    // Stdin stays open, so the program is waiting while the lines arrive.
    std::string text;
    while (text.find("Spieler ") == std::string::npos || text.back() != '\n') {
        ASSERT_TRUE(read_some(run.from_stdout, text))
            << "lines missing: " << text;
    }
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator fuer den Quimo-Cup\r\n\r\n"
                         "Spieler ",
                         0),
              0u)
        << text;
    CloseHandle(run.to_stdin);
    run.to_stdin = nullptr;
    std::string rest;
    EXPECT_FALSE(read_some(run.from_stdout, rest)) << rest;
    EXPECT_EQ(finish(run), 0);
}

TEST(windows_run, stdin_a_pipe_closed_at_once_ends_the_run) {
    started_child run = start_piped();
    CloseHandle(run.to_stdin);
    run.to_stdin = nullptr;
    std::string text;
    while (read_some(run.from_stdout, text)) {
    }
    EXPECT_EQ(finish(run), 0);
    EXPECT_EQ(text.rfind("Grendac Zufallsgenerator fuer den Quimo-Cup\r\n", 0),
              0u)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

// Starts program with the command line's tail in a console window of its
// own, as Explorer does on a double-click.
started_child start_in_new_console(const std::string &program,
                                   const std::string &tail) {
    child_setup setup;
    setup.new_console = true;
    setup.command_tail = tail;
    return start_child(program, setup);
}

// cmd.exe of the system folder.
std::string command_interpreter() {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        throw std::runtime_error("no system folder");
    return std::string(folder) + "\\cmd.exe";
}

// Double-clicked, the replay is alone in its new window and waits for Enter
// before the window closes; started from a console it ends at once.
TEST(windows_replay, waits_for_enter_only_when_alone_in_its_console) {
    started_child alone = start_in_new_console(replay, "");
    EXPECT_EQ(WaitForSingleObject(alone.process, 2000),
              static_cast<DWORD>(WAIT_TIMEOUT))
        << "the window would close at once";
    EXPECT_TRUE(press_enter_in_console_of(alone.id));
    EXPECT_EQ(wait_child(alone, 10000), 0) << "did not end after Enter";

    started_child from_console =
        start_in_new_console(command_interpreter(), "/c \"" + replay + "\"");
    EXPECT_EQ(wait_child(from_console, 10000), 2)
        << "waited although started from a console";

    // Without a console at all (output to pipes), exactly as before.
    const child_result piped = run_child(replay, child_setup{});
    EXPECT_EQ(exit_code(piped), 2);
    EXPECT_EQ(piped.out, "");
}

} // namespace
