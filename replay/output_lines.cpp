/*
 * Gathers lines in one static buffer and passes them on in batches; whoever queues lines has to
 * finish with flush_lines, as the last batch goes out only then.
 */
#include "output_lines.hpp"

#include "console.hpp"

#include <cstring>

namespace {

char waiting[file_batch_bytes];
std::size_t waiting_size = 0;
// The batch's size, chosen at the first line by what stdout is.
std::size_t batch_bytes = 0;

} // namespace

void queue_line(const char *text) {
    queue_line(text, std::strlen(text));
}

void queue_line(const char *text, std::size_t length) {
    if (batch_bytes == 0)
        batch_bytes = output_is_file() ? file_batch_bytes : output_batch_bytes;
    const std::size_t size = length + 1;
    // The line end counts: with 4090 bytes waiting and a batch of 4096, a text of 5 bytes still
    // fits, one of 6 flushes first.
    if (waiting_size + size > batch_bytes)
        flush_lines();
    // The flush above has emptied the buffer by now, so this line cannot overtake earlier ones.
    if (size > batch_bytes) {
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
