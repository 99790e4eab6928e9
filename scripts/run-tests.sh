#!/usr/bin/env bash
# Installs what is missing, builds the tree under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite there, then runs the programs whose
# tests read the clock once more with the clock moved to the last evening of the year.
# Prints how long each phase took at the end, whether the run passed or not.
#
# One tree: every test, the packages' test among them, runs in the sanitizer build, so a
# second, plain build of the same sources would add half an hour on two cores and no test.
# Unity batches and shared precompiled headers keep the build itself short; the programs
# that take pictures of pages, run by hand, are left out of this tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan

phases=()
started=$SECONDS
report_phases() {
  local status=$?
  echo
  echo "Phase times:"
  local line
  for line in "${phases[@]}"; do echo "  $line"; done
  printf '  %-40s %5d s\n' "whole run" $((SECONDS - started))
  return $status
}
trap report_phases EXIT

# phase NAME COMMAND...: runs the command and keeps its time under NAME.
phase() {
  local name=$1
  shift
  local start=$SECONDS status=0
  "$@" || status=$?
  phases+=("$(printf '%-40s %5d s' "$name" $((SECONDS - start)))")
  return $status
}

phase "install packages" "$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# No debug information, and the optimisation meant for debugging (-Og): on two cores the
# compiler's time is what a test run costs, and with the sanitizers -Og compiles a fifth
# faster than -O1 while -O0 is slower than both.
phase "configure (sanitizers)" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS=-Og -DFEROX_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON -DFEROX_PREVIEWS=OFF
phase "build (sanitizers)" ninja -C "$build"
phase "test (sanitizers)" bash -c "cd '$build' && ctest --output-on-failure --timeout 900 -j2"

# The programs whose tests set or read the register's clock, at a moment after every hour
# a test names and on the year's last day.
clock_programs='^(common_tests|emulator_tests|control_tests|e2e_tests|probex_status_tests|enrolla_tests|enrolla_flow_tests)$'
phase "test with the clock shifted" "$root/scripts/shifted-clock.sh" "$build" \
  "$(date -u +%Y)-12-31 23:40:00" --timeout 900 -R "$clock_programs"
