#ifndef QUIMO_CHILD_PROCESS_HPP
#define QUIMO_CHILD_PROCESS_HPP

#include <ctime>
#include <string>
#include <vector>

// packets: to a packet socket, which keeps one packet per write.
enum class output_to { pipe, file, closed, broken_pipe, packets };

// The system's empty input: /dev/null, or NUL on Windows.
extern const char null_device[];

struct child_setup {
    std::vector<std::string> args; // after argv[0]
    std::vector<std::string> extra_env;
    std::string stdin_path = null_device; // empty: stdin closed
    output_to out = output_to::pipe;
    std::string out_path; // for output_to::file
    bool ignore_sigpipe = false;
    bool err_writes = false; // stderr to a packet socket: one per write
};

struct child_result {
    // As waitpid gives it; on Windows the exit code.
    int wait_status = 0;
    std::string out; // captured for output_to::pipe and packets
    std::vector<std::string> out_writes; // with output_to::packets
    std::string err;
    std::vector<std::string> err_writes; // with child_setup::err_writes
};

// Runs program (through launch_line) with the given descriptors, arguments
// and environment (the test's own plus extra_env), waits for it and returns
// what it wrote.
child_result run_child(const std::string &program, const child_setup &setup);

// Runs program with args after argv[0] and everything else as child_setup
// has it by default.
child_result run_with_args(const std::string &program,
                           const std::vector<std::string> &args);

// Runs program as run_child does until it starts and ends within one clock
// second, so that the second it read is known; returns that second.
std::time_t run_within_one_second(const std::string &program,
                                  const child_setup &setup,
                                  child_result &result);

// Returns the argument vector for execve that starts words[0], with the
// words after it as its arguments, through the build's launcher (the
// emulator of a cross build) if there is one; it points into words. Build
// it before fork: only the execve of it is safe between fork and exec.
// POSIX only.
std::vector<char *> launch_line(std::vector<std::string> &words);

// Makes descriptor to a copy of from that stays open across exec, also when
// the two are the same; returns false on failure. Safe between fork and exec.
// POSIX only.
bool move_fd(int from, int to);

// Returns the exit code, or -1 when the child did not exit normally.
int exit_code(const child_result &result);

// Creates a new empty folder for the test's files and returns its path.
std::string make_temp_folder();

// Removes the folder with those of the files named that are in it.
void remove_temp_folder(const std::string &folder,
                        const std::vector<std::string> &names);

// Whether the process pid has become the program called name (as the
// kernel shortens it) and sleeps. POSIX only.
bool sleeps_as(long pid, const std::string &name);

// Returns the file's whole contents.
std::string read_file(const std::string &path);

// Replaces the file's contents with text.
void write_file(const std::string &path, const std::string &text);

#endif
