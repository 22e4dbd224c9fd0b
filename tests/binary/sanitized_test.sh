#!/bin/sh
# sanitized_test.sh PROGRAM...: fails unless each program is built with
# AddressSanitizer and UndefinedBehaviorSanitizer, whose run-time entry
# points it then imports.
set -eu
. "$(dirname "$0")/../support/require_tool.sh"
require_tool readelf binutils
status=0
for program in "$@"; do
    symbols=$(readelf --dyn-syms -W "$program")
    for sanitizer in __asan_init __ubsan_handle_; do
        printf '%s\n' "$symbols" | grep -q " UND $sanitizer" || {
            echo "$program imports no $sanitizer...: not instrumented"
            status=1
        }
    done
done
exit "$status"
