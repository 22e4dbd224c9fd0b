#include "list.hpp"

#include "announcement.hpp"
#include "date_time_text.hpp"
#include "output_lines.hpp"

#include <cstdio>

void list_seconds(std::uint64_t first, std::uint64_t last) {
    for (std::uint64_t second = first;; ++second) {
        char when[date_time_text_capacity];
        format_local_date_time(second, when);
        char announcement[announcement_capacity];
        compose_announcement(static_cast<std::uint32_t>(second), announcement,
                             sizeof announcement);
        char line[32 + date_time_text_capacity + announcement_capacity];
        std::snprintf(line, sizeof line, "%llu\t%s\t%s",
                      static_cast<unsigned long long>(second), when,
                      announcement);
        queue_line(line);
        if (second == last || std::ferror(stdout))
            return;
    }
}
