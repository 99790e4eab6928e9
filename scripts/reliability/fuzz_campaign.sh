#!/usr/bin/env bash
# Builds every libFuzzer target with clang in build-fuzz/ and runs each for SECONDS
# (default 600), starting from its checked-in corpus. Prints one line per target: the
# inputs tried, the corpus it grew to and whether it crashed (the crashing input is kept in
# build-fuzz/findings/). With --grow, new inputs that reach new code are merged into the
# checked-in corpus, so every later test run replays them.
#
#   fuzz_campaign.sh [--grow] [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
grow=false
if [[ ${1:-} == --grow ]]; then grow=true; shift; fi
seconds=${1:-600}
shift || true

build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DFEROX_FUZZ=ON >/dev/null

# name and corpus folder of every target, as tests/fuzz/CMakeLists.txt declares them
mapfile -t declared < <(sed -n 's/^ferox_add_fuzz_target(\([a-z_0-9]*\) [^ ]* \([a-z_0-9]*\) .*/\1 \2/p' \
  "$root/tests/fuzz/CMakeLists.txt")
selected=("$@")
targets=()
for line in "${declared[@]}"; do
  name=${line%% *}
  if ((${#selected[@]} == 0)) || [[ " ${selected[*]} " == *" $name "* ]]; then targets+=("$line"); fi
done
ninja -C "$build" $(for line in "${targets[@]}"; do echo "${line%% *}"; done)

mkdir -p "$build/findings"
failed=0
printf '%-22s %12s %8s  %s\n' "цель" "входов" "корпус" "итог"
for line in "${targets[@]}"; do
  name=${line%% *}
  corpus=$root/tests/fuzz/corpus/${line##* }
  work=$(mktemp -d)
  binary=$(find "$build/tests/fuzz" -maxdepth 1 -name "$name" -type f)
  log=$build/findings/$name.log
  status=0
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
    "$work" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  size=$(find "$work" -type f | wc -l)
  if ((status == 0)); then verdict="без падений"; else verdict="ПАДЕНИЕ (код $status, $log)"; failed=1; fi
  printf '%-22s %12s %8s  %s\n' "$name" "${runs:-?}" "$(($(find "$corpus" -type f | wc -l) + size))" "$verdict"
  if $grow && ((status == 0)); then
    "$binary" -merge=1 "$corpus" "$work" >/dev/null 2>&1
  fi
  rm -rf "$work"
done
exit $failed
