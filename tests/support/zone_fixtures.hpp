#ifndef QUIMO_ZONE_FIXTURES_HPP
#define QUIMO_ZONE_FIXTURES_HPP

// What the zone tests share: the replay, its usage line, the system's zone
// files and a copy of Berlin's with one field damaged.

#include "child_process.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline const std::string replay = QUIMO_CUP_REPLAY_PATH;
inline const std::string usage_line =
    "Aufruf: quimo-cup-replay ZEIT... | --list VON BIS | --tally VON BIS | "
    "--help | --version\n";
inline const std::string zone_folder = "/usr/share/zoneinfo";
// 2026-12-20 20:15:00 in Berlin, and read as UTC.
inline const std::string berlin_pairing = "Spieler Brisvak spielt auf Rasen\n";
inline const std::string utc_pairing = "Spieler Pelkavy spielt auf Rasen\n";

inline void require_zone(const std::string &zone) {
    struct stat data {};
    ASSERT_EQ(stat((zone_folder + "/" + zone).c_str(), &data), 0)
        << "no time zone data for " << zone
        << ": install the Debian package tzdata";
}

inline child_result run_with_env(const std::vector<std::string> &env,
                                 const std::vector<std::string> &args) {
    child_setup setup;
    setup.args = args;
    setup.extra_env = env;
    return run_child(replay, setup);
}

inline std::uint32_t count_at(const std::string &file, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(file[i]);
    return value;
}

// Where the fields of a version 2 zone file's 64-bit data start.
struct zone_layout {
    std::size_t type_indices;
    std::size_t types;
    std::uint32_t type_count;
    std::size_t footer;
};

inline zone_layout layout_of(const std::string &file) {
    const auto block_size = [&](std::size_t at, std::size_t time_size) {
        return 44 + count_at(file, at + 32) * (time_size + 1) +
               count_at(file, at + 36) * 6 + count_at(file, at + 40) +
               count_at(file, at + 28) * (time_size + 4) +
               count_at(file, at + 24) + count_at(file, at + 20);
    };
    const std::size_t second = block_size(0, 4);
    zone_layout layout{};
    layout.type_indices = second + 44 + count_at(file, second + 32) * 8;
    layout.types = layout.type_indices + count_at(file, second + 32);
    layout.type_count = count_at(file, second + 36);
    layout.footer = second + block_size(second, 8);
    return layout;
}

// Berlin's zone file with one field of its 64-bit data or footer damaged,
// as the C library would read as UTC.
inline std::string damaged_berlin(
    const std::string &berlin,
    const std::function<void(std::string &, const zone_layout &)> &damage) {
    std::string copy = berlin;
    damage(copy, layout_of(berlin));
    return copy;
}

#endif
