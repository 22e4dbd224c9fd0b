#include "console.hpp"

// On Windows a failed read from stdin always ends the wait for the line.
bool wait_when_input_would_block() {
    return false;
}
