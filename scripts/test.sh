#!/usr/bin/env bash
# The inner loop: rebuilds only the test programs of one area and runs them.
#   scripts/test.sh AREA [ctest arguments...]
# AREA is a test folder (tests/probex/pages/receipt, or probex/pages/receipt with tests/
# left out) or a source folder (probex/pages/04-receipts): for a source folder every test
# program that links its library is rebuilt and run. Without AREA, the whole suite.
# The tree is build/ (or $FEROX_BUILD), configured on first use, through ccache when the
# machine has it, so that a fresh tree of the same sources compiles from the cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FEROX_BUILD:-$root/build}
area=${1:-}
shift || true
export QT_QPA_PLATFORM=offscreen

if [[ ! -f "$build/build.ninja" ]]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None "${launcher[@]}" >/dev/null
fi
export CCACHE_BASEDIR=$root

area=${area%/}
area=${area#tests/}
if [[ -z $area ]]; then
  ninja -C "$build" --quiet
  cd "$build" && exec ctest --output-on-failure -j2 "$@"
fi

# A folder of tests: its own programs and those below it.
if [[ -d $root/tests/$area ]]; then
  ninja -C "$build" --quiet "tests/$area/all"
  cd "$build/tests/$area" && exec ctest --output-on-failure -j2 "$@"
fi

# A source folder: the test programs whose link line names one of its libraries.
[[ -d $root/$area ]] || { echo "no folder $area here nor in tests/" >&2; exit 2; }
mapfile -t programs < <(awk -v lib="^$area/lib[^/]*\\\\.a\$" '
  /^build tests\/[^ ]*: CXX_EXECUTABLE_LINKER/ {
    program = $2; sub(/:$/, "", program)
    for (i = 3; i <= NF; i++) if ($i ~ lib) { print program; break }
  }' "$build/build.ninja" | sort -u)
((${#programs[@]} > 0)) || { echo "no test program links a library of $area" >&2; exit 2; }
ninja -C "$build" --quiet "${programs[@]}"
names=()
for program in "${programs[@]}"; do names+=("$(basename "$program")"); done
pattern="^($(IFS='|'; echo "${names[*]}"))\$"
cd "$build" && exec ctest --output-on-failure -j2 -R "$pattern" "$@"
