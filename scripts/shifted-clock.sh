#!/usr/bin/env bash
# Runs tests of a built tree with the machine's clock shifted to another moment, so that a
# test that passes only at some hours or on some dates fails at once:
#   shifted-clock.sh BUILD_DIR "YYYY-MM-DD HH:MM:SS" [ctest arguments...]
# Every process of the run (the tests, the daemons they start) sees the same shift, and
# the clock goes on running from the chosen moment.
set -euo pipefail
build=$1
moment=$2
shift 2
library=$(compgen -G "/usr/lib/*/faketime/libfaketime.so.1" | head -n1) ||
  { echo "libfaketime is missing (Debian package faketime)" >&2; exit 2; }
offset=$(($(date -u -d "$moment" +%s) - $(date -u +%s)))
sign=+
((offset < 0)) && sign=
echo "clock shifted to $moment (${sign}${offset} s)"
# The sanitizers' runtime wants to come first among the libraries; libfaketime only
# replaces the clock calls and may come before it.
export LD_PRELOAD=$library FAKETIME="${sign}${offset}"
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export TZ=${TZ:-UTC}
cd "$build" && ctest --output-on-failure -j2 "$@"
