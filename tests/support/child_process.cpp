/*
 * Adds the helpers that need only standard C++ on top of run_child and clock_now, which the
 * platform's own code provides. The run helpers differ just in the child_setup they fill in and in
 * how often they start the program.
 */
#include "child_process.hpp"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

std::time_t run_within_one_second(const std::string &program,
                                  const child_setup &setup,
                                  child_result &result) {
    for (int tries = 0; tries < 20; ++tries) {
        const std::time_t before = clock_now();
        result = run_child(program, setup);
        const std::time_t after = clock_now();
        // Equal readings around the run mean that every clock reading within it gave this second
        // too, as long as the clock is not set back. A failed try's result is overwritten by the
        // next.
        if (after == before)
            return before;
        // A run that spanned a second boundary, as a slow start on a busy
        // machine may, is tried again as the next second begins, which
        // leaves it the whole second.
        while (clock_now() == after)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error(program +
                             " never ran within one second in 20 tries");
}

child_result run_with_args(const std::string &program,
                           const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    return run_child(program, setup);
}

child_result run_in_zone(const std::string &program, const std::string &zone,
                         const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = {"TZ=" + zone};
    return run_child(program, setup);
}

void write_file(const std::string &path, const std::string &text) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot create " + path);
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also reports errors in flushing buffered text.
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}
