#include "clock.hpp"

#include <emscripten.h>

namespace {

// Date.now(), in milliseconds: the clock the page's user sees.
EM_JS(double, browser_now_ms, (), { return Date.now(); });

} // namespace

std::int64_t clock_seconds() noexcept {
    return static_cast<std::int64_t>(browser_now_ms() / 1000);
}
