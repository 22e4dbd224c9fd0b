#include "child_process_windows.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const std::string replay = QUIMO_CUP_REPLAY_PATH;
constexpr SHORT columns = 80;
constexpr SHORT rows = 25;

// Starts the replay in a console window of its own, as Explorer does on a
// double-click.
started_child start_double_clicked() {
    child_setup setup;
    setup.new_console = true;
    return start_child(replay, setup);
}

// The rows of the process's console from the top to the cursor's, each
// without its trailing blanks, once the cursor stays put; empty when the
// console cannot be read.
std::vector<std::string> screen_of(DWORD process, SHORT *width) {
    std::vector<std::string> screen;
    FreeConsole();
    // The console is there once the child has started.
    bool attached = false;
    for (int tries = 0; tries < 100 && !attached; ++tries) {
        attached = AttachConsole(process) != 0;
        if (!attached)
            Sleep(100);
    }
    if (!attached)
        return screen;
    const HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // The text is out once the cursor has left the first row and stayed
    // put for half a second.
    COORD last{-1, -1};
    for (int still = 0, tries = 0; still < 5 && tries < 500; ++tries) {
        if (output == INVALID_HANDLE_VALUE ||
            !GetConsoleScreenBufferInfo(output, &info))
            break;
        const bool moved = info.dwCursorPosition.X != last.X ||
                           info.dwCursorPosition.Y != last.Y;
        still = moved || last.Y <= 0 ? 0 : still + 1;
        last = info.dwCursorPosition;
        Sleep(100);
    }
    *width = info.dwSize.X;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::string text(static_cast<std::size_t>(info.dwSize.X), ' ');
        DWORD got = 0;
        if (!ReadConsoleOutputCharacterA(output, text.data(),
                                         static_cast<DWORD>(text.size()),
                                         COORD{0, row}, &got))
            break;
        text.resize(got);
        text.erase(text.find_last_not_of(' ') + 1);
        screen.push_back(text);
    }
    if (output != INVALID_HANDLE_VALUE)
        CloseHandle(output);
    FreeConsole();
    return screen;
}

// Double-clicked, the window shows the text from its first line to the
// line that tells how to close it, with the cursor below, all within 25
// rows of 80 columns as the console wraps them.
TEST(double_click, the_window_shows_its_whole_text) {
    started_child process = start_double_clicked();
    SHORT width = 0;
    const std::vector<std::string> screen = screen_of(process.id, &width);
    EXPECT_TRUE(press_enter_in_console_of(process.id));
    EXPECT_EQ(wait_child(process, 10000), 0) << "did not end after Enter";

    ASSERT_EQ(width, columns) << "the console is not 80 columns wide";
    ASSERT_GE(screen.size(), 3u) << "nothing to read in the console";
    std::string shown;
    for (const std::string &row : screen)
        shown += row + "\n";
    // The rows up to the cursor's, which sits on the empty row below.
    EXPECT_LE(screen.size(), static_cast<std::size_t>(rows)) << shown;
    EXPECT_EQ(screen.front(),
              "quimo-cup-replay zeigt die Ansage, die quimo-cup in einer "
              "Sekunde gezogen hat,")
        << shown;
    EXPECT_EQ(screen[screen.size() - 2],
              "Zum Schliessen des Fensters die Eingabetaste druecken.")
        << shown;
    EXPECT_EQ(screen.back(), "") << shown;
    // What the window must tell: a console in this folder, a local time.
    EXPECT_NE(shown.find("cmd"), std::string::npos) << shown;
    EXPECT_NE(shown.find("quimo-cup-replay \"20.12.2026 20:15\""),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("quimo-cup-replay --help"), std::string::npos)
        << shown;
}

} // namespace
