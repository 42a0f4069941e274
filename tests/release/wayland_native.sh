#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release folder on a Wayland compositor (weston, headless) without an X display: with
# QT_QPA_PLATFORM=wayland, and with no platform named (a Wayland session without XWayland),
# the wizard must run natively on the Wayland platform it brings along, open its window (its
# xdg-shell surface), and map Qt and its Wayland plugins from the folder and nothing else but
# what the release leaves to the system. Named, it prints nothing; not named, the one line of
# its fall-back from X11.
# Usage: wayland_native.sh ARCHIVE EXCLUDES
# Exits 77 (skipped) when the archive is missing.
set -euo pipefail
archive=$(realpath -m "$1") excludes=$(realpath "$2")
if [ ! -f "$archive" ]; then
  echo "SKIPPED: no release archive at $archive; run scripts/release first"
  exit 77
fi
work=$(mktemp -d)
compositor="" pid=""
cleanup() {
  for process in $pid $compositor; do kill "$process" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/run"
mkdir -p "$work/package" "$work/prefix/dosdevices" "$work/prefix/drive_c"
ln -s ../drive_c "$work/prefix/dosdevices/c:"
printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n' >"$work/package/setup.ini"
tar -xzf "$archive" -C "$work/package"
release=$work/package/.carinstaller

# The socket lies in a runtime folder of this test's own, so no other compositor meets it.
XDG_RUNTIME_DIR=$work/run weston --backend=headless-backend.so --socket=wayland-test \
  --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
  [ -S "$work/run/wayland-test" ] && break
  sleep 0.1
done
[ -S "$work/run/wayland-test" ] || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }

# QT_QPA_PLATFORM | what the wizard prints: nothing, or one line matching this
cases=(
  "wayland|"
  '|^carinstaller: the Qt platform "xcb" cannot start here .*; the wizard uses "wayland" instead$'
)
source "$(dirname "$0")/mapped_files.sh"
shell=$release/plugins/wayland-shell-integration/libxdg-shell.so
failures=0
fail() { echo "$platform_shown: $*" >&2; failures=$((failures + 1)); }
for case in "${cases[@]}"; do
  IFS='|' read -r platform says <<<"$case"
  platform_shown="QT_QPA_PLATFORM ${platform:-unset}"
  (cd "$work/package" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/run" \
    WAYLAND_DISPLAY=wayland-test ${platform:+QT_QPA_PLATFORM=$platform} WINEPREFIX="$work/prefix" \
    ./carinstaller) >"$work/wizard.log" 2>&1 &
  pid=$!
  # The window is there once its shell surface is: the xdg-shell plugin is loaded for it.
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    grep -qF "$shell" "/proc/$pid/maps" 2>/dev/null && break
    sleep 0.1
  done
  # Then until it has loaded what it loads for its first page: its mapped files read the same
  # twice in a row.
  previous=""
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    current=$(awk '$6 ~ /^\// { print $6 }' "/proc/$pid/maps" 2>/dev/null | sort -u) || current=""
    [ -n "$current" ] && [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "the wizard ended; it printed:"
    cat "$work/wizard.log" >&2
    continue
  fi
  check_mapped "$pid" "$release" "$excludes" lib/libQt6Core.so.6 lib/libQt6WaylandClient.so.6 \
    plugins/platforms/libqwayland-generic.so plugins/wayland-shell-integration/libxdg-shell.so
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  if [ -n "$says" ]; then
    if [ "$(wc -l <"$work/wizard.log")" -ne 1 ] || ! grep -qE "$says" "$work/wizard.log"; then
      fail "should have printed one line matching '$says', but printed:"
      cat "$work/wizard.log" >&2
    fi
  elif [ -s "$work/wizard.log" ]; then
    fail "the wizard printed:"
    cat "$work/wizard.log" >&2
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "wayland: the wizard runs natively from the folder, named and as the fall-back from X11"
