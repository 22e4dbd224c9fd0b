#include "console.hpp"
#include "console_internals.hpp"

#include <unistd.h>

// The page has no standard input to wait for.
bool wait_when_input_would_block() {
    return false;
}

bool output_is_file() {
    return false;
}

// The page writes to no stream; should anything, emscripten hands the bytes
// of stdout and stderr to the browser's console, which never blocks.
bool write_whole(int stream, const char *data, std::size_t size) {
    while (size != 0) {
        const ssize_t taken = write(stream, data, size);
        if (taken <= 0)
            return false;
        data += taken;
        size -= static_cast<std::size_t>(taken);
    }
    return true;
}

const std::size_t line_end_bytes = 1;
