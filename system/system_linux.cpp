#include "system.hpp"

#include "local_time.hpp"
#include "zone_check.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool local_date_time(std::int64_t seconds, date_time *local) noexcept {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr)
        return false;
    *local = {fields.tm_year + std::int64_t{1900},
              fields.tm_mon + 1,
              fields.tm_mday,
              fields.tm_hour,
              fields.tm_min,
              fields.tm_sec};
    return true;
}

namespace {

// Where the C library reads the local zone while TZ is unset.
const char system_zone_file[] = "/etc/localtime";

// Zone files are a few kilobytes; a file far larger is none.
const std::size_t most_zone_bytes = 1 << 20;

enum class zone_file_state { missing, refused, whole };

// Whether path names no file, one that cannot be read or is no whole zone
// file, or a whole zone file.
zone_file_state read_zone_file(const char *path) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT || errno == ENOTDIR ? zone_file_state::missing
                                                   : zone_file_state::refused;
    struct stat status {};
    zone_file_state state = zone_file_state::refused;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) <= most_zone_bytes) {
        const auto size = static_cast<std::size_t>(status.st_size);
        auto *bytes = static_cast<unsigned char *>(std::malloc(size + 1));
        std::size_t got = 0;
        while (bytes != nullptr && got <= size) {
            const ssize_t taken = read(file, bytes + got, size + 1 - got);
            if (taken < 0 && errno == EINTR)
                continue;
            if (taken <= 0)
                break;
            got += static_cast<std::size_t>(taken);
        }
        // One byte more than fstat said shows a file that grew meanwhile.
        if (bytes != nullptr && got == size && is_zone_file(bytes, size))
            state = zone_file_state::whole;
        std::free(bytes);
    }
    close(file);
    return state;
}

} // namespace

bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept {
    const char *value = std::getenv("TZ");
    *zone = value;
    *named_by_tz = value != nullptr;
    if (value == nullptr) {
        // No file there: the C library takes UTC, as it defines.
        *zone = system_zone_file;
        return read_zone_file(system_zone_file) != zone_file_state::refused;
    }
    const char *name = *value == ':' ? value + 1 : value;
    if (*name == '\0')
        return false;
    if (std::strcmp(name, "UTC") == 0 || std::strcmp(name, "GMT") == 0)
        return true;
    // A file of that name, even a broken one, is what the zone is read
    // from; only where there is none is the name read as a rule.
    const char *path = name;
    char joined[4096];
    if (*name != '/') {
        const char *folder = std::getenv("TZDIR");
        if (folder == nullptr || *folder == '\0')
            folder = "/usr/share/zoneinfo";
        const int length =
            std::snprintf(joined, sizeof joined, "%s/%s", folder, name);
        path = length > 0 && static_cast<std::size_t>(length) < sizeof joined
                   ? joined
                   : nullptr;
    }
    const zone_file_state state =
        path != nullptr ? read_zone_file(path) : zone_file_state::missing;
    if (state != zone_file_state::missing)
        return state == zone_file_state::whole;
    return is_zone_rule(name, std::strlen(name));
}
