#ifndef QUIMO_GNU_DATE_HPP
#define QUIMO_GNU_DATE_HPP

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

// GNU date as an oracle (POSIX only): its output for each of inputs, one a
// line as date -f reads them, in zone (TZ), written with format. One
// process for many cases; date is to take every input.
inline std::vector<std::string> gnu_date(const std::string &zone,
                                         const std::vector<std::string> &inputs,
                                         const std::string &format) {
    char path[] = "/tmp/gnu_date_XXXXXX";
    const int file = mkstemp(path);
    EXPECT_GE(file, 0) << "no temporary file";
    std::string text;
    for (const std::string &input : inputs)
        text += input + "\n";
    EXPECT_EQ(write(file, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
    close(file);
    const std::string command = "TZ='" + zone + "' date -f " + path + " '+" +
                                format + "' 2>/dev/null; echo $?";
    std::vector<std::string> lines;
    FILE *output = popen(command.c_str(), "r");
    std::string line;
    for (int c = 0; output != nullptr && (c = std::fgetc(output)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (output != nullptr)
        pclose(output);
    unlink(path);
    const std::string status = lines.empty() ? "none" : lines.back();
    if (!lines.empty())
        lines.pop_back();
    EXPECT_EQ(status, "0") << command << ": GNU date failed (status " << status
                           << "); install the Debian package coreutils";
    EXPECT_EQ(lines.size(), inputs.size()) << command;
    lines.resize(inputs.size());
    return lines;
}

#endif
