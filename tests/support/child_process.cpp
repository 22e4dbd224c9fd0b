#include "child_process.hpp"

#include <cstdio>
#include <stdexcept>

std::time_t run_within_one_second(const std::string &program,
                                  const child_setup &setup,
                                  child_result &result) {
    for (int tries = 0; tries < 20; ++tries) {
        const std::time_t before = std::time(nullptr);
        result = run_child(program, setup);
        if (std::time(nullptr) == before)
            return before;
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

void write_file(const std::string &path, const std::string &text) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot create " + path);
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}
