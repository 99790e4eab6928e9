#!/usr/bin/env bash
# Builds the Debian packages from a built tree, unpacks them into a clean root and starts
# every program from there: what a user who installs the packages runs, with nothing of
# the build or source folders in reach.
#   package-install-test.sh CPACK BUILD_DIR
# Exits 77 (skipped) when the machine has no dpkg.
set -euo pipefail

cpack=$1
build=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
daemon_pid=
cleanup() {
  if [[ -n $daemon_pid ]]; then kill "$daemon_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every program runs in the clean root with a home, settings, port map and register of
# its own, from a folder far from the build.
root=$work/root
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
  XDG_DATA_HOME=$work/home/.local/share FEROX_SETTINGS_DIR=$work/settings \
  FEROX_PORT_MAP=$work/ports.ini FEROX_REGISTER_STATE=$work/register QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$root"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the packages"; }

declare -A package_of=([probex]=probex [enrolla]=enrolla [ferox-tools]=ferox-emulator)
for package in "${!package_of[@]}"; do
  deb=$(compgen -G "$work/packages/${package}_*.deb") || fail "no package $package"
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ $depends == *libqt6core6* ]] || fail "$package does not depend on Qt: '$depends'"
  [[ $package == ferox-tools || $depends == *qt6-translations-l10n* ]] ||
    fail "$package does not bring Qt's translations: '$depends'"
  dpkg-deb -x "$deb" "$root"
done

bin=$root/usr/bin
for program in probex enrolla ferox-emulator ferox-cli ferox-audit ferox-payments ferox-ofd; do
  [[ -x $bin/$program ]] || fail "$program is not installed"
  if readelf -d "$bin/$program" | grep -Eq 'RPATH|RUNPATH'; then
    fail "$program keeps a library search path: $(readelf -d "$bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done
for file in usr/share/locale/en/LC_MESSAGES/Probex.mo usr/share/probex/Fonts/font_9.spf \
  usr/share/applications/probex.desktop usr/share/applications/enrolla.desktop \
  usr/share/icons/hicolor/scalable/apps/probex.svg usr/share/icons/hicolor/48x48/apps/enrolla.png \
  usr/share/man/man1/ferox-emulator.1.gz usr/share/man/man1/ferox-cli.1.gz \
  usr/share/man/man1/ferox-ofd.1.gz \
  usr/lib/systemd/user/ferox-emulator.service; do
  [[ -s $root/$file ]] || fail "$file is not installed"
done
unit_program=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$root/usr/lib/systemd/user/ferox-emulator.service")
[[ -x $root$unit_program ]] || fail "the user unit starts '$unit_program', which is not installed"

# Outputs are taken whole before they are looked at: a reader that stops early would
# break the writer's pipe.
for tool in ferox-cli ferox-emulator ferox-ofd; do
  usage=$("$bin/$tool" --help) || fail "$tool --help"
  [[ $usage == *"$tool"* ]] || fail "$tool --help printed no usage: $usage"
done
status=$(printf 'call GetShortECRStatus\n' | "$bin/ferox-cli" --device embedded --state "$work/cli-register")
[[ $status == "GetShortECRStatus: 0 "* ]] || fail "ferox-cli on its embedded register: $status"
audit=$("$bin/ferox-audit" "$work/cli-register") || fail "ferox-audit: $audit"
[[ $audit == *'Нарушений нет'* ]] || fail "ferox-audit found faults: $audit"

# The daemon as the user unit starts it, on a port the system chooses; it stops clean on
# SIGTERM.
"$bin/ferox-emulator" --tcp 127.0.0.1:0 --announce 127.0.0.1:9 >"$work/daemon.log" 2>&1 &
daemon_pid=$!
for _ in $(seq 100); do grep -q '^Готово' "$work/daemon.log" && break; sleep 0.1; done
grep -q '^Готово' "$work/daemon.log" || { cat "$work/daemon.log"; fail "the daemon did not start"; }
port=$(sed -n 's/^TCP: 127.0.0.1:\([0-9]*\)$/\1/p' "$work/daemon.log")
status=$(printf 'call GetShortECRStatus\n' | "$bin/ferox-cli" --device "tcp:127.0.0.1:$port")
[[ $status == "GetShortECRStatus: 0 "* ]] || fail "ferox-cli over TCP to the daemon: $status"
kill -TERM "$daemon_pid"
wait "$daemon_pid" || fail "the daemon did not stop clean on SIGTERM"
daemon_pid=

# Probex in English finds its installed catalogue: the group list is English.
profile=$work/probex-profile
mkdir -p "$profile/Vortan/Ferox"
printf '[Locale]\nLang=EN\n' >"$profile/Vortan/Ferox/locale.ini"
pages=$("$bin/probex" --profile "$profile" --list-pages) || fail "probex --list-pages"
grep -qP '^05\tTfmReports\tReports\tReports$' <<<"$pages" || fail "probex lists no English pages: $pages"
# What only prints needs no screen: no display and the default windowing system.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ $("${headless[@]}" "$bin/probex" --profile "$profile" --list-pages) == "$pages" ]] ||
  fail "probex --list-pages needs a display"
for program in probex enrolla; do
  usage=$("${headless[@]}" "$bin/$program" --help) || fail "$program --help needs a display"
  [[ $usage == *'--screenshot'* ]] || fail "$program --help printed no usage: $usage"
  # The toolkit's own lines speak the usage's language, whatever the machine's locale.
  [[ $usage == *'Использование:'* && $usage != *'Usage:'* ]] || fail "$program --help is not in Russian: $usage"
done
for program in probex enrolla; do
  arguments=(--screenshot "$work/$program.png")
  [[ $program == probex ]] && arguments+=(--profile "$profile")
  timeout 60 "$bin/$program" "${arguments[@]}" || fail "$program did not start and quit"
  [[ $(head -c 8 "$work/$program.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "$program saved no picture of its window"
done
echo "packages installed and every program started"
