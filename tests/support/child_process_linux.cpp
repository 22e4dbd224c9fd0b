/*
 * Starts a program as a Linux child with fork and execve, captures what it writes and reaps it.
 * start_child builds the argument and environment vectors and the pipes before fork, so that
 * become_child has little left to do but put descriptors in place and exec. The test's ends come
 * back in a started_child, from which run_child reads the output until the child's ends close
 * before wait_child collects the status. The rest serves tests with temporary folders, whole files
 * and a look at a process in /proc.
 */
#include "child_process_linux.hpp"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char **environ;

const char null_device[] = "/dev/null";

std::time_t clock_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

namespace {

// The build's launcher as string literals, each followed by a comma.
const char *const launcher[] = {QUIMO_LAUNCHER nullptr};

// Takes over fd and closes it, so a caller that keeps the number must forget it, as run_child
// does. A read interrupted by a signal is tried again; another error ends the text as the end of
// file does.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// Reads the packets of a SOCK_SEQPACKET socket until the other end closes.
std::vector<std::string> read_packets(int fd) {
    std::vector<std::string> packets;
    // A packet longer than the buffer would lose its tail in recv, so the buffer takes 1 MiB (1 <<
    // 20 = 1048576 bytes).
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = recv(fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        packets.emplace_back(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return packets;
}

void make_pipe(int fds[2]) {
    // Close-on-exec keeps the test's ends out of the program. With a copy of the writing end of
    // its own stdin, it would never see the end of its input.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
}

void make_packet_socket(int fds[2]) {
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::runtime_error("socketpair failed");
}

// Resets fd to -1, so a second call does nothing and cannot close a number that has since been
// given to another file.
void close_held(int &fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Makes descriptor to a copy of from that stays open across exec, also when
// the two are the same. Safe between fork and exec.
bool move_fd(int from, int to) {
    // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
    // cleared by hand. A copy that dup2 does make starts without the flag.
    if (from == to)
        return fcntl(to, F_SETFD, 0) == 0;
    return dup2(from, to) == to;
}

// The argument vector that starts words[0] with the words after it as its
// arguments, through the build's launcher; it points into words.
std::vector<char *> launch_line(std::vector<std::string> &words) {
    std::vector<char *> line;
    // The closing nullptr of launcher keeps the array from being empty when the build names no
    // launcher; it is skipped here. With a launcher, line[0] is the launcher and the program
    // becomes its argument.
    for (const char *word : launcher) {
        if (word != nullptr)
            line.push_back(const_cast<char *>(word));
    }
    for (std::string &word : words)
        line.push_back(word.data());
    line.push_back(nullptr);
    return line;
}

// The descriptors the child gets, made before fork.
struct child_ends {
    int in = -1;
    int out = -1;
    int err = -1;
    int terminal = -1; // the child's side
};

// Only async-signal-safe calls from here to exec.
[[noreturn]] void become_child(const child_setup &setup, char **argv,
                               char **envp, child_ends &ends) {
    // TIOCSCTTY needs a session leader without a controlling terminal, which setsid makes of the
    // child.
    if (ends.terminal >= 0 &&
        (setsid() < 0 || ioctl(ends.terminal, TIOCSCTTY, 0) != 0))
        _exit(127);
    if (!move_fd(ends.err, 2))
        _exit(127);
    // The file is opened in the child, so a path that cannot be opened shows up as exit code 127
    // and not as an exception in the test.
    if (setup.out == output_to::file) {
        ends.out = open(setup.out_path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (setup.out == output_to::closed)
        close(1);
    else if (ends.out < 0 || !move_fd(ends.out, 1))
        _exit(127);
    // ends.in is already set for a pipe or a terminal, and stdin_path then has no effect. An empty
    // path leaves it at -1, and descriptor 0 is closed below.
    if (ends.in < 0 && !setup.stdin_path.empty())
        ends.in = open(setup.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (ends.in < 0 && setup.stdin_path.empty())
        close(0);
    else if (ends.in < 0 || !move_fd(ends.in, 0))
        _exit(127);
    // An ignored signal stays ignored across exec, so the default is set explicitly too; otherwise
    // the child would depend on how the test itself was started.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    // A test run from a shell's background job inherits ignored interrupts;
    // the child takes them as a program started from a terminal does.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // execve does not search PATH, so argv[0] has to be a path that can be opened as it stands.
    execve(argv[0], argv, envp);
    // Reached when execve fails. _exit skips the exit handlers and stdio buffers copied from the
    // test, which would otherwise run or be written twice.
    _exit(127);
}

// Opens the child's terminal as the setup says; the test's side goes to
// child.terminal, the child's side to ends.terminal.
void open_terminal(const terminal_setup &setup, started_child &child,
                   child_ends &ends) {
    termios modes{};
    cfmakeraw(&modes);
    modes.c_lflag |= ISIG; // Ctrl-C still interrupts, and nothing echoes
    // modes started as zeros, so without this no character would be bound to the interrupt that
    // ISIG turns on.
    modes.c_cc[VINTR] = 3;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = setup.columns;
    if (openpty(&child.terminal, &ends.terminal, nullptr,
                setup.raw ? &modes : nullptr,
                setup.columns != 0 ? &size : nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // openpty cannot set close-on-exec itself. The copies move_fd makes on 0, 1 and 2 stay open in
    // the program.
    fcntl(child.terminal, F_SETFD, FD_CLOEXEC);
    fcntl(ends.terminal, F_SETFD, FD_CLOEXEC);
    // O_NONBLOCK belongs to the open terminal and not to one descriptor, so the child's copies on
    // 0, 1 and 2 share it.
    if (setup.non_blocking &&
        fcntl(ends.terminal, F_SETFL,
              fcntl(ends.terminal, F_GETFL) | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot make the terminal non-blocking");
}

} // namespace

started_child start_child(const std::string &program,
                          const child_setup &setup) {
    // A variable the setup gives replaces the inherited one: with both, the
    // child's getenv would see the inherited one first.
    std::vector<std::string> env_text;
    // Drops an inherited entry when extra_env holds its name alone or its name followed by =. For
    // TZ the first three bytes are compared with "TZ=", so TZ=UTC replaces it and TZDIR=/x does
    // not.
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string inherited = *entry;
        const std::string name = inherited.substr(0, inherited.find('='));
        bool replaced = false;
        for (const std::string &given : setup.extra_env)
            replaced = replaced || given == name ||
                       given.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            env_text.push_back(inherited);
    }
    // An entry without = has done its work above by removing the inherited variable, and is not
    // passed on.
    for (const std::string &given : setup.extra_env) {
        if (given.find('=') != std::string::npos)
            env_text.push_back(given);
    }

    std::vector<std::string> arg_text{program};
    arg_text.insert(arg_text.end(), setup.args.begin(), setup.args.end());

    // argv and envp point into arg_text and env_text, so neither may be changed from here until
    // the exec.
    std::vector<char *> argv = launch_line(arg_text), envp;
    for (std::string &entry : env_text)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    started_child child;
    child_ends ends;
    int fds[2];
    // A terminal takes precedence over stdin_from_test: with both set, no pipe is made and
    // to_stdin stays -1.
    if (setup.terminal.used) {
        open_terminal(setup.terminal, child, ends);
        ends.in = ends.terminal;
        ends.err = ends.terminal;
    } else if (setup.stdin_from_test) {
        make_pipe(fds);
        ends.in = fds[0];
        child.to_stdin = fds[1];
    }
    switch (setup.out) {
    case output_to::pipe:
    case output_to::broken_pipe:
    case output_to::packets:
        if (setup.out == output_to::packets)
            make_packet_socket(fds);
        else
            make_pipe(fds);
        child.from_stdout = fds[0];
        ends.out = fds[1];
        // With the reading end closed before fork, even the child's first write finds no reader
        // and gets SIGPIPE, or EPIPE when that signal is ignored.
        if (setup.out == output_to::broken_pipe)
            close_held(child.from_stdout);
        break;
    case output_to::descriptor:
        ends.out = setup.out_descriptor;
        break;
    case output_to::terminal:
        if (ends.terminal < 0)
            throw std::logic_error("output to a terminal needs one");
        ends.out = ends.terminal;
        break;
    case output_to::file:
    case output_to::closed:
        break;
    }
    // Stderr goes to the terminal if there is one, else to err_descriptor, else to a new socket or
    // pipe.
    if (ends.err < 0 && setup.err_descriptor >= 0)
        ends.err = setup.err_descriptor;
    if (ends.err < 0) {
        if (setup.err_writes)
            make_packet_socket(fds);
        else
            make_pipe(fds);
        child.from_stderr = fds[0];
        ends.err = fds[1];
    }
    child.pid = fork();
    if (child.pid < 0)
        throw std::runtime_error("fork failed");
    if (child.pid == 0)
        become_child(setup, argv.data(), envp.data(), ends);

    // The ends the child took, but for the test's own descriptors.
    for (const int end : {ends.in, ends.out, ends.err}) {
        // If the test kept a writing end open, read_all would never see the end of the output. The
        // terminal is left out because it may stand in this list up to three times, and is closed
        // once below.
        if (end >= 0 && end != ends.terminal && end != setup.out_descriptor &&
            end != setup.err_descriptor)
            close(end);
    }
    if (setup.terminal.keep_child_side)
        child.terminal_child_side = ends.terminal;
    else if (ends.terminal >= 0)
        close(ends.terminal);
    return child;
}

int wait_child(started_child &child, int timeout_ms) {
    // A child that reads its input to the end can finish only once this end is closed, so this
    // comes before the waiting.
    close_held(child.to_stdin);
    int status = 0;
    if (timeout_ms < 0) {
        while (waitpid(child.pid, &status, 0) < 0) {
            if (errno != EINTR)
                throw std::runtime_error("waitpid failed");
        }
    } else {
        int waited = 0;
        // waited adds up the sleeps and not the clock. With timeout_ms 25 it goes 0, 10, 20, 30,
        // and the child is killed after three sleeps; with 0, a child still running is killed at
        // once.
        while (waitpid(child.pid, &status, WNOHANG) == 0) {
            if (waited >= timeout_ms) {
                kill(child.pid, SIGKILL);
                // Reaps the killed child, which would otherwise stay behind as a zombie.
                waitpid(child.pid, nullptr, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            waited += 10;
        }
    }
    close_held(child.from_stdout);
    close_held(child.from_stderr);
    return status;
}

child_result run_child(const std::string &program, const child_setup &setup) {
    started_child child = start_child(program, setup);
    child_result result;
    if (setup.out == output_to::packets) {
        result.out_writes = read_packets(child.from_stdout);
        for (const std::string &packet : result.out_writes)
            result.out += packet;
    } else if (child.from_stdout >= 0) {
        result.out = read_all(child.from_stdout);
    }
    // The readers have closed this descriptor, so wait_child must not close the number again.
    // Output is read before the wait because a child facing a full pipe cannot end.
    child.from_stdout = -1;
    if (setup.err_writes) {
        result.err_writes = read_packets(child.from_stderr);
        for (const std::string &packet : result.err_writes)
            result.err += packet;
    } else if (child.from_stderr >= 0) {
        result.err = read_all(child.from_stderr);
    }
    child.from_stderr = -1;
    result.wait_status = wait_child(child);
    if (child.terminal >= 0)
        close(child.terminal);
    if (child.terminal_child_side >= 0)
        close(child.terminal_child_side);
    return result;
}

int exit_code(const child_result &result) {
    // An exit with 3 arrives as status 768 (3 << 8) and gives 3. A child ended by a signal, and
    // the -1 of a timeout in wait_child, both give -1.
    return WIFEXITED(result.wait_status) ? WEXITSTATUS(result.wait_status) : -1;
}

std::string read_file(const std::string &path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    return read_all(fd);
}

std::string make_temp_folder() {
    // mkdtemp writes the chosen name over the six X, so the pattern must be a writable array.
    char pattern[] = "/tmp/quimo-cup-test.XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("cannot create a folder in /tmp");
    return pattern;
}

void remove_temp_folder(const std::string &folder,
                        const std::vector<std::string> &names) {
    // Names that are not there are passed over. rmdir removes an empty folder only, so a file not
    // named here keeps the folder in place.
    for (const std::string &name : names)
        unlink((folder + "/" + name).c_str());
    rmdir(folder.c_str());
}

bool sleeps_as(long pid, const std::string &program) {
    // The kernel names a process after the first 15 bytes of its file's
    // name, the launcher's where there is one.
    std::vector<std::string> words{program};
    const std::string started = launch_line(words)[0];
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is taken.
    // "/usr/bin/abc" gives "abc".
    const std::string name = started.substr(started.rfind('/') + 1, 15);
    std::string stat;
    try {
        stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    } catch (const std::runtime_error &) {
        // No stat file can be read, as when the process has ended and been reaped.
        return false;
    }
    // "pid (name) state ...", where the name may hold parentheses itself.
    const std::string::size_type open = stat.find('(');
    const std::string::size_type close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos ||
        close + 2 >= stat.size())
        return false;
    // In "12 (cat) S 1" the parentheses are at 3 and 7, the name is "cat" and the state is at 9.
    // Before exec the process still bears the test's name, so a match also shows that exec has
    // happened.
    return stat.substr(open + 1, close - open - 1) == name &&
           stat[close + 2] == 'S';
}
