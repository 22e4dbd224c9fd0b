// interleaved_startup RUNS COMMAND...: starts each command (a program and
// its arguments, split at spaces) in turn, RUNS rounds, stdin from and
// stdout to /dev/null, and prints each one's least and median wall time and
// the median's ratio to the first's. Taking turns keeps a drifting machine
// from favouring whichever command was timed first.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("usage: interleaved_startup RUNS COMMAND...\n", stderr);
        return 2;
    }
    // Text that doesn't start with a number gives 0 here, so the check below refuses it along with
    // zero and negative counts.
    const long runs = std::strtol(argv[1], nullptr, 10);
    if (runs < 1) {
        std::fputs("interleaved_startup: RUNS must be at least 1\n", stderr);
        return 2;
    }
    const int count = argc - 2;
    // The strings in words own the characters that commands points into, so words must stay
    // unchanged and alive as long as anything is spawned.
    std::vector<std::vector<std::string>> words(
        static_cast<std::size_t>(count));
    std::vector<std::vector<char *>> commands(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::istringstream line(argv[2 + i]);
        for (std::string word; line >> word;)
            words[i].push_back(word);
        // Pointers are taken only once all of the command's words are in: a growing vector moves
        // its strings, and a short string's characters can move with it.
        for (std::string &word : words[i])
            commands[i].push_back(&word[0]);
        // posix_spawn finds the end of the arguments by this null pointer.
        commands[i].push_back(nullptr);
    }

    // The child carries these out before the program starts; one set serves every spawn, and
    // stderr stays open for the command's own messages.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    std::vector<std::vector<double>> micros(static_cast<std::size_t>(count));
    for (long run = 0; run < runs; ++run) {
        for (int i = 0; i < count; ++i) {
            char **args = commands[static_cast<std::size_t>(i)].data();
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            int status = 0;
            // posix_spawn takes args[0] as a path and doesn't search PATH. The wait comes second,
            // since pid is set only by a spawn that succeeded.
            if (posix_spawn(&pid, args[0], &actions, nullptr, args, environ) !=
                    0 ||
                waitpid(pid, &status, 0) != pid) {
                std::fprintf(stderr, "interleaved_startup: cannot run %s\n",
                             args[0]);
                return 1;
            }
            // The span covers the spawn, the command's whole run and the wait for its end.
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            micros[static_cast<std::size_t>(i)].push_back(took.count());
        }
    }

    double floor = 0;
    for (int i = 0; i < count; ++i) {
        std::vector<double> &times = micros[static_cast<std::size_t>(i)];
        // With an even number of runs this is the upper of the two middle times: of 4, index 2,
        // the third smallest. At least one run was made, so it exists.
        const auto middle = times.begin() + static_cast<long>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        // The first command's median is the divisor for all, so its own line shows 1.00x.
        if (i == 0)
            floor = *middle;
        const double least = *std::min_element(times.begin(), times.end());
        std::printf("  %-36s least %7.1f us  median %7.1f us  %.2fx\n",
                    argv[2 + i], least, *middle, *middle / floor);
    }
    return 0;
}
