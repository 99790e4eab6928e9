#!/usr/bin/env bash
# Builds the test suite under ThreadSanitizer in build-tsan/ and runs it; a data race or a
# lock-order inversion fails the test it happens in. Arguments go to ctest (for example
# -R 'probex|enrolla' to run some programs only).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
# Qt itself is not instrumented: the suppressions name the libraries whose own
# synchronisation is invisible to the sanitizer (scripts/tsan.supp says why). Tests that
# start a program (QProcess) fork a process that already runs threads; the child only
# executes the program, so the sanitizer is told to let it.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp halt_on_error=1 die_after_fork=0 second_deadlock_stack=1"
"$root/scripts/build.sh" "$root/build-tsan" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DFEROX_TSAN=ON
(cd "$root/build-tsan" && ctest --output-on-failure --timeout 1800 "$@")
