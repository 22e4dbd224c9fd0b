// interleaved_startup RUNS PROGRAM...: starts each program in turn, RUNS
// rounds, stdin from and stdout to /dev/null, and prints each one's median
// wall time and its ratio to the first. Taking turns keeps a drifting
// machine from favouring whichever program was timed first.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char **environ;

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fputs("usage: interleaved_startup RUNS PROGRAM...\n", stderr);
        return 2;
    }
    const long runs = std::strtol(argv[1], nullptr, 10);
    if (runs < 1) {
        std::fputs("interleaved_startup: RUNS must be at least 1\n", stderr);
        return 2;
    }
    const int count = argc - 2;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    std::vector<std::vector<double>> micros(static_cast<std::size_t>(count));
    for (long run = 0; run < runs; ++run) {
        for (int i = 0; i < count; ++i) {
            char *args[] = {argv[2 + i], nullptr};
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            int status = 0;
            if (posix_spawn(&pid, args[0], &actions, nullptr, args, environ) !=
                    0 ||
                waitpid(pid, &status, 0) != pid) {
                std::fprintf(stderr, "interleaved_startup: cannot run %s\n",
                             args[0]);
                return 1;
            }
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            micros[static_cast<std::size_t>(i)].push_back(took.count());
        }
    }

    double floor = 0;
    for (int i = 0; i < count; ++i) {
        std::vector<double> &times = micros[static_cast<std::size_t>(i)];
        const auto middle = times.begin() + static_cast<long>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        if (i == 0)
            floor = *middle;
        std::printf("  %-24s median %7.1f us  %.2fx\n", argv[2 + i], *middle,
                    *middle / floor);
    }
    return 0;
}
