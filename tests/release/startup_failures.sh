#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release folder started where it cannot open its window: without its hidden
# .carinstaller, without a display, and on a display that is not there. Each case must end
# with exit status 1 (not Qt's abort), print its one message on standard error, and show the
# same message in the desktop's message box when a display is set (a stand-in zenity or
# kdialog on PATH records what it was asked to show).
# Usage: startup_failures.sh ARCHIVE
# Exits 77 (skipped) when the archive is missing.
set -euo pipefail
archive=$(realpath "$1")
if [ ! -f "$archive" ]; then
  echo "SKIPPED: no release archive at $archive; run scripts/release first"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$archive" -C "$work"
mkdir -p "$work/package" "$work/without" "$work/bin"
printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n' >"$work/package/setup.ini"
cp -a "$work/carinstaller/." "$work/package/"
cp "$work/package/setup.ini" "$work/package/carinstaller" "$work/without/"

# Stand-ins for the message box programs: each writes its arguments, one a line.
for dialog in zenity kdialog; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/%s.called"\n' "$work" "$dialog" >"$work/bin/$dialog"
  chmod +x "$work/bin/$dialog"
done
# A display number that no X server has.
absent=987
while [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done

missing_bundle="The folder .carinstaller is missing beside carinstaller: copy the whole folder of the wizard, hidden files included."
no_display="No display found: carinstaller needs an X11 or Wayland desktop."
no_window="carinstaller cannot open a window on this display: could not connect to display :$absent"
# folder | DISPLAY | dialog programs on PATH | the message | the program that must show it
cases=(
  "without||none|$missing_bundle|"
  "without|:$absent|zenity|$missing_bundle|zenity"
  "package||zenity|$no_display|"
  "package|:$absent|kdialog|$no_window|kdialog"
)
failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r folder display dialogs message shown <<<"$case"
  rm -f "$work"/*.called
  path=/usr/bin:/bin
  if [ "$dialogs" != none ]; then
    mkdir -p "$work/path-$dialogs"
    cp "$work/bin/$dialogs" "$work/path-$dialogs/"
    path=$work/path-$dialogs:$path
  else
    # xmessage or a real zenity of the machine would open a box; no display is set anyway.
    path=$work/bin-none
  fi
  status=0
  (cd "$work/$folder" && exec env -i PATH="$path" HOME="$work" XDG_RUNTIME_DIR="$work" \
    ${display:+DISPLAY=$display} ./carinstaller) >"$work/out" 2>"$work/err" || status=$?
  what="$folder, DISPLAY '${display}'"
  [ "$status" -eq 1 ] || { echo "$what: exit status $status, not 1" >&2; failures=$((failures + 1)); }
  if [ "$(cat "$work/err")" != "$message" ]; then
    echo "$what: printed on standard error:" >&2
    cat "$work/err" >&2
    echo "  instead of: $message" >&2
    failures=$((failures + 1))
  fi
  if [ -n "$shown" ] && ! grep -qxF "$message" "$work/$shown.called" 2>/dev/null; then
    echo "$what: $shown was not asked to show the message" >&2
    failures=$((failures + 1))
  fi
  if [ -z "$shown" ] && ls "$work"/*.called >/dev/null 2>&1; then
    echo "$what: a message box was asked for without a display" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "start-up failures: ${#cases[@]} cases ended with status 1 and their message"
