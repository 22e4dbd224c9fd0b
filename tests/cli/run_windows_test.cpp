#include "child_process.hpp"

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
struct piped_run {
    PROCESS_INFORMATION process{};
    HANDLE to_stdin = nullptr;
    HANDLE from_stdout = nullptr;
};

piped_run start_piped() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE in_read, in_write, out_read, out_write;
    if (!CreatePipe(&in_read, &in_write, &inheritable, 0) ||
        !CreatePipe(&out_read, &out_write, &inheritable, 0))
        throw std::runtime_error("CreatePipe failed");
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
// does not end within 10 s.
int finish(piped_run &run) {
    if (run.to_stdin != nullptr)
        CloseHandle(run.to_stdin);
    CloseHandle(run.from_stdout);
    DWORD code = 0;
    const bool ended =
        WaitForSingleObject(run.process.hProcess, 10000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(run.process.hProcess, &code);
    if (!ended)
        TerminateProcess(run.process.hProcess, 99);
    CloseHandle(run.process.hProcess);
    return ended ? static_cast<int>(code) : -1;
}

TEST(windows_run, shows_all_lines_through_a_pipe_before_it_waits) {
    piped_run run = start_piped();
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
    piped_run run = start_piped();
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
    FreeConsole();
    if (!AttachConsole(process))
        return false;
    const HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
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
    EXPECT_EQ(WaitForSingleObject(alone.hProcess, 2000),
              static_cast<DWORD>(WAIT_TIMEOUT))
        << "the window would close at once";
    EXPECT_TRUE(press_enter_in_console_of(alone.dwProcessId));
    EXPECT_EQ(WaitForSingleObject(alone.hProcess, 10000),
              static_cast<DWORD>(WAIT_OBJECT_0))
        << "did not end after Enter";
    TerminateProcess(alone.hProcess, 99);
    DWORD code = 99;
    GetExitCodeProcess(alone.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(alone.hProcess);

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

} // namespace
