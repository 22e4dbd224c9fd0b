#ifndef QUIMO_CHILD_PROCESS_HPP
#define QUIMO_CHILD_PROCESS_HPP

#include <ctime>
#include <string>
#include <vector>

// Where a child's stdout goes. packets: to a packet socket, which keeps one
// packet per write. descriptor: to child_setup::out_descriptor, which the
// test holds (POSIX). terminal: to the child's terminal.
enum class output_to {
    pipe,
    file,
    closed,
    broken_pipe,
    packets,
    descriptor,
    terminal
};

// The system's empty input: /dev/null, or NUL on Windows.
extern const char null_device[];

// A terminal of the child's own, its controlling terminal, on its stdin
// and stderr (and stdout with output_to::terminal). POSIX only.
struct terminal_setup {
    bool used = false;
    unsigned short columns = 0;   // 0: no size set
    bool raw = false;             // no echo, no line editing; Ctrl-C still INTR
    bool non_blocking = false;    // the child's side set O_NONBLOCK
    bool keep_child_side = false; // the test keeps the child's side open
};

struct child_setup {
    std::vector<std::string> args;        // after argv[0]
    std::vector<std::string> extra_env;   // NAME=VALUE, or NAME: left out
    std::string stdin_path = null_device; // empty: stdin closed
    bool stdin_from_test = false; // stdin a pipe the test writes to instead
    output_to out = output_to::pipe;
    std::string out_path;    // for output_to::file
    int out_descriptor = -1; // for output_to::descriptor
    int err_descriptor = -1; // stderr to this descriptor the test holds (POSIX)
    bool ignore_sigpipe = false;
    bool err_writes = false; // stderr to a packet socket: one per write
    terminal_setup terminal;
    bool new_console = false; // Windows: a console window of its own
    // Windows: appended to the command line as it is, for programs such as
    // cmd that do not read it as the C runtime does.
    std::string command_tail;
};

struct child_result {
    // As waitpid gives it; on Windows the exit code.
    int wait_status = 0;
    std::string out; // captured for output_to::pipe and packets
    std::vector<std::string> out_writes; // with output_to::packets
    std::string err;
    std::vector<std::string> err_writes; // with child_setup::err_writes
};

// Runs program (through the build's launcher, the emulator of a cross
// build) with the given streams, arguments and environment (the test's own
// plus extra_env), waits for it and returns what it wrote. Every test that
// starts a program starts it here or with start_child of
// child_process_SYSTEM.hpp.
child_result run_child(const std::string &program, const child_setup &setup);

// Runs program with args after argv[0] and everything else as child_setup
// has it by default.
child_result run_with_args(const std::string &program,
                           const std::vector<std::string> &args);

// Runs program as run_with_args does, in the time zone TZ=zone names.
child_result run_in_zone(const std::string &program, const std::string &zone,
                         const std::vector<std::string> &args);

// Returns the clock's whole seconds since 1970-01-01 UTC as `date` shows
// them and the programs read them: the precise clock, not the coarse one
// behind time(), which may still show the last second for up to a tick.
std::time_t clock_now();

// Runs program as run_child does until it starts and ends within one clock
// second, so that the second it read is known; returns that second. Throws
// after 20 tries.
std::time_t run_within_one_second(const std::string &program,
                                  const child_setup &setup,
                                  child_result &result);

// Returns the exit code, or -1 when the child did not exit normally.
int exit_code(const child_result &result);

// Creates a new empty folder for the test's files and returns its path.
std::string make_temp_folder();

// Removes the folder with those of the files named that are in it.
void remove_temp_folder(const std::string &folder,
                        const std::vector<std::string> &names);

// Whether the process pid has become the program, as start_child starts it
// (through the launcher), and sleeps. POSIX only.
bool sleeps_as(long pid, const std::string &program);

// Returns the file's whole contents.
std::string read_file(const std::string &path);

// Replaces the file's contents with text.
void write_file(const std::string &path, const std::string &text);

#endif
