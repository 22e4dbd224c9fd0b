#include "console.hpp"
#include "console_internals.hpp"

#include <windows.h>

// On Windows a failed read from stdin always ends the wait for the line.
bool wait_when_input_would_block() {
    return false;
}

// Windows keeps the batches a pipe takes whole for every stream.
bool output_is_file() {
    return false;
}

bool write_whole(int stream, const char *data, std::size_t size) {
    const HANDLE handle =
        GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    // Lines end in CR LF, as the C runtime's text mode writes them; a batch
    // of lines still goes out in one write.
    static char text[2 * 4096];
    while (size != 0) {
        std::size_t used = 0;
        std::size_t length = 0;
        for (; used < size && length + 2 <= sizeof text; ++used) {
            if (data[used] == '\n')
                text[length++] = '\r';
            text[length++] = data[used];
        }
        const char *at = text;
        while (length != 0) {
            DWORD written = 0;
            if (WriteFile(handle, at, static_cast<DWORD>(length), &written,
                          nullptr) == 0)
                return false;
            // A pipe in no-wait mode takes nothing while it is full.
            if (written == 0)
                Sleep(1);
            at += written;
            length -= written;
        }
        data += used;
        size -= used;
    }
    return true;
}

const std::size_t line_end_bytes = 2;
