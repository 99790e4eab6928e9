#!/usr/bin/env bash
# Installs what is missing, builds Probex (only the targets it needs) and starts it on the
# embedded virtual register. When nothing changed, Probex starts at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
if [[ ! -f "$build/build.ninja" ]]; then
  echo "building Probex, a few minutes the first time"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Ninja configures again by itself when a build file changed.
ninja -C "$build" --quiet probex
exec "$build/probex/probex" "$@"
