#include "date_time.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ, or unsets it for nullptr, for this process's local time.
void set_zone(const char *zone) {
    if (zone == nullptr)
        unsetenv("TZ");
    else
        setenv("TZ", zone, 1);
    tzset();
}

// A TZ that names no readable zone is shown as given, each byte that is
// not printable ASCII spelled out, so that the message shows what TZ holds.
TEST(readers_linux, an_unreadable_zone_is_named_byte_for_byte) {
    const struct {
        const char *zone;
        const char *shown;
    } table[] = {
        {"Europe/Berln", "Europe/Berln"},
        {"Euro~pe", "Euro~pe"},
        {"Euro pe", "Euro pe"},
        {"Euro\x7fpe", "Euro\\x7fpe"},
        {"Euro\x1fpe", "Euro\\x1fpe"},
        {"Euro\x80pe", "Euro\\x80pe"},
        {"Euro\xffpe", "Euro\\xffpe"},
        {"Euro\tpe", "Euro\\x09pe"},
        {"Euro\"pe", "Euro\\x22pe"},
        {"Euro\\pe", "Euro\\x5cpe"},
        {"", ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.shown);
        set_zone(row.zone);
        const date_time_argument argument =
            read_date_time_argument("2026-12-20T20:15");
        set_zone(nullptr);
        EXPECT_FALSE(argument.read);
        EXPECT_TRUE(argument.zone_unreadable);
        EXPECT_EQ(std::string(argument.problem),
                  "TZ=\"" + std::string(row.shown) +
                      "\" nennt keine Zeitzone, die sich hier lesen laesst; "
                      "es helfen das Paket tzdata, eine Regel wie "
                      "TZ='CET-1CEST,M3.5.0,M10.5.0/3' oder ein Abstand am "
                      "Ende wie +01:00");
    }
}

} // namespace
