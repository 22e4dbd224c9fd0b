#include "system.hpp"

#include "local_time.hpp"

#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

bool error_is_terminal() {
    return _isatty(_fileno(stderr)) != 0;
}

// The C runtime's own reader of the UTF-16 command line; the last argument
// points to its start-up settings, of which only the first int is read.
extern "C" int __wgetmainargs(int *count, wchar_t ***arguments,
                              wchar_t ***environment, int expand_wildcards,
                              int *settings);

namespace {

// Appends the UTF-8 bytes of code to text, returning the end.
char *append_utf8(char *text, unsigned long code) {
    if (code < 0x80) {
        *text++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *text++ = static_cast<char>(0xc0 | (code >> 6));
        *text++ = static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        *text++ = static_cast<char>(0xe0 | (code >> 12));
        *text++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        *text++ = static_cast<char>(0x80 | (code & 0x3f));
    } else {
        *text++ = static_cast<char>(0xf0 | (code >> 18));
        *text++ = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        *text++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        *text++ = static_cast<char>(0x80 | (code & 0x3f));
    }
    return text;
}

// Converts UTF-16 to UTF-8 in memory of its own; a lone surrogate keeps its
// value (three bytes), so that a message can show it.
char *to_utf8(const wchar_t *wide) {
    const std::size_t units = std::wcslen(wide);
    auto *text = static_cast<char *>(std::malloc(units * 3 + 1));
    if (text == nullptr)
        return nullptr;
    char *end = text;
    for (std::size_t i = 0; i < units; ++i) {
        unsigned long code = static_cast<unsigned short>(wide[i]);
        const unsigned long next =
            i + 1 < units ? static_cast<unsigned short>(wide[i + 1]) : 0;
        if (code >= 0xd800 && code < 0xdc00 && next >= 0xdc00 &&
            next < 0xe000) {
            code = 0x10000 + ((code - 0xd800) << 10) + (next - 0xdc00);
            ++i;
        }
        end = append_utf8(end, code);
    }
    *end = '\0';
    return text;
}

} // namespace

void take_command_line(int *count, char ***arguments) noexcept {
    // The arguments main gets went through the ANSI code page, which turns
    // look-alikes such as fullwidth digits into ASCII.
    int wide_count = 0;
    wchar_t **wide = nullptr;
    wchar_t **environment = nullptr;
    int settings = 0;
    auto **text = static_cast<char **>(std::malloc(sizeof(char *) * 2));
    if (__wgetmainargs(&wide_count, &wide, &environment, 0, &settings) == 0 &&
        wide != nullptr && wide_count > 0)
        text = static_cast<char **>(std::realloc(
            text, sizeof(char *) * (static_cast<std::size_t>(wide_count) + 1)));
    else
        wide_count = 0;
    if (text == nullptr)
        std::abort();
    int taken = 0;
    for (; taken < wide_count; ++taken) {
        text[taken] = to_utf8(wide[taken]);
        if (text[taken] == nullptr)
            std::abort();
    }
    // Without a readable command line the program sees no arguments at all.
    if (taken == 0)
        text[taken++] = (*arguments)[0];
    text[taken] = nullptr;
    *count = taken;
    *arguments = text;
}

const bool arguments_in_utf8 = true;

bool alone_in_console() noexcept {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

namespace {

// The Windows time zone setting, read once.
DYNAMIC_TIME_ZONE_INFORMATION system_zone{};
bool system_zone_read = false;
bool system_zone_known = false;

// The rules of the Windows time zone setting for year: those of that year
// where Windows keeps rules by year, else its current ones.
bool zone_rules(WORD year, TIME_ZONE_INFORMATION *rules) noexcept {
    if (!system_zone_read) {
        system_zone_known =
            GetDynamicTimeZoneInformation(&system_zone) != TIME_ZONE_ID_INVALID;
        system_zone_read = true;
    }
    if (!system_zone_known)
        return false;
    if (GetTimeZoneInformationForYear(year, &system_zone, rules) != 0)
        return true;
    rules->Bias = system_zone.Bias;
    std::memcpy(rules->StandardName, system_zone.StandardName,
                sizeof rules->StandardName);
    rules->StandardDate = system_zone.StandardDate;
    rules->StandardBias = system_zone.StandardBias;
    std::memcpy(rules->DaylightName, system_zone.DaylightName,
                sizeof rules->DaylightName);
    rules->DaylightDate = system_zone.DaylightDate;
    rules->DaylightBias = system_zone.DaylightBias;
    return true;
}

// Seconds from 1601-01-01, where a FILETIME counts from, to 1970-01-01.
constexpr std::int64_t seconds_to_1970 = 11644473600;
// Past the year 30000, which a SYSTEMTIME cannot hold for long.
constexpr std::int64_t latest_seconds = 884541340800;

} // namespace

// The C runtime's localtime reads TZ, which Git Bash and MSYS2 set in a form
// of their own, and ends in the year 3000; Windows's own calls follow its
// time zone setting over the whole range.
bool local_date_time(std::int64_t seconds, date_time *local) noexcept {
    if (seconds < -seconds_to_1970 || seconds > latest_seconds)
        return false;
    const auto ticks =
        static_cast<std::uint64_t>(seconds + seconds_to_1970) * 10000000u;
    const FILETIME moment{static_cast<DWORD>(ticks),
                          static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME wall{};
    TIME_ZONE_INFORMATION rules{};
    if (FileTimeToSystemTime(&moment, &utc) == 0 ||
        !zone_rules(utc.wYear, &rules) ||
        SystemTimeToTzSpecificLocalTime(&rules, &utc, &wall) == 0)
        return false;
    // Around New Year the local year's rules hold.
    if (wall.wYear != utc.wYear &&
        (!zone_rules(wall.wYear, &rules) ||
         SystemTimeToTzSpecificLocalTime(&rules, &utc, &wall) == 0))
        return false;
    *local = {wall.wYear, wall.wMonth,  wall.wDay,
              wall.wHour, wall.wMinute, wall.wSecond};
    return true;
}

bool local_zone_readable(const char **zone, bool *named_by_tz) noexcept {
    *zone = nullptr;
    *named_by_tz = false;
    return true;
}
