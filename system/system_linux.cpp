#include "system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

bool error_is_terminal() {
    return isatty(STDERR_FILENO) != 0;
}

void take_command_line(int *, char ***) noexcept {}

const bool arguments_in_utf8 = false;

bool alone_in_console() noexcept {
    return false;
}

bool local_time(std::int64_t seconds, std::tm *local) noexcept {
    const auto time = static_cast<std::time_t>(seconds);
    return localtime_r(&time, local) != nullptr;
}

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether rule starts as a POSIX TZ rule does: a zone name of three or more
// letters, or of three or more letters, digits and signs between < and >,
// then an offset.
bool starts_as_rule(const char *rule) {
    const char *at = rule;
    if (*at == '<') {
        const char *name = ++at;
        while (is_letter(*at) || is_digit(*at) || *at == '+' || *at == '-')
            ++at;
        if (*at != '>' || at - name < 3)
            return false;
        ++at;
    } else {
        while (is_letter(*at))
            ++at;
        if (at - rule < 3)
            return false;
    }
    if (*at == '+' || *at == '-')
        ++at;
    return is_digit(*at);
}

std::uint64_t big_endian(const unsigned char *bytes) {
    return std::uint64_t{bytes[0]} << 24 | std::uint64_t{bytes[1]} << 16 |
           std::uint64_t{bytes[2]} << 8 | bytes[3];
}

// Whether path is a zone file whole: its "TZif" header, and as many bytes
// as the header counts, once with 4-byte times and, from version 2 on, once
// more with 8-byte times, which the C library reads.
bool is_zone_file(const char *path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    bool whole = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    std::uint64_t at = 0;
    for (std::uint64_t time_size = 4; whole && time_size <= 8; time_size += 4) {
        unsigned char header[44];
        whole = pread(file, header, sizeof header, static_cast<off_t>(at)) ==
                    static_cast<ssize_t>(sizeof header) &&
                std::memcmp(header, "TZif", 4) == 0;
        if (!whole)
            break;
        const std::uint64_t ut_flags = big_endian(header + 20);
        const std::uint64_t standard_flags = big_endian(header + 24);
        const std::uint64_t leaps = big_endian(header + 28);
        const std::uint64_t times = big_endian(header + 32);
        const std::uint64_t types = big_endian(header + 36);
        const std::uint64_t letters = big_endian(header + 40);
        at += sizeof header + times * (time_size + 1) + types * 6 + letters +
              leaps * (time_size + 4) + standard_flags + ut_flags;
        whole = types > 0 && at <= size;
        if (header[4] < '2')
            break;
    }
    close(file);
    return whole;
}

} // namespace

bool local_zone_readable(const char **zone) noexcept {
    const char *value = std::getenv("TZ");
    *zone = value;
    if (value == nullptr)
        return true;
    const char *name = *value == ':' ? value + 1 : value;
    if (*name == '\0')
        return false;
    if (std::strcmp(name, "UTC") == 0 || std::strcmp(name, "GMT") == 0)
        return true;
    if (*name == '/')
        return is_zone_file(name) || starts_as_rule(name);
    const char *folder = std::getenv("TZDIR");
    if (folder == nullptr || *folder == '\0')
        folder = "/usr/share/zoneinfo";
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof path &&
        is_zone_file(path))
        return true;
    return starts_as_rule(name);
}
