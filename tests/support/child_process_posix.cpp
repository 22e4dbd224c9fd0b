/*
 * Runs a program to its end and gathers what it wrote and how it ended. run_child builds the
 * argument and environment arrays, opens a pipe or packet socket for each output stream and forks;
 * the new process wires its streams in become_child and executes, while the test reads the streams
 * to their end and then waits. The remaining functions help tests with files, temporary folders
 * and the state of a process.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern char **environ;

const char null_device[] = "/dev/null";

namespace {

// The build's launcher as string literals, each followed by a comma.
const char *const launcher[] = {QUIMO_LAUNCHER nullptr};

// Takes over fd and closes it. A read interrupted by a signal is tried again; end of file and
// other errors both end the text.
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
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // Each recv yields one packet, so the child's writes stay apart. The buffer takes packets
        // of up to 1048576 bytes.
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
    // With O_CLOEXEC the original ends vanish at exec and the child keeps just the copies move_fd
    // made; a spare writing end would hold back the reader's end of file.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
}

// Only async-signal-safe calls from here to exec.
[[noreturn]] void become_child(const child_setup &setup, char **argv,
                               char **envp, int out_fd, int err_fd) {
    // _exit skips the exit handlers and stdio buffers copied from the test, which exit would run
    // and flush a second time.
    if (!move_fd(err_fd, 2))
        _exit(127);
    if (setup.out == output_to::file) {
        out_fd = open(setup.out_path.c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (setup.out == output_to::closed)
        close(1);
    else if (out_fd < 0 || !move_fd(out_fd, 1))
        _exit(127);
    if (setup.stdin_path.empty()) {
        close(0);
    } else {
        const int in = open(setup.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0 || !move_fd(in, 0))
            _exit(127);
    }
    // An ignored signal stays ignored across exec, so the default is set explicitly too.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    execve(argv[0], argv, envp);
    _exit(127);
}

} // namespace

child_result run_child(const std::string &program, const child_setup &setup) {
    // A variable the setup gives replaces the inherited one: with both, the
    // child's getenv would see the inherited one first.
    std::vector<std::string> env_text;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string inherited = *entry;
        const std::string name = inherited.substr(0, inherited.find('='));
        bool replaced = false;
        // Comparing up to the '=' keeps longer names apart: for an inherited TZ=UTC, a given
        // TZ=CET matches on "TZ=", a given TZDIR=/x does not.
        for (const std::string &given : setup.extra_env)
            replaced =
                replaced || given.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            env_text.push_back(inherited);
    }
    env_text.insert(env_text.end(), setup.extra_env.begin(),
                    setup.extra_env.end());

    std::vector<std::string> arg_text{program};
    arg_text.insert(arg_text.end(), setup.args.begin(), setup.args.end());

    // Both arrays point into arg_text and env_text, which must not change from here on. Building
    // them before fork leaves the child nothing to allocate.
    std::vector<char *> argv = launch_line(arg_text), envp;
    for (std::string &entry : env_text)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (setup.out != output_to::packets)
        make_pipe(out_pipe);
    else if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, out_pipe) !=
             0)
        throw std::runtime_error("socketpair failed");
    if (!setup.err_writes)
        make_pipe(err_pipe);
    else if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, err_pipe) !=
             0)
        throw std::runtime_error("socketpair failed");
    if (setup.out == output_to::broken_pipe) {
        // Closed before fork, so the child has no copy of the reading end either and its writes
        // find no reader.
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        become_child(setup, argv.data(), envp.data(), out_pipe[1], err_pipe[1]);

    // If the test kept its copies of the writing ends, the reads below would never reach the end.
    close(out_pipe[1]);
    close(err_pipe[1]);
    child_result result;
    if (setup.out == output_to::packets) {
        result.out_writes = read_packets(out_pipe[0]);
        for (const std::string &packet : result.out_writes)
            result.out += packet;
    } else if (out_pipe[0] >= 0) {
        result.out = read_all(out_pipe[0]);
    }
    if (setup.err_writes) {
        result.err_writes = read_packets(err_pipe[0]);
        for (const std::string &packet : result.err_writes)
            result.err += packet;
    } else {
        result.err = read_all(err_pipe[0]);
    }
    while (waitpid(pid, &result.wait_status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    }
    return result;
}

// The result points into words, which must outlive it unchanged. The nullptr that ends launcher
// keeps that array from being empty and is skipped here.
std::vector<char *> launch_line(std::vector<std::string> &words) {
    std::vector<char *> line;
    for (const char *word : launcher) {
        if (word != nullptr)
            line.push_back(const_cast<char *>(word));
    }
    for (std::string &word : words)
        line.push_back(word.data());
    line.push_back(nullptr);
    return line;
}

bool move_fd(int from, int to) {
    // dup2 onto the same descriptor does nothing and would leave close-on-exec set, so the flag is
    // cleared here; a real copy starts without it.
    if (from == to)
        return fcntl(to, F_SETFD, 0) == 0;
    return dup2(from, to) == to;
}

// A child ended by a signal has no exit code and gives -1.
int exit_code(const child_result &result) {
    return WIFEXITED(result.wait_status) ? WEXITSTATUS(result.wait_status) : -1;
}

std::string read_file(const std::string &path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    return read_all(fd);
}

std::string make_temp_folder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/quimo-cup-test.XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("cannot create a folder in /tmp");
    return pattern;
}

void remove_temp_folder(const std::string &folder,
                        const std::vector<std::string> &names) {
    for (const std::string &name : names)
        unlink((folder + "/" + name).c_str());
    // rmdir removes only an empty folder: a file missing from names keeps it in place.
    rmdir(folder.c_str());
}

bool sleeps_as(long pid, const std::string &name) {
    std::string stat;
    try {
        stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    } catch (const std::runtime_error &) {
        return false;
    }
    // "pid (name) state ...", where the name may hold parentheses itself.
    const std::string::size_type open = stat.find('(');
    // Searching from the back skips parentheses in the name. In "7 (cat) S 1" open is 2 and close
    // 6, so the name is the 3 characters from 3 and the state is at 8.
    const std::string::size_type close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos ||
        close + 2 >= stat.size())
        return false;
    return stat.substr(open + 1, close - open - 1) == name &&
           stat[close + 2] == 'S';
}
