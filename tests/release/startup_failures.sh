#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release folder started where it cannot open its window: without its hidden
# .carinstaller, without a library of it or the window program, without a display, and on a
# display that is not there. Each case must end with exit status 1 (not the loader's 127 or
# Qt's abort), print its one message on standard error, and show the same message in the
# desktop's message box when a display is set (a stand-in zenity or kdialog on PATH records
# what it was asked to show). Without .carinstaller, the terminal's verbs must still answer
# exactly as with it.
# Usage: startup_failures.sh ARCHIVE
# Exits 77 (skipped) when the archive is missing.
set -euo pipefail
archive=$(realpath -m "$1")
if [ ! -f "$archive" ]; then
  echo "SKIPPED: no release archive at $archive; run scripts/release first"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/package" "$work/without" "$work/bin" "$work/game"
printf 'Roadster, Anna, anna@example.org\r\nroadster.4ds\r\n' >"$work/package/setup.ini"
tar -xzf "$archive" -C "$work/package"
cp "$work/package/setup.ini" "$work/package/carinstaller" "$work/without/"
# A folder each without one file of .carinstaller: a library the loader needs, the window
# program.
for lacking in nolib:lib/libQt6Widgets.so.6 nowizard:wizard; do
  cp -a "$work/package" "$work/${lacking%%:*}"
  rm "$work/${lacking%%:*}/.carinstaller/${lacking#*:}"
done

# Stand-ins for the message box programs: each writes its arguments, one a line.
for dialog in zenity kdialog; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/%s.called"\n' "$work" "$dialog" >"$work/bin/$dialog"
  chmod +x "$work/bin/$dialog"
done
# A display number that no X server has.
absent=987
while [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done

copy_again="is missing beside carinstaller: copy the whole folder of the wizard, hidden files included."
missing_bundle="The folder .carinstaller $copy_again"
no_display="No display found: carinstaller needs an X11 or Wayland desktop."
no_window="carinstaller cannot open a window on this display: could not connect to display :$absent"
# folder | DISPLAY | dialog programs on PATH | the message | the program that must show it
cases=(
  "without||none|$missing_bundle|"
  "without|:$absent|zenity|$missing_bundle|zenity"
  "package||zenity|$no_display|"
  "package|:$absent|kdialog|$no_window|kdialog"
  "nolib|:$absent|zenity|The file .carinstaller/lib/libQt6Widgets.so.6 $copy_again|zenity"
  "nowizard||none|The file .carinstaller/wizard $copy_again|"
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

# The verbs of the terminal are the start program's own: without .carinstaller they print
# and answer byte for byte what they do with it, in the same folder.
verbs=("--version" "--help" "--check" "--history --game $work/game" "--where" "--undo --game $work/game")
run_verbs() { # NAME: the outputs and statuses as $work/NAME.N.{out,err,status}
  local i status
  for i in "${!verbs[@]}"; do
    status=0
    # shellcheck disable=SC2086 # the verb's words are meant to be split
    (cd "$work/package" && exec env -i PATH=/usr/bin:/bin HOME="$work" WINEPREFIX="$work/prefix" \
      ./carinstaller ${verbs[$i]}) >"$work/$1.$i.out" 2>"$work/$1.$i.err" || status=$?
    echo "$status" >"$work/$1.$i.status"
  done
}
run_verbs with
mv "$work/package/.carinstaller" "$work/stashed"
run_verbs without
mv "$work/stashed" "$work/package/.carinstaller"
for i in "${!verbs[@]}"; do
  for stream in out err status; do
    cmp -s "$work/with.$i.$stream" "$work/without.$i.$stream" || {
      echo "${verbs[$i]} without .carinstaller: its $stream differs from the one with it:" >&2
      diff "$work/with.$i.$stream" "$work/without.$i.$stream" >&2 || true
      failures=$((failures + 1))
    }
  done
  case $(cat "$work/without.$i.status") in
  0 | 1) ;;
  *) echo "${verbs[$i]} without .carinstaller: exit status $(cat "$work/without.$i.status")" >&2; failures=$((failures + 1)) ;;
  esac
done
grep -qx "Car Installer 1.3" "$work/without.0.out" ||
  { echo "--version without .carinstaller does not print the title" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "start-up failures: ${#cases[@]} cases ended with status 1 and their message; ${#verbs[@]} verbs" \
  "answer the same without .carinstaller"
