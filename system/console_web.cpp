#include "console.hpp"

// The page has no standard input to wait for.
bool wait_when_input_would_block() {
    return false;
}
