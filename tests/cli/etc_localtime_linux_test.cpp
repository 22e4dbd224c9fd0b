#include "zone_fixtures.hpp"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Gives this test process, and the programs it starts, a mount namespace
// of its own with an empty /etc, so that /etc/localtime is whatever the
// test puts there: as root, or as another user through a user namespace.
void own_empty_etc() {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        ASSERT_EQ(unshare(CLONE_NEWNS | CLONE_NEWUSER), 0)
            << "no mount namespace of its own (unshare -rm, of the Debian "
               "package util-linux, shows whether the kernel allows one)";
        write_file("/proc/self/setgroups", "deny");
        write_file("/proc/self/uid_map", "0 " + std::to_string(user) + " 1");
        write_file("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
    }
    // In a chroot, / is no mount point and cannot be kept from the
    // system's: the test needs a root of its own (label needs_own_root).
    ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0)
        << "/ is no mount point to keep apart from the system's, as in a "
           "chroot: this test needs a machine or container of its own";
    ASSERT_EQ(mount("none", "/etc", "tmpfs", 0, nullptr), 0);
}

// While TZ is unset the C library reads /etc/localtime, and takes UTC
// where there is none: a file there that is no whole zone is refused
// instead, and named.
TEST(zones, reads_etc_localtime_whole_or_refuses_it) {
    require_zone("Europe/Berlin");
    const std::string berlin = read_file(zone_folder + "/Europe/Berlin");
    const std::string type_past =
        damaged_berlin(berlin, [](std::string &b, const auto &at) {
            b[at.type_indices + 5] = static_cast<char>(at.type_count);
        });
    ASSERT_NO_FATAL_FAILURE(own_empty_etc());
    const std::string local = "/etc/localtime";
    const struct {
        const char *what;
        std::function<void()> make;
        std::string pairing; // empty: refused
    } table[] = {
        {"a copy of Berlin", [&] { write_file(local, berlin); },
         berlin_pairing},
        {"none", [] {}, utc_pairing},
        {"a copy of Berlin with a type past the types",
         [&] { write_file(local, type_past); }, ""},
        {"Berlin cut in its footer",
         [&] { write_file(local, berlin.substr(0, berlin.size() - 3)); }, ""},
        {"an empty file", [&] { write_file(local, ""); }, ""},
        {"a folder", [&] { mkdir(local.c_str(), 0700); }, ""},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        row.make();
        const child_result result =
            run_with_env({"TZ"}, {"--list", "2026-12-20T20:15", "0"});
        if (row.pairing.empty()) {
            EXPECT_EQ(exit_code(result), 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err,
                      "quimo-cup-replay: keine Ortszeit fuer "
                      "\"2026-12-20T20:15\": \"/etc/localtime\" ist keine "
                      "Zeitzone, die sich hier lesen laesst; es helfen das "
                      "Paket tzdata, eine Regel wie "
                      "TZ='CET-1CEST,M3.5.0,M10.5.0/3' oder ein Abstand am "
                      "Ende wie +01:00\n" +
                          usage_line);
        } else {
            const child_result one =
                run_with_env({"TZ"}, {"2026-12-20 20:15:00"});
            EXPECT_EQ(one.out, row.pairing);
            EXPECT_EQ(one.err, "");
            EXPECT_EQ(exit_code(one), 0);
        }
        unlink(local.c_str());
        rmdir(local.c_str());
    }
}

} // namespace
