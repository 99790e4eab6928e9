#!/usr/bin/env bash
# Draws the pictures of docs/guide from the programs themselves, so that they never go
# stale: Probex on its embedded virtual register (one picture per page group, or every
# page with --every-page) and the registration wizard through a first registration on a
# ferox-emulator register. Builds only the two picture programs.
#   scripts/guide-screenshots.sh [--every-page]     (BUILD_DIR=… for another build folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
guide=$root/docs/guide

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" --quiet probex_guide_screenshots enrolla_guide_screenshots

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
screen=(xvfb-run -a -s "-screen 0 1366x768x24")
"${screen[@]}" "$build/tests/guide/probex_guide_screenshots" "$pictures" "$@"
"${screen[@]}" "$build/tests/guide/enrolla_guide_screenshots" "$pictures"

# The pictures are already 8-bit; optipng (scripts/install-deps.sh) squeezes them further.
if command -v optipng >/dev/null; then optipng -quiet -o2 "$pictures"/*.png; fi
mkdir -p "$guide"
rm -f "$guide"/probex-*.png "$guide"/enrolla-*.png
cp "$pictures"/*.png "$guide"/
ls "$guide"
