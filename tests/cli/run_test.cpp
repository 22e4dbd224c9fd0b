/*
 * Runs quimo-cup and compares its output with run_output for the second in which the run took
 * place. That second comes from run_within_one_second, which also fills the child_result, so the
 * call has to come before the checks. The tests vary arguments, environment, stdin and the target
 * of stdout, none of which may change the text.
 */
#include "child_process.hpp"
#include "run_output.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

const std::string program = QUIMO_CUP_PATH;

class run : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = make_temp_folder();
    }
    void TearDown() override {
        // Names the files the tests may create; no single test creates all three.
        remove_temp_folder(folder, {"empty", "typed", "out"});
    }
    std::string folder;
};

TEST_F(run, prints_exactly_the_three_lines_for_its_second) {
    // The expected text depends on the second alone in every row, so neither an argument such as
    // --help nor a time zone may have an effect.
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } variants[] = {
        {"plain", {}, {}},
        {"arguments", {"--help", "-x", "", "Tornel", "a \"b\" c\\"}, {}},
        {"environment",
         {},
         {"TZ=Pacific/Kiritimati", "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8",
          "POSIXLY_CORRECT=1"}},
        {"another zone", {}, {"TZ=PST8PDT", "LANG=de_DE.UTF-8"}},
    };
    for (const auto &variant : variants) {
        SCOPED_TRACE(variant.what);
        child_setup setup;
        setup.args = variant.args;
        setup.extra_env = variant.env;
        child_result result;
        const std::time_t second =
            run_within_one_second(program, setup, result);
        EXPECT_EQ(result.out, run_output(second));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(exit_code(result), 0);
    }
}

TEST_F(run, writes_exactly_the_three_lines_to_a_file) {
    child_setup setup;
    setup.out = output_to::file;
    setup.out_path = folder + "/out";
    child_result result;
    const std::time_t second = run_within_one_second(program, setup, result);
    // The text is read back from the file, because stdout was sent there.
    EXPECT_EQ(read_file(setup.out_path), run_output(second));
    EXPECT_EQ(exit_code(result), 0);
}

TEST_F(run, ends_with_status_0_whatever_stdin_holds) {
    write_file(folder + "/empty", "");
    write_file(folder + "/typed", with_line_ends("xyz\n"));
    const struct {
        const char *what;
        std::string path;
    } inputs[] = {
        {null_device, null_device},
        {"empty file", folder + "/empty"},
        {"closed", ""},
        {"typed line", folder + "/typed"},
    };
    for (const auto &input : inputs) {
        SCOPED_TRACE(input.what);
        child_setup setup;
        setup.stdin_path = input.path;
        child_result result;
        const std::time_t second =
            run_within_one_second(program, setup, result);
        EXPECT_EQ(exit_code(result), 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, run_output(second));
    }
}

} // namespace
