#include "output_lines.hpp"

#include "console.hpp"

#include <cstring>

namespace {

char waiting[output_batch_bytes];
std::size_t waiting_size = 0;

} // namespace

void queue_line(const char *text) {
    const std::size_t size = std::strlen(text) + 1;
    if (waiting_size + size > sizeof waiting)
        flush_lines();
    if (size > sizeof waiting) {
        (void)write_output(text, size - 1);
        (void)write_output("\n", 1);
        return;
    }
    std::memcpy(waiting + waiting_size, text, size - 1);
    waiting[waiting_size + size - 1] = '\n';
    waiting_size += size;
}

void flush_lines() {
    if (waiting_size != 0)
        (void)write_output(waiting, waiting_size);
    waiting_size = 0;
}
