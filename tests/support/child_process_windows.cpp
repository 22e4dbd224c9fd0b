/*
 * Starts a program as a Windows child with CreateProcessW, captures its output through pipes and
 * collects its exit code. start_child joins the arguments into one quoted command line, opens the
 * child's ends as inheritable handles and moves the test's ends into a started_child. Handles that
 * stay in an owned_handle are closed when start_child returns or throws, which lets the readers
 * see the end of the output. run_child reads both streams and then calls wait_child, which closes
 * what is left. The rest handles temporary folders, whole files and a key press in another
 * console.
 */
#include "child_process_windows.hpp"

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

const char null_device[] = "NUL";

std::time_t clock_now() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    // The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t ticks =
        std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
    // 100 ns ticks since 1601-01-01, 11644473600 s before 1970-01-01.
    return static_cast<std::time_t>(ticks / 10000000u) - 11644473600;
}

namespace {

// Returns the UTF-16 of text, UTF-8 that may also spell lone surrogates as
// the three bytes of their value (ED A0 80 for U+D800), which a Windows
// command line can hold and UTF-8 cannot.
std::wstring utf16_of(const std::string &text) {
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t more = lead < 0x80   ? 0
                                 : lead < 0xe0 ? 1
                                 : lead < 0xf0 ? 2
                                               : 3;
        // Keeps the value bits of the lead byte: the mask is 0x1f, 0x0f or 0x07 for one, two or
        // three more bytes. E2 82 AC starts with 2, then becomes 0x82 and at last 0x20ac.
        unsigned long code = more == 0 ? lead : lead & (0x3fu >> more);
        // Bytes 80 to BF can only continue a character; the table above counts them as leads of
        // two bytes, so they are refused here.
        if (lead >= 0x80 && lead < 0xc0)
            throw std::runtime_error("arguments are not UTF-8: " + text);
        for (std::size_t k = 1; k <= more; ++k) {
            // Past the end of text next is 0, which fails the check below, so a character cut
            // short throws instead of reading beyond the string.
            const auto next = i + k < text.size()
                                  ? static_cast<unsigned char>(text[i + k])
                                  : 0u;
            if ((next & 0xc0) != 0x80)
                throw std::runtime_error("arguments are not UTF-8: " + text);
            code = code << 6 | (next & 0x3f);
        }
        i += more + 1;
        // Values above 16 bits become a surrogate pair. U+1F600 leaves 0xF600, whose upper bits
        // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            wide += static_cast<wchar_t>(0xd800 + (code >> 10));
            wide += static_cast<wchar_t>(0xdc00 + (code & 0x3ff));
        } else {
            wide += static_cast<wchar_t>(code);
        }
    }
    return wide;
}

// Closes the handle when it goes out of scope.
struct owned_handle {
    // Both nullptr and INVALID_HANDLE_VALUE count as holding nothing, because CreateFile reports
    // failure with the latter.
    HANDLE handle = nullptr;
    owned_handle() = default;
    // A copy would close the same handle a second time.
    owned_handle(const owned_handle &) = delete;
    owned_handle &operator=(const owned_handle &) = delete;
    ~owned_handle() {
        reset();
    }
    void reset() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        handle = nullptr;
    }
};

// Quotes an argument so that the C runtime's parsing of the command line
// gives it back unchanged.
std::string quoted(const std::string &argument) {
    // An argument without blanks or quotes goes in as it is, backslashes included. An empty one
    // needs its quotes, or it would vanish from the command line.
    if (!argument.empty() &&
        argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string text = "\"";
    for (std::size_t i = 0;; ++i) {
        // Backslashes are special to the parser only in front of a quote, so each run is counted
        // first and written once the character after it is known.
        std::size_t backslashes = 0;
        for (; i < argument.size() && argument[i] == '\\'; ++i)
            ++backslashes;
        if (i == argument.size()) {
            // The closing quote follows, so the run is doubled: one trailing backslash becomes
            // two, and the quote still ends the argument.
            text.append(backslashes * 2, '\\');
            break;
        }
        // Before a quote the run is doubled and one more backslash escapes the quote itself: one
        // backslash and a quote become three backslashes and a quote.
        if (argument[i] == '"')
            text.append(backslashes * 2 + 1, '\\');
        else
            text.append(backslashes, '\\');
        text += argument[i];
    }
    return text + "\"";
}

// The search for = starts at 1 because Windows keeps entries such as =C:=C:\work, whose names
// begin with that sign. Names are compared in upper case, as Windows does not tell Path from PATH.
std::string name_of(const std::string &entry) {
    std::string name = entry.substr(0, entry.find('=', 1));
    for (char &letter : name)
        letter =
            static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

// The test's environment with extra_env set on top, as CreateProcess takes
// it: entries ended by NUL, the block by one more.
std::string environment_block(const std::vector<std::string> &extra_env) {
    std::vector<std::string> entries;
    char *const strings = GetEnvironmentStringsA();
    // Each step skips one entry and its NUL; the empty string after the last entry ends the loop.
    for (const char *entry = strings; *entry != '\0';
         entry += std::string(entry).size() + 1)
        entries.emplace_back(entry);
    FreeEnvironmentStringsA(strings);
    for (const std::string &extra : extra_env) {
        // Going backwards, an erase moves only entries already looked at, so none is skipped.
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (name_of(entries[i]) == name_of(extra))
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // A bare NAME has only removed the variable. Of two extras with the same name the later
        // wins, as it removes the earlier from entries.
        if (extra.find('=', 1) != std::string::npos)
            entries.push_back(extra);
    }
    std::string block;
    for (const std::string &entry : entries)
        block += entry + '\0';
    return block + '\0';
}

// The TRUE makes handles created with this inheritable; CreateProcessW passes on no others.
SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// A pipe whose writing end the child inherits.
void make_pipe(owned_handle &read_end, owned_handle &write_end) {
    // CreatePipe makes both ends inheritable, so the reading end is taken back. A child holding it
    // would keep its own stdout from ever being a broken pipe.
    if (!CreatePipe(&read_end.handle, &write_end.handle, &inheritable, 0) ||
        !SetHandleInformation(read_end.handle, HANDLE_FLAG_INHERIT, 0))
        throw std::runtime_error("CreatePipe failed");
}

HANDLE open_inheritable(const std::string &path, DWORD access,
                        DWORD disposition) {
    const HANDLE file =
        CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    return file;
}

// Once the writing ends are closed ReadFile fails, and at the end of a file it succeeds with 0
// bytes; both end the loop. The handle stays open and is the caller's to close.
std::string read_all(HANDLE from) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

void close_held(HANDLE &handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = nullptr;
}

} // namespace

started_child start_child(const std::string &program,
                          const child_setup &setup) {
    // Refused before a handle is opened or a process started.
    if (setup.err_writes || setup.out == output_to::packets ||
        setup.out == output_to::descriptor ||
        setup.out == output_to::terminal || setup.terminal.used)
        throw std::logic_error("packets, descriptors and terminals are POSIX");
    std::string command_line = quoted(program);
    for (const std::string &argument : setup.args)
        command_line += " " + quoted(argument);
    if (!setup.command_tail.empty())
        command_line += " " + setup.command_tail;
    std::string environment;
    // Without extra_env the block stays empty and CreateProcessW gets nullptr, which gives the
    // child the test's own environment.
    if (!setup.extra_env.empty())
        environment = environment_block(setup.extra_env);

    // A missing handle leaves the child's stream closed; a console of its
    // own gives it the console's instead.
    owned_handle in, in_write, out_read, out, err_read, err;
    // With a console of its own the child gets none of these handles, so the test's ends stay
    // nullptr and run_child returns empty output.
    if (!setup.new_console) {
        if (setup.stdin_from_test) {
            make_pipe(in, in_write);
            // The child reads, the test writes.
            SetHandleInformation(in.handle, HANDLE_FLAG_INHERIT,
                                 HANDLE_FLAG_INHERIT);
            // make_pipe left the writing end inheritable. A child that inherited it would hold its
            // own stdin open and never see its end.
            SetHandleInformation(in_write.handle, HANDLE_FLAG_INHERIT, 0);
        } else if (!setup.stdin_path.empty()) {
            in.handle =
                open_inheritable(setup.stdin_path, GENERIC_READ, OPEN_EXISTING);
        }
        switch (setup.out) {
        case output_to::pipe:
            make_pipe(out_read, out);
            break;
        case output_to::file:
            out.handle =
                open_inheritable(setup.out_path, GENERIC_WRITE, CREATE_ALWAYS);
            break;
        case output_to::broken_pipe:
            make_pipe(out_read, out);
            // Closes the reading end before the child starts, so that its first write already
            // fails.
            out_read.reset();
            break;
        case output_to::closed:
        case output_to::packets: // refused above, as the two below
        case output_to::descriptor:
        case output_to::terminal:
            break;
        }
        make_pipe(err_read, err);
    }

    // The child gets the arguments as UTF-16, as a console hands them over.
    std::wstring wide_line = utf16_of(command_line);
    const std::wstring wide_program(program.begin(), program.end());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!setup.new_console) {
        // Makes Windows take the three handles below as the child's standard streams; a nullptr
        // among them leaves that stream without a handle.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.handle;
        startup.hStdOutput = out.handle;
        startup.hStdError = err.handle;
    }
    // DETACHED_PROCESS gives the child no console at all, not even the test's. As
    // CREATE_UNICODE_ENVIRONMENT is not set, the environment block is read as char text.
    const DWORD flags =
        setup.new_console ? CREATE_NEW_CONSOLE : DETACHED_PROCESS;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
    if (!CreateProcessW(wide_program.c_str(), wide_line.data(), nullptr,
                        nullptr, setup.new_console ? FALSE : TRUE, flags,
                        environment.empty() ? nullptr : environment.data(),
                        nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + program);
    started_child child;
    child.process = process.hProcess;
    child.id = process.dwProcessId;
    CloseHandle(process.hThread);
    // Clearing the owned_handle after each move keeps its destructor from closing an end that
    // child now holds.
    child.to_stdin = in_write.handle;
    in_write.handle = nullptr;
    if (setup.out == output_to::pipe) {
        child.from_stdout = out_read.handle;
        out_read.handle = nullptr;
    }
    child.from_stderr = err_read.handle;
    err_read.handle = nullptr;
    return child;
}

int wait_child(started_child &child, DWORD timeout_ms) {
    // Closed before the wait, so that a child reading its input to the end can finish.
    close_held(child.to_stdin);
    DWORD code = 0;
    const DWORD waited = WaitForSingleObject(child.process, timeout_ms);
    int status = -1;
    if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(child.process, &code)) {
        // Codes above the range of int turn negative: 3221225477 becomes -1073741819.
        status = static_cast<int>(code);
    } else if (waited == WAIT_TIMEOUT) {
        // The caller does not see the 99, as status is still -1 on this path.
        TerminateProcess(child.process, 99);
        // TerminateProcess only asks for the end and returns at once; after this wait the process
        // is really gone.
        WaitForSingleObject(child.process, INFINITE);
    } else {
        throw std::runtime_error("cannot wait for a child");
    }
    close_held(child.from_stdout);
    close_held(child.from_stderr);
    close_held(child.process);
    return status;
}

child_result run_child(const std::string &program, const child_setup &setup) {
    started_child child = start_child(program, setup);
    child_result result;
    // The output is read before the wait, since a child blocked on a full pipe would not end. The
    // handles stay set for wait_child to close.
    if (child.from_stdout != nullptr)
        result.out = read_all(child.from_stdout);
    if (child.from_stderr != nullptr)
        result.err = read_all(child.from_stderr);
    result.wait_status = wait_child(child);
    return result;
}

int exit_code(const child_result &result) {
    return result.wait_status;
}

std::string read_file(const std::string &path) {
    owned_handle file;
    // Sharing for reading only makes the open fail while another handle still has the file open
    // for writing.
    file.handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file.handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    return read_all(file.handle);
}

std::string make_temp_folder() {
    char temp[MAX_PATH];
    if (GetTempPathA(sizeof temp, temp) == 0)
        throw std::runtime_error("no folder for temporary files");
    for (unsigned tries = 0; tries < 100; ++tries) {
        // GetTempPathA ends its path with a backslash, so the name follows directly. The process
        // id keeps tests running side by side apart; in process 1234 a second folder is tried as
        // 1234-1 while 1234-0 exists.
        const std::string folder = std::string(temp) + "quimo-cup-test-" +
                                   std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(tries);
        // Fails when the folder already exists, so success means that the folder is new and empty.
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return folder;
    }
    throw std::runtime_error("cannot create a folder in " + std::string(temp));
}

void remove_temp_folder(const std::string &folder,
                        const std::vector<std::string> &names) {
    // Files that are not there are passed over. RemoveDirectoryA removes an empty folder only, so
    // one with other files in it stays.
    for (const std::string &name : names)
        DeleteFileA((folder + "/" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

bool press_enter_in_console_of(DWORD process) {
    // A process can be attached to one console at a time, so the test gives up its own first. It
    // has none after the call, whether or not the key was typed.
    FreeConsole();
    if (!AttachConsole(process))
        return false;
    // CONIN$ opens the input of the attached console even when the test's own stdin is redirected.
    const HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        // The first record presses the key and the second releases it.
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
